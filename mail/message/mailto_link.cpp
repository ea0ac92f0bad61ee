#include "mail/message/mailto_link.h"

#include "mail/message/parameters.h"
#include "platform/strutils.h"

namespace tarvo {

namespace {

constexpr std::string_view Scheme = "mailto:";

// Each run of control characters (a line break among them) as one blank.
std::string OneLine(std::string_view Text) {
    std::string line;
    line.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (!IsControlCharacter(static_cast<unsigned char>(Text[i]))) {
            line.push_back(Text[i]);
            continue;
        }
        line.push_back(' ');
        while (i + 1 < Text.size() && IsControlCharacter(static_cast<unsigned char>(Text[i + 1])))
            ++i;
    }
    return line;
}

// CR LF, CR and LF as "\n"; zero bytes left out (they would end the text for a line list).
std::string BodyLines(std::string_view Text) {
    std::string body;
    body.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r') {
            body.push_back('\n');
            if (i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else if (Text[i] != '\0') {
            body.push_back(Text[i]);
        }
    }
    return body;
}

// A comma list as it stands in the link: split before decoding, so that an escaped comma
// (inside a quoted local part) stays inside its address.
void AddAddresses(std::string_view Raw, std::vector<std::string>& List) {
    while (true) {
        const std::size_t comma = Raw.find(',');
        const std::string address = Trim(OneLine(PercentDecode(Raw.substr(0, comma))));
        if (!address.empty())
            List.push_back(address);
        if (comma == std::string_view::npos)
            return;
        Raw.remove_prefix(comma + 1);
    }
}

// The local path an attach field names; empty for a URL that is no local file.
std::string AttachmentPath(const std::string& Value) {
    if (StartsText("file:", Value)) {
        std::string_view rest = std::string_view(Value).substr(5);
        if (rest.starts_with("//")) {
            rest.remove_prefix(2);
            const std::size_t slash = rest.find('/');
            const std::string_view host = rest.substr(0, slash);
            if (slash == std::string_view::npos || !(host.empty() || SameText(host, "localhost")))
                return {};
            rest.remove_prefix(slash);
        }
        // A file: URL escapes its path once more; what that gives keeps to one line as well.
        return OneLine(PercentDecode(rest));
    }
    // Any other scheme ("https:", "smb:"): letters, digits, "+-." and then a colon.
    const std::size_t colon = Value.find(':');
    if (colon != std::string::npos && colon > 0 &&
        Value.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == colon)
        return {};
    return Value;
}

void ReadField(std::string_view Name, std::string_view Raw, TmsMailto& Into, bool& HasSubject,
               bool& HasBody) {
    if (SameText(Name, "to"))
        AddAddresses(Raw, Into.To);
    else if (SameText(Name, "cc"))
        AddAddresses(Raw, Into.Cc);
    else if (SameText(Name, "bcc"))
        AddAddresses(Raw, Into.Bcc);
    else if (SameText(Name, "subject") && !HasSubject) {
        Into.Subject = OneLine(PercentDecode(Raw));
        HasSubject = true;
    } else if (SameText(Name, "body") && !HasBody) {
        Into.Body = BodyLines(PercentDecode(Raw));
        HasBody = true;
    } else if (SameText(Name, "attach") || SameText(Name, "attachment")) {
        const std::string path = AttachmentPath(OneLine(PercentDecode(Raw)));
        if (!path.empty())
            Into.Attachments.push_back(path);
    }
}

} // namespace

bool IsMailtoLink(std::string_view Text) {
    return StartsText(Scheme, Text);
}

void ReadMailto(std::string_view Link, TmsMailto& Into) {
    if (!IsMailtoLink(Link))
        throw EMailtoError("'" + std::string(Link.substr(0, 64)) + "' is not a mailto: link");
    Link.remove_prefix(Scheme.size());
    // A fragment belongs to no field.
    Link = Link.substr(0, Link.find('#'));
    const std::size_t query = Link.find('?');
    AddAddresses(Link.substr(0, query), Into.To);
    if (query == std::string_view::npos)
        return;
    // Across several links the first subject and body stay.
    bool hasSubject = !Into.Subject.empty();
    bool hasBody = !Into.Body.empty();
    std::string_view fields = Link.substr(query + 1);
    while (!fields.empty()) {
        const std::size_t amp = fields.find('&');
        const std::string_view field = fields.substr(0, amp);
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos)
            ReadField(PercentDecode(field.substr(0, equals)), field.substr(equals + 1), Into,
                      hasSubject, hasBody);
        if (amp == std::string_view::npos)
            break;
        fields.remove_prefix(amp + 1);
    }
}

} // namespace tarvo
