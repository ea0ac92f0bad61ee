#include "mail/core/errors.h"

#include "mail/net/socket_binding.h"

namespace tarvo {

TmsErrorKind ErrorKind(const std::exception& Error) {
    if (const auto* error = dynamic_cast<const EmsError*>(&Error))
        return error->Kind();
    if (dynamic_cast<const EmsServerError*>(&Error))
        return ekRefused;
    if (dynamic_cast<const EWinsockError*>(&Error))
        return ekNetwork;
    if (dynamic_cast<const EmsTimedOutError*>(&Error))
        return ekTimedOut;
    if (dynamic_cast<const EmsCanceledError*>(&Error))
        return ekCanceled;
    return ekInput;
}

TmsErrorKind ErrorKind(const std::exception_ptr& Error) {
    if (!Error)
        return ekNone;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& error) {
        return ErrorKind(error);
    } catch (...) {
        return ekInput;
    }
}

} // namespace tarvo
