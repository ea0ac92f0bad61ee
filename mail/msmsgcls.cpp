#include "msmsgcls.h"

#include "msutils.h"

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

// Edit is defined with the address editor dialog (msaddred).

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
    FFileName = ShortString(Value);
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

void TmsAttList::Add(const std::string& FileName) {
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName(FileName);
    item->Stream().LoadFromFile(FileName); // the full name: only the stored one is cut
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

bool IsContinuationLine(const std::string& Line) {
    return !Line.empty() && (Line[0] == ' ' || Line[0] == '\t');
}

} // namespace

void RemoveHeader(TmsHeaders& Headers, std::string_view Name) {
    if (Headers.Empty())
        return;
    std::string field(Name);
    if (field.empty() || field.back() != ':')
        field += ':';
    for (int i = 0; i < Headers.Count(); ++i) {
        if (!StartsText(field, Headers[i]))
            continue;
        Headers.Delete(i);
        while (i < Headers.Count() && IsContinuationLine(Headers[i]))
            Headers.Delete(i);
        return;
    }
}

} // namespace tarvo
