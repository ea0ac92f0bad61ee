// A domain's A-labels (IDNA 2008, RFC 5891, as UTS #46's nontransitional mapping has it)
// through libidn2, in a module of its own (libtarvo-idn.so, mail/message/idn/) loaded at the
// first domain that is not ASCII, so that no other run loads libidn2 and libunistring.
#pragma once

#include <optional>
#include <string>

namespace tarvo {

// The A-labels of Domain (UTF-8 without NUL), or nothing when it is no valid domain. EmsError
// when the module cannot be loaded.
std::optional<std::string> ALabels(const std::string& Domain);

// The module's entry: true and ALabels set, or false when Domain is no valid domain.
using TToALabels = bool (*)(const char* Domain, std::string& ALabels);
inline constexpr const char* IdnModuleName = "libtarvo-idn.so";
inline constexpr const char* ALabelsEntry = "TarvoToALabels";

} // namespace tarvo
