// The message model's parts: mail addresses and address lists, attachments, raw header lines.
#pragma once

#include "platform/exceptions.h"
#include "platform/persistent.h"
#include "platform/streams.h"
#include "platform/stringlist.h"
#include "platform/strutils.h"
#include "platform/surface/componentstore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

enum TmsMsgEncoding : uint8_t { meMIME, meUU };
// New sets go last: stored values keep their meaning.
enum TmsCharSet : uint8_t { csUSASCII, csISO8859, csISO2022jp, csUTF8 };
enum TmsPriority : uint8_t { ptLow, ptNormal, ptHigh };

// Transfer encoding of one attachment. An item is given one of the first three; the composer
// may write a part as 8bit or binary, which only a session with BINARYMIME carries.
enum TmsAttEncoding : uint8_t { aeSevenBit, aeBase64, aeQuotedPrintable, aeEightBit, aeBinary };

// The names written in "Content-Transfer-Encoding: " lines, indexed by TmsAttEncoding. "7bit"
// is the standard token: readers take "7 bit" for an unknown encoding.
inline constexpr std::array<std::string_view, 5> EncodingNames = {
    "7bit", "Base64", "Quoted-Printable", "8bit", "binary"};

class TmsMailAddress;
// Edits an address interactively. The program installs one (its address dialog), so the mail
// components themselves never need a window.
using TmsAddressEditor = std::function<void(TmsMailAddress& Address)>;

// A display name and a mailbox address, each held whole.
class TmsMailAddress : public TPersistent {
public:
    TmsMailAddress() = default;
    TmsMailAddress(std::string_view Address, std::string_view Name)
        : FName(Name), FAddress(Address) {}

    const std::string& Name() const { return FName; }
    void SetName(std::string_view Value) { FName = Value; }
    const std::string& Address() const { return FAddress; }
    void SetAddress(std::string_view Value) { FAddress = Value; }

    void Clear();
    void Assign(const TPersistent& Source) override;
    std::string ClassName() const override { return "TmsMailAddress"; }

    // Opens the installed address editor; the address changes only when the user confirms.
    // Without an editor (tarvo-cli, the mail tests) the address stays as it is.
    virtual void Edit();
    // The editor every address's Edit opens; an empty one removes it.
    static void SetEditor(TmsAddressEditor Editor);

private:
    std::string FName;
    std::string FAddress;
};

// An ordered list that owns its items, stored in the component store as the property "Items".
// Items keep the order they were added in; nothing sorts or de-duplicates them.
template <class T> class TmsItemList : public TPersistent {
public:
    TmsItemList() = default;
    ~TmsItemList() override { Clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }

    // The item at Index; EListError outside 0..Count-1. The list keeps owning it.
    T& Items(int Index) { return *FItems[CheckIndex(Index)]; }
    const T& Items(int Index) const { return *FItems[CheckIndex(Index)]; }

    // Frees the items, the last one first.
    void Clear() {
        while (!FItems.empty())
            FItems.pop_back();
    }

    // From a list of the same items: Clear, then a deep copy of every item, in order.
    void Assign(const TPersistent& Source) override {
        const auto* source = dynamic_cast<const TmsItemList*>(&Source);
        if (source == nullptr)
            return TPersistent::Assign(Source);
        if (source == this)
            return; // clearing first would lose the items to copy
        Clear();
        for (const auto& item : source->FItems) {
            auto copy = std::make_unique<T>();
            copy->Assign(*item);
            Append(std::move(copy));
        }
    }

    void DefineProperties(TFiler& Filer) override {
        Filer.DefineProperty(
            "Items", [this](TReader& Reader) { ReadItems(Reader); },
            [this](TWriter& Writer) { WriteItems(Writer); }, !Empty());
    }

protected:
    // Appends an item (not null) and returns its index.
    int Append(std::unique_ptr<T> Item) {
        FItems.push_back(std::move(Item));
        return Count() - 1;
    }

    // One entry of the stored "Items" list.
    virtual void WriteItem(TWriter& Writer, const T& Item) const = 0;
    virtual std::unique_ptr<T> ReadItem(TReader& Reader) const = 0;

private:
    std::size_t CheckIndex(int Index) const {
        if (Index < 0 || Index >= Count())
            throw EListError(Index);
        return static_cast<std::size_t>(Index);
    }

    void WriteItems(TWriter& Writer) const {
        Writer.WriteListBegin();
        for (const auto& item : FItems)
            WriteItem(Writer, *item);
        Writer.WriteListEnd();
    }

    void ReadItems(TReader& Reader) {
        Clear();
        Reader.ReadListBegin();
        while (!Reader.EndOfList())
            Append(ReadItem(Reader));
        Reader.ReadListEnd();
    }

    std::vector<std::unique_ptr<T>> FItems;
};

