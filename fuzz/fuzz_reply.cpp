// The SMTP client's reply reader on hostile server bytes, fed over a socket pair
// (fuzz/reply_checks.h says what must hold).
#include "fuzz/reply_checks.h"
#include "mail/net/socket_binding.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    static int argc = 1;
    static QCoreApplication application(argc, *argv);
    static tarvo::TmsWinsockScope winsock;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvo::fuzzcheck::Require(tarvo::fuzzcheck::CheckReplyInput(input));
    return 0;
}
