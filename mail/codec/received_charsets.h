// Received text read as UTF-8, whatever charset it declares: the names writers mean by their
// labels, and the charset of text that declares none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The charset a received label is read as, lower-case, without the language RFC 2231 §5 may add
// after "*": the supersets writers use under older names (gb2312 is read as GB18030,
// ks_c_5601-1987 as windows-949, shift_jis as windows-31j), and ISO-8859-1 as windows-1252, as
// browsers read it (the two differ only in the bytes 0x80 to 0x9F, which are control codes in
// ISO-8859-1 and letters and marks in windows-1252).
std::string ReadingCharSet(std::string_view Declared);

// A received charset label, read once for the texts it labels.
class TReceivedCharSet {
public:
    explicit TReceivedCharSet(std::string_view Declared);

    // The charset the texts are read in (ReadingCharSet); empty when none is declared.
    const std::string& Name() const { return FName; }
    // Bytes that are already the UTF-8 text they stand for: ASCII in a charset that reads ASCII
    // as itself, anything under a UTF-8 label (bytes that are no UTF-8 stay as they came, for
    // a reader to show as U+FFFD), UTF-8 where nothing or US-ASCII is declared. Cheap: a large
    // body is looked at once, line by line.
    bool ReadsAsItself(std::string_view Bytes) const;
    // The same for bytes known to be ASCII, which it need not look at again.
    bool ReadsASCIIAsItself(std::string_view ASCIIBytes) const;
    // Bytes as UTF-8. Text labelled US-ASCII (or nothing) that is not ASCII is read as
    // undeclared text is. Nothing when no converter knows the charset: the caller keeps the
    // bytes and notes it.
    std::optional<std::string> ToUTF8(std::string_view Bytes) const;

private:
    std::string FName;
    bool FUndeclared;
    bool FASCIICompatible;
    bool FUTF8;
};

// TReceivedCharSet(Declared).ToUTF8(Bytes).
std::optional<std::string> ReceivedTextToUTF8(std::string_view Bytes, std::string_view Declared);

// Text that declares no charset (raw 8-bit header text, a body without MIME): UTF-8 as it is,
// ISO-2022-JP when it holds that charset's escapes, anything else as windows-1252.
std::string UndeclaredTextToUTF8(std::string_view Bytes);

} // namespace tarvo
