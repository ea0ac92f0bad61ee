#include "mail/core/secret.h"

#include <cstring>
#include <sys/prctl.h>

namespace tarvo {

// explicit_bzero is never optimised away, however dead the bytes look afterwards.
void WipeBytes(void* Data, std::size_t Size) {
    ::explicit_bzero(Data, Size);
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
