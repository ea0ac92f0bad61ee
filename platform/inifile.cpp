#include "inifile.h"

#include "exceptions.h"
#include "streams.h"
#include "stringlist.h"
#include "strutils.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace tarvo {

namespace {

// Blanks around names and values are not part of them.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = TrimBlanks(line);
    return !line.empty() && line.front() == ';';
}

// Where a "key=value" line splits, or nothing for a line that holds no key.
std::optional<std::size_t> KeySeparator(std::string_view line) {
    if (IsComment(line) || SectionName(line))
        return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return equals;
}

bool LineHoldsKey(std::string_view line, std::string_view ident) {
    const auto equals = KeySeparator(line);
    return equals && SameText(TrimBlanks(line.substr(0, *equals)), ident);
}

// The lines of one section: from its header (exclusive) to the next header or the end.
struct TSectionSpan {
    int Header = -1;
    int End = 0;
};

TSectionSpan FindSection(const TStringList& lines, std::string_view section) {
    TSectionSpan span;
    for (int i = 0; i < lines.Count(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name)
            continue;
        if (span.Header >= 0) {
            span.End = i;
            return span;
        }
        if (SameText(*name, section))
            span.Header = i;
    }
    span.End = lines.Count();
    return span;
}

int FindKey(const TStringList& lines, const TSectionSpan& span, std::string_view ident) {
    if (span.Header < 0)
        return -1;
    for (int i = span.Header + 1; i < span.End; ++i)
        if (LineHoldsKey(lines[i], ident))
            return i;
    return -1;
}

QString QtPath(const std::string& path) {
    return QString::fromUtf8(path);
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Fills lines with the file's lines; none when there is no file. Returns false for a file that
// is there but cannot be read, because a write must not replace what it could not read. Marked
// tells whether the file began with a byte order mark, which a write puts back: else a second
// one behind it would become the first, and its line a section of its own.
bool LoadLines(const std::string& path, TStringList& lines, bool* Marked = nullptr) {
    lines.Clear();
    QFile file(QtPath(path));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Editors may start a UTF-8 file with a byte order mark; it would hide the first section.
    const bool marked = text.starts_with(ByteOrderMark);
    if (marked)
        text.remove_prefix(ByteOrderMark.size());
    if (Marked)
        *Marked = marked;
    // Every byte read is written back: a zero byte must not cut off the lines after it.
    lines.SetRawText(text);
    return true;
}

void SaveLines(const std::string& path, const TStringList& lines, bool Marked) {
    try {
        WriteWholeFile(path, (Marked ? std::string(ByteOrderMark) : std::string()) + lines.Text(),
                       TWholeFileSync::Durable);
    } catch (const EFCreateError&) {
        throw EIniFileException::UnableToWrite(path);
    }
}

} // namespace

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const {
    TStringList lines;
    if (!LoadLines(FFileName, lines))
        throw EFOpenError(FFileName);
    const int key = FindKey(lines, FindSection(lines, Section), Ident);
    if (key < 0)
        return std::string(Default);
    const std::string_view line = lines[key];
    std::string_view value = line.substr(*KeySeparator(line) + 1);
    // A value ends at a zero byte (the file keeps what follows it, for the lines after it).
    value = TrimBlanks(value.substr(0, value.find('\0')));
    // The cut splits no character and leaves no blank at the end, so the value written back
    // reads the same.
    return std::string(TrimBlanks(CutUTF8(value, MaxValueLength)));
}

int32_t TIniFile::ReadInteger(std::string_view Section, std::string_view Ident,
                              int32_t Default) const {
    return IniInteger(ReadString(Section, Ident, "")).value_or(Default);
}

std::vector<std::string> TIniFile::SectionNames() const {
    TStringList lines;
    if (!LoadLines(FFileName, lines))
        throw EFOpenError(FFileName);
    std::vector<std::string> names;
    for (int i = 0; i < lines.Count(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name)
            continue;
        const bool seen = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& n) { return SameText(n, *name); });
        if (!seen)
            names.emplace_back(*name);
    }
    return names;
}

std::optional<int32_t> IniInteger(std::string_view Text) {
    if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X'))
        return TryStrToInt(std::string("$").append(Text.substr(2)));
    return TryStrToInt(Text);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident,
                           std::string_view Value) {
    if (HasLineBreak(Section) || HasLineBreak(Ident) || HasLineBreak(Value))
        throw EIniFileException("A setting cannot hold a line break or a zero byte: " +
                                std::string(Ident));
    TStringList lines;
    bool marked = false;
    if (!LoadLines(FFileName, lines, &marked))
        throw EIniFileException::UnableToWrite(FFileName);

    const TSectionSpan span = FindSection(lines, Section);
    const int key = FindKey(lines, span, Ident);
    if (key >= 0) {
        const std::string_view line = lines[key];
        std::string changed = std::string(line.substr(0, *KeySeparator(line) + 1)).append(Value);
        // A save writes every key; the file is rewritten (and synced) only for a change.
        if (changed == line)
            return;
        lines.Put(key, std::move(changed));
    } else if (span.Header >= 0) {
        // After the section's last non-empty line, so blank lines before the next section stay.
        int at = span.End;
        while (at > span.Header + 1 && TrimBlanks(lines[at - 1]).empty())
            --at;
        lines.Insert(at, std::string(Ident) + "=" + std::string(Value));
    } else {
        if (!lines.Empty() && !TrimBlanks(lines[lines.Count() - 1]).empty())
            lines.Add("");
        lines.Add(std::string("[").append(Section).append("]"));
        lines.Add(std::string(Ident) + "=" + std::string(Value));
    }
    SaveLines(FFileName, lines, marked);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int32_t Value) {
    WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::EraseSection(std::string_view Section) {
    TStringList lines;
    bool marked = false;
    if (!LoadLines(FFileName, lines, &marked))
        throw EIniFileException::UnableToWrite(FFileName);
    const TSectionSpan span = FindSection(lines, Section);
    if (span.Header < 0)
        return;
    lines.Delete(span.Header, span.End - span.Header);
    SaveLines(FFileName, lines, marked);
}

} // namespace tarvo
