// Text helpers of the mail components: address text, parameters, file names and MIME types.
// Parameters as RFC 2045 §5.1 writes them, extended ones as RFC 2231 §3 and §4.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

class TmsMailAddress;

// Trims characters of code 32 or below from both ends, then strips the double quotes at
// either end. Blanks inside the quotes stay.
std::string TrimQuotes(std::string_view Text);

// Splits "Name <box>", "box (Name)" or a bare "box" into Target's Address and Name: the first
// address of the text read as an address list. Raises Exception "Unable to parse email
// address", leaving Target unchanged, when a "<" has no ">" after it.
void ParseAddress(std::string_view Text, TmsMailAddress& Target);

// The part of a path after its last "/".
std::string ExtractFileName(std::string_view FileName);
// The extension of the file-name part, dot included (".txt"); empty when it has no dot.
std::string ExtractFileExt(std::string_view FileName);

// The value of the parameter Name (any case, found anywhere in Data) of a header value such
// as a Content-Type: the text between double quotes, or else up to the next blank, without a
// final ";". Empty when Data does not hold Name.
std::string GetParamValue(std::string_view Name, std::string_view Data);

// The bytes Text's percent escapes stand for ("%" and two hexadecimal digits); a "%" without
// two hexadecimal digits stays as it stands, and "+" is a plus.
std::string PercentDecode(std::string_view Text);

// The value of the extended parameter Name* of a header value (charset'language' and the
// bytes percent-encoded), joined from its numbered sections (Name*0*, Name*1, ...) when it is
// split; nothing when Data holds no such parameter. The bytes are kept whatever the charset,
// and a "%" without two hexadecimal digits stays as it stands.
std::optional<std::string> GetExtendedParamValue(std::string_view Name, std::string_view Data);

// The value of the parameter Name of a MIME header value, as RFC 2045 and 2231 write it: an
// extended Name* (or its numbered sections) first, else the parameter called exactly Name,
// else what GetParamValue finds.
std::string GetParameter(std::string_view Name, std::string_view Data);

// The file name an attachment's Content-Type and Content-Disposition values give, as UTF-8:
// Content-Disposition's filename when it has one, else Content-Type's name; in each an extended
// value (filename*, name*) converted from its charset wins over the plain one, whose quoted-pairs
// are undone and encoded words decoded (a word that does not decode stays as written). Whole,
// however long.
std::string GetAttachmentName(std::string_view ContentType, std::string_view Disposition);

// The text up to the first blank or ";", trimmed: the bare MIME type of a Content-Type value.
std::string FirstToken(std::string_view Text);

// The MIME type registered for the file name's extension; "application/octet-stream" when
// none is.
std::string GetMimeType(std::string_view FileName);

} // namespace tarvo
