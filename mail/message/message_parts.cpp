#include "mail/message/message_parts.h"

#include "mail/codec/codings.h"
#include "mail/message/parameters.h"

#include <algorithm>

namespace tarvo {

// ---- TmsMailAddress

void TmsMailAddress::Clear() {
    FName.clear();
    FAddress.clear();
}

void TmsMailAddress::Assign(const TPersistent& Source) {
    const auto* source = dynamic_cast<const TmsMailAddress*>(&Source);
    if (source == nullptr)
        return TPersistent::Assign(Source);
    FName = source->FName;
    FAddress = source->FAddress;
}

namespace {
TmsAddressEditor& AddressEditor() {
    static TmsAddressEditor editor;
    return editor;
}
} // namespace

void TmsMailAddress::Edit() {
    // A copy: the editor may install another while it runs.
    if (const TmsAddressEditor editor = AddressEditor())
        editor(*this);
}

void TmsMailAddress::SetEditor(TmsAddressEditor Editor) {
    AddressEditor() = std::move(Editor);
}

// ---- TmsAddressList

void TmsAddressList::Add(std::string_view Address, std::string_view Name) {
    Append(std::make_unique<TmsMailAddress>(Address, Name));
}

void TmsAddressList::WriteItem(TWriter& Writer, const TmsMailAddress& Item) const {
    Writer.WriteString(Item.Name());
    Writer.WriteString(Item.Address());
}

std::unique_ptr<TmsMailAddress> TmsAddressList::ReadItem(TReader& Reader) const {
    auto item = std::make_unique<TmsMailAddress>();
    item->SetName(Reader.ReadString());
    item->SetAddress(Reader.ReadString());
    return item;
}

// ---- TmsAttItem

namespace {

TmsAttEncoding EncodingForType(const std::string& ContentType) {
    const std::string type = UpperCase(ContentType);
    if (type == "TEXT/PLAIN" || type == "TEXT/RTF" || type == "TEXT/HTML")
        return aeQuotedPrintable;
    if (type == "MESSAGE/RFC822")
        return aeSevenBit;
    return aeBase64;
}

} // namespace

void TmsAttItem::SetFileName(std::string_view Value) {
    FFileName = Value;
    if (FFileName.empty())
        return;
    SetContentType(GetMimeType(FFileName));
    FEncoding = EncodingForType(FContentType);
}

void TmsAttItem::Assign(const TPersistent& Source) {
    const auto* source = dynamic_cast<const TmsAttItem*>(&Source);
    if (source == nullptr)
        return TPersistent::Assign(Source);
    if (source != this) {
        // The whole content, whatever the source stream's position.
        FStream.Clear();
        const std::string_view bytes = source->FStream.Bytes();
        FStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        FStream.SetPosition(0);
    }
    FContentType = source->FContentType;
    FEncoding = source->FEncoding;
    FFileName = source->FFileName;
}

// ---- TmsAttList

void TmsAttList::Add(const std::string& FileName, int64_t Limit) {
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName(FileName);
    item->Stream().LoadFromFile(FileName, Limit);
    Append(std::move(item));
}

void TmsAttList::WriteItem(TWriter& Writer, const TmsAttItem& Item) const {
    Writer.WriteString(Item.FileName());
    Writer.WriteString(Item.ContentType());
    Writer.WriteInteger(Item.Encoding());
}

std::unique_ptr<TmsAttItem> TmsAttList::ReadItem(TReader& Reader) const {
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName(Reader.ReadString());
    item->SetContentType(Reader.ReadString());
    const int32_t encoding = Reader.ReadInteger();
    // EncodingNames is indexed by this value: a stored value outside it is a broken store.
    if (encoding < aeSevenBit || encoding > aeQuotedPrintable)
        throw EReadError();
    item->SetEncoding(static_cast<TmsAttEncoding>(encoding));
    return item;
}

// ---- Header lines

namespace {

bool IsContinuationLine(std::string_view Line) {
    return !Line.empty() && (Line[0] == ' ' || Line[0] == '\t');
}

// The field name with its colon, as received lines begin with it.
std::string FieldPrefix(std::string_view Name) {
    std::string field(Name);
    if (field.empty() || field.back() != ':')
        field += ':';
    return field;
}

} // namespace

void RemoveHeader(TmsHeaders& Headers, std::string_view Name) {
    if (Headers.Empty())
        return;
    const std::string field = FieldPrefix(Name);
    for (int i = 0; i < Headers.Count(); ++i) {
        if (!StartsText(field, Headers[i]))
            continue;
        int end = i + 1;
        while (end < Headers.Count() && IsContinuationLine(Headers[end]))
            ++end;
        // One pass over the lines after the field, however long it is folded.
        Headers.Delete(i, end - i);
        return;
    }
}

// ---- Reading received header lines

namespace {

// Trims what TrimView does but ESC, with which raw ISO-2022-JP text begins.
std::string_view TrimBlanks(std::string_view Text) {
    const auto blank = [](char C) { return static_cast<unsigned char>(C) <= ' ' && C != '\x1b'; };
    while (!Text.empty() && blank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && blank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

} // namespace

std::string GetHeaderValue(const TStringList& Lines, std::string_view Name) {
    if (Lines.Empty())
        return {};
    const std::string field = FieldPrefix(Name);
    const auto first = std::find_if(Lines.begin(), Lines.end(),
                                    [&](std::string_view line) { return StartsText(field, line); });
    if (first == Lines.end())
        return {};
    const std::string bare = UpperCase(std::string_view(field).substr(0, field.size() - 1));
    // Parameters are read from the raw text: a decoded word could forge a ";" or a quote, and
    // an extended file name may be longer than a short text.
    const bool whole = bare == "CONTENT-TYPE" || bare == "X-UIDL" || bare == "CONTENT-DISPOSITION";
    const auto last = std::find_if_not(std::next(first), Lines.end(), IsContinuationLine);
    // A value of any length: room for all of it at once.
    std::size_t size = 0;
    for (auto line = first; line != last; ++line)
        size += (*line).size() + 1;
    std::string value;
    value.reserve(size);
    const std::string_view head = *first;
    value.append(TrimBlanks(head.substr(head.find(':') + 1)));
    for (auto next = std::next(first); next != last; ++next) {
        value += ' ';
        value += TrimBlanks(*next);
    }
    if (whole)
        return value;
    return DecodeHeaderText(value);
}

namespace {

// Adds the comma-separated items of Data to List, trimmed, cut and decoded. A comma between
// double quotes does not separate; an empty item between two commas is kept, a blank rest
// after the last comma is not.
void AddListItems(std::string_view Data, TStringList& List) {
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < Data.size(); ++i) {
        if (Data[i] == '"') {
            quoted = !quoted;
        } else if (Data[i] == ',' && !quoted) {
            List.Add(DecodeHeaderText(Trim(Data.substr(start, i - start))));
            start = i + 1;
        }
    }
    const std::string rest = Trim(Data.substr(start));
    if (!rest.empty())
        List.Add(Trim(DecodeHeaderText(rest)));
}

} // namespace

void GetHeaderList(const TStringList& Lines, std::string_view Name, TStringList& List) {
    List.Clear();
    int i = 0;
    while (i < Lines.Count()) {
        const std::string_view line = Lines[i++];
        if (!StartsText(Name, line))
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        // Lines without a colon continue the field. Those that begin with a blank are unfolded
        // into it first, so an address folded across lines (a long encoded name) stays one.
        std::string field(line.substr(colon + 1));
        for (; i < Lines.Count() && Lines[i].find(':') == std::string_view::npos; ++i) {
            if (!IsContinuationLine(Lines[i])) {
                AddListItems(field, List);
                field.clear();
            }
            field += Lines[i];
        }
        AddListItems(field, List);
    }
}

} // namespace tarvo
