// mailto: links (RFC 6068): the fields of one message to compose, read from a link that a web
// page, another program or the desktop hands over. The link is outside input: nothing in it is
// trusted, and a file it names is only a proposal (the caller asks before attaching it).
#pragma once

#include "platform/exceptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A text handed over as a link that is not a mailto: link.
class EMailtoError : public Exception {
public:
    using Exception::Exception;
};

struct TmsMailto {
    // The addresses, one an entry, decoded and trimmed.
    std::vector<std::string> To;
    std::vector<std::string> Cc;
    std::vector<std::string> Bcc;
    // One line: a line break or other control character in the link stands as a blank.
    std::string Subject;
    // Lines ended by "\n", whichever line breaks the link used.
    std::string Body;
    // The files the link's attach (or attachment) fields name: a path, or the path of a
    // file: URL on this host, one line as the subject is. URLs of other schemes and hosts are
    // left out.
    std::vector<std::string> Attachments;
};

// Whether Text begins with the scheme "mailto:", in any case.
bool IsMailtoLink(std::string_view Text);

// Adds what Link holds to Into: addresses before "?" and in to, cc and bcc fields (each a
// comma list) are appended; the first subject and the first body kept; field names are read
// in any case and unknown fields ignored. Percent escapes give bytes (UTF-8 stays as it is);
// a "%" without two hexadecimal digits stands as it is, and "+" is a plus. EMailtoError when
// Link is not a mailto: link.
void ReadMailto(std::string_view Link, TmsMailto& Into);

} // namespace tarvo
