#include "mail/core/secret.h"

#include <openssl/crypto.h>
#include <sys/prctl.h>

namespace tarvo {

void WipeBytes(void* Data, std::size_t Size) {
    OPENSSL_cleanse(Data, Size);
}

void WipeText(std::string& Text) {
    WipeBytes(Text.data(), Text.size());
    Text.clear();
}

void KeepOutOfDumps() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

// Copied, not moved: a short text lives inside the string object, and a move would leave its
// bytes behind in Text.
TSecretText& TSecretText::operator=(std::string Text) {
    WipeText(FText);
    FText = Text;
    WipeText(Text);
    if (!FText.empty())
        KeepOutOfDumps();
    return *this;
}

} // namespace tarvo
