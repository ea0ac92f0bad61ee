// Linked with tarvo_mail and every library it brings, each kept as needed whether used or not,
// so the libraries this program loads are the mail library's whole link interface.
int main() {
    return 0;
}
