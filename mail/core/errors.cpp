/*
 * Reads the codes out of server replies and sorts exceptions into kinds and facts. EmsServerError
 * passes its reply through ReplyFacts, which parses it once, so later readers use the stored
 * facts. ErrorKind and ErrorFacts look for a TmsErrorRecord in the exception and fall back to
 * ekInput for one that has none.
 */
#include "mail/core/errors.h"

#include <cstring>

namespace tarvo {

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// Digits, one to three of them, from At; false when there are none or more.
bool SkipStatusNumber(std::string_view Text, std::size_t& At) {
    const std::size_t start = At;
    while (At < Text.size() && IsDigit(Text[At]))
        ++At;
    // At has moved even when this fails, so the caller must give up on false.
    return At > start && At - start <= 3;
}

} // namespace

std::string SystemErrorName(int Errno) {
    const char* name = Errno == 0 ? nullptr : strerrorname_np(Errno);
    return name == nullptr ? std::string() : std::string(name);
}

// RFC 5321 4.2: three digits, then a blank, a hyphen or the end of the line.
int ReplyCodeOf(std::string_view Reply) {
    if (Reply.size() < 3 || !IsDigit(Reply[0]) || !IsDigit(Reply[1]) || !IsDigit(Reply[2]))
        return 0;
    // A longer number such as "5501" is therefore no reply code.
    if (Reply.size() > 3 && Reply[3] != ' ' && Reply[3] != '-' && Reply[3] != '\r' &&
        Reply[3] != '\n')
        return 0;
    return (Reply[0] - '0') * 100 + (Reply[1] - '0') * 10 + (Reply[2] - '0');
}

// RFC 3463 2 and RFC 2034 4: class "." subject "." detail, the class that of the reply.
std::string EnhancedStatusOf(std::string_view Reply) {
    const int code = ReplyCodeOf(Reply);
    if (code == 0 || Reply.size() < 5)
        return {};
    const std::string_view text = Reply.substr(4);
    // Five characters is the shortest status, "5.1.1". Its class must repeat the reply's first
    // digit, so "550 4.1.1" yields nothing.
    if (text.size() < 5 || text[0] != Reply[0] ||
        (text[0] != '2' && text[0] != '4' && text[0] != '5') || text[1] != '.')
        return {};
    // In "550 5.1.1 No such user" the subject runs from 2 to 3 and the detail from 4 to 5, where
    // the blank ends it and "5.1.1" is returned.
    std::size_t at = 2;
    if (!SkipStatusNumber(text, at) || at >= text.size() || text[at] != '.')
        return {};
    ++at;
    if (!SkipStatusNumber(text, at) || (at < text.size() && text[at] != ' ' && text[at] != '\n'))
        return {};
    return std::string(text.substr(0, at));
}

TmsErrorKind ErrorKind(const std::exception& Error) {
    // The record is a second base beside the exception, so only a dynamic_cast can cross from one
    // to the other.
    if (const auto* record = dynamic_cast<const TmsErrorRecord*>(&Error))
        return record->Facts().Kind;
    return ekInput;
}

TmsErrorKind ErrorKind(const std::exception_ptr& Error) {
    if (!Error)
        return ekNone;
    // An exception_ptr can't be looked into directly; rethrowing it recovers the object and its
    // type.
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& error) {
        return ErrorKind(error);
    } catch (...) {
        return ekInput;
    }
}

TmsErrorFacts ErrorFacts(const std::exception& Error) {
    if (const auto* record = dynamic_cast<const TmsErrorRecord*>(&Error))
        return record->Facts();
    // Kind keeps its default, ekInput, in step with what ErrorKind says of the same error.
    TmsErrorFacts facts;
    facts.Detail = Error.what();
    return facts;
}

// ---- the classes

namespace {

TmsErrorFacts ReplyFacts(const std::string& Reply) {
    TmsErrorFacts facts = MakeFacts(ekRefused, Reply, ecServerReply);
    facts.ReplyCode = ReplyCodeOf(Reply);
    facts.EnhancedStatus = EnhancedStatusOf(Reply);
    return facts;
}

} // namespace

// Both bases need the reply, so it is not moved into the first.
EmsServerError::EmsServerError(std::string Reply)
    : Exception(Reply), TmsErrorRecord(ReplyFacts(Reply)) {}

} // namespace tarvo
