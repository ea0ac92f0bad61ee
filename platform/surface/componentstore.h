// The component-description store: custom stored properties (such as the "Items" of address
// and attachment lists) written by a TWriter and read back by a TReader.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvo {

class TPersistent;
class TReader;
class TWriter;

// One value of a stored property: a string, an integer, or a list bracket.
struct TStoreValue {
    enum Kind : uint8_t { vaString, vaInteger, vaList, vaNull };
    Kind kind = vaNull;
    std::string text;   // vaString
    int32_t number = 0; // vaInteger

    bool operator==(const TStoreValue&) const = default;
};

// The stored custom properties of one object, by name.
class TComponentStore {
public:
    bool Has(const std::string& Name) const { return FProperties.count(Name) != 0; }
    const std::vector<TStoreValue>& Values(const std::string& Name) const;
    std::vector<TStoreValue>& Define(const std::string& Name) { return FProperties[Name]; }
    std::size_t PropertyCount() const { return FProperties.size(); }
    void Clear() { FProperties.clear(); }

private:
    std::map<std::string, std::vector<TStoreValue>> FProperties;
};

// Declares one custom property to a reader or writer (TPersistent::DefineProperties).
class TFiler {
public:
    using ReaderProc = std::function<void(TReader&)>;
    using WriterProc = std::function<void(TWriter&)>;

    virtual ~TFiler() = default;
    // HasData tells a writer whether to store the property at all.
    virtual void DefineProperty(const std::string& Name, const ReaderProc& ReadData,
                                const WriterProc& WriteData, bool HasData) = 0;
};

class TWriter : public TFiler {
public:
    explicit TWriter(TComponentStore& Store) : FStore(Store) {}

    void DefineProperty(const std::string& Name, const ReaderProc& ReadData,
                        const WriterProc& WriteData, bool HasData) override;

    void WriteListBegin();
    void WriteListEnd();
    void WriteString(const std::string& Value);
    void WriteInteger(int32_t Value);

private:
    TComponentStore& FStore;
    std::vector<TStoreValue>* FTarget = nullptr;
};

class TReader : public TFiler {
public:
    explicit TReader(const TComponentStore& Store) : FStore(Store) {}

    void DefineProperty(const std::string& Name, const ReaderProc& ReadData,
                        const WriterProc& WriteData, bool HasData) override;

    // Each raises EReadError when the stored value is of another kind.
    void ReadListBegin();
    bool EndOfList() const;
    void ReadListEnd();
    std::string ReadString();
    int32_t ReadInteger();

private:
    const TStoreValue& Next(TStoreValue::Kind Kind);

    const TComponentStore& FStore;
    const std::vector<TStoreValue>* FSource = nullptr;
    std::size_t FIndex = 0;
};

// Stores the object's custom properties into Store, or restores them from it.
void WriteProperties(TPersistent& Object, TComponentStore& Store);
void ReadProperties(TPersistent& Object, const TComponentStore& Store);

} // namespace tarvo
