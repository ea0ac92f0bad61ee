// The A-labels over libidn2: the module behind mail/message/a_labels.h.
#include "mail/message/a_labels.h"

#include <idn2.h>
#include <memory>

extern "C" __attribute__((visibility("default"))) bool TarvoToALabels(const char* Domain,
                                                                      std::string& ALabels) {
    char* output = nullptr;
    const int result = idn2_to_ascii_8z(Domain, &output, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    // The output buffer belongs to libidn2, so it gets its owner before the checks and is freed on
    // every way out; on failure ALabels keeps what it held.
    const std::unique_ptr<char, decltype(&idn2_free)> owned(output, &idn2_free);
    if (result != IDN2_OK || output == nullptr)
        return false;
    ALabels = output;
    return true;
}