// The addresses of one header field (To, Cc, Bcc). Addresses are not checked.
class TmsAddressList : public TmsItemList<TmsMailAddress> {
public:
    // Appends a new address; the mailbox address comes first.
    void Add(std::string_view Address, std::string_view Name);
    // Appends an existing address (not null), taking ownership; returns its index.
    int AddAddress(std::unique_ptr<TmsMailAddress> Item) { return Append(std::move(Item)); }

    std::string ClassName() const override { return "TmsAddressList"; }

protected:
    // An entry is two strings: the name, then the address.
    void WriteItem(TWriter& Writer, const TmsMailAddress& Item) const override;
    std::unique_ptr<TmsMailAddress> ReadItem(TReader& Reader) const override;
};

// One attachment: a file's bytes with its name, MIME type and transfer encoding.
class TmsAttItem : public TPersistent {
public:
    TMemoryStream& Stream() { return FStream; }
    const TMemoryStream& Stream() const { return FStream; }

    const std::string& FileName() const { return FFileName; }
    // Sets the name and, unless it is empty, derives ContentType and Encoding from its extension.
    void SetFileName(std::string_view Value);
    // Sets the name alone, keeping ContentType and Encoding: for a name that says nothing of the
    // content, such as one the parser invents.
    void SetFileNameOnly(std::string_view Value) { FFileName = Value; }
    const std::string& ContentType() const { return FContentType; }
    void SetContentType(std::string_view Value) { FContentType = Value; }
    TmsAttEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TmsAttEncoding Value) { FEncoding = Value; }

    void Assign(const TPersistent& Source) override;
    std::string ClassName() const override { return "TmsAttItem"; }

private:
    TMemoryStream FStream;
    std::string FFileName;
    std::string FContentType;
    TmsAttEncoding FEncoding = aeSevenBit;
};

// The attachments of a message. The stored "Items" carry no content: the message reads it
// from the files once loading is complete.
class TmsAttList : public TmsItemList<TmsAttItem> {
public:
    // Appends the file's bytes as a new item; EFOpenError, and no item, when it cannot be read,
    // and EInputTooLarge when it holds more than Limit bytes (when Limit is not negative).
    void Add(const std::string& FileName, int64_t Limit = -1);
    // Appends an existing item (not null), taking ownership; returns its index.
    int AddItem(std::unique_ptr<TmsAttItem> Item) { return Append(std::move(Item)); }

    std::string ClassName() const override { return "TmsAttList"; }

protected:
    // An entry is the file name, the content type and the encoding as an integer.
    void WriteItem(TWriter& Writer, const TmsAttItem& Item) const override;
    std::unique_ptr<TmsAttItem> ReadItem(TReader& Reader) const override;
};

// Raw header lines of a message: field lines and continuation lines (beginning with a blank
// or a tab), unchanged and in their order.
using TmsHeaders = TStringList;

// Deletes the first field called Name (the colon optional, any case) with its continuation
// lines. A missing field leaves the lines unchanged.
void RemoveHeader(TmsHeaders& Headers, std::string_view Name);

// ---- Reading received header lines

// The value of the first field called Name (the colon optional, any case; no blank before the
// colon), trimmed, with its continuation lines joined by one blank, whole. Encoded words are
// decoded (a word that does not decode stays as written), except in Content-Type,
// Content-Disposition and X-UIDL, which come back as received, their parameters to be read.
// Empty when there is no such field.
std::string GetHeaderValue(const TStringList& Lines, std::string_view Name);

// Clears List and fills it with the comma-separated items, trimmed and decoded as values are,
// of every line that begins with Name (any case; no colon is added, so
// "TO" also finds "Topic:") and of the lines without a colon that follow such a line. A comma
// between double quotes belongs to its item. The walk stops at a matching line without a
// colon.
void GetHeaderList(const TStringList& Lines, std::string_view Name, TStringList& List);

} // namespace tarvo
