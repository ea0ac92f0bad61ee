// What reading a hostile mailto: link must keep true, shared by the mailto fuzz target and
// the test that replays the inputs it once failed on. A link that is not one is refused and
// adds nothing; a link's fields fit where they go (addresses and the subject on one line, the
// body as "\n" lines without a zero byte); and the fields written back as a link read the same.
#pragma once

#include "fuzz/checks.h"
#include "mail/message/mailto_link.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::fuzzcheck {

namespace mailto {

inline bool HasControl(std::string_view Text) {
    for (const char c : Text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    return false;
}

inline bool Same(const TmsMailto& A, const TmsMailto& B) {
    return A.To == B.To && A.Cc == B.Cc && A.Bcc == B.Bcc && A.Subject == B.Subject &&
           A.Body == B.Body && A.Attachments == B.Attachments;
}

// Every byte but letters and digits as a percent escape.
inline std::string Escaped(std::string_view Text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : Text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z')) {
            escaped += c;
            continue;
        }
        escaped += '%';
        escaped += Hex[byte >> 4];
        escaped += Hex[byte & 15];
    }
    return escaped;
}

// The fields as one link: each address a field of its own, each file a file: URL (whose path
// is escaped once more).
inline std::string Link(const TmsMailto& Fields) {
    std::string link =
        "mailto:?subject=" + Escaped(Fields.Subject) + "&body=" + Escaped(Fields.Body);
    const auto add = [&](std::string_view name, const std::vector<std::string>& values) {
        for (const std::string& value : values)
            link.append("&").append(name).append("=").append(Escaped(value));
    };
    add("to", Fields.To);
    add("cc", Fields.Cc);
    add("bcc", Fields.Bcc);
    for (const std::string& path : Fields.Attachments)
        link += "&attach=" + Escaped("file:" + Escaped(path));
    return link;
}

inline TFinding CheckFields(const TmsMailto& Fields) {
    for (const std::vector<std::string>* list :
         {&Fields.To, &Fields.Cc, &Fields.Bcc, &Fields.Attachments})
        for (const std::string& item : *list)
            TARVO_CHECK(!item.empty() && !HasControl(item));
    for (const std::vector<std::string>* list : {&Fields.To, &Fields.Cc, &Fields.Bcc})
        for (const std::string& address : *list)
            TARVO_CHECK(address.front() != ' ' && address.back() != ' ');
    TARVO_CHECK(!HasControl(Fields.Subject));
    TARVO_CHECK(Fields.Body.find_first_of(std::string_view("\r\0", 2)) == std::string::npos);
    return {};
}

} // namespace mailto

inline TFinding CheckMailtoInput(std::string_view Input) {
    using namespace mailto;
    TmsMailto fields;
    try {
        ReadMailto(Input, fields);
    } catch (const EMailtoError&) {
        TARVO_CHECK(!IsMailtoLink(Input));
        TARVO_CHECK(Same(fields, TmsMailto()));
        return {};
    }
    TARVO_CHECK(IsMailtoLink(Input));
    TARVO_CHECK_STEP(CheckFields(fields));

    TmsMailto again;
    ReadMailto(Link(fields), again);
    TARVO_CHECK(Same(again, fields));

    // A second link adds its lists and leaves the subject and body of the first.
    TmsMailto twice = fields;
    ReadMailto(Input, twice);
    TARVO_CHECK(twice.To.size() == 2 * fields.To.size());
    TARVO_CHECK(twice.Subject == fields.Subject && twice.Body == fields.Body);
    return {};
}

} // namespace tarvo::fuzzcheck
