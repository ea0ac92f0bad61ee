/*
 * Keeps an object's custom properties as flat sequences of tagged values and reads them back in
 * the order written. WriteProperties and ReadProperties each hand a filer to the object's
 * DefineProperties, where the writer runs the write callbacks and the reader the read callbacks.
 * While a callback runs, the filer points at that property's values. A list is no nested
 * structure, just values between a vaList and a vaNull.
 */
#include "platform/surface/componentstore.h"

#include "platform/exceptions.h"
#include "platform/persistent.h"

namespace tarvo {

const std::vector<TStoreValue>& TComponentStore::Values(const std::string& Name) const {
    auto it = FProperties.find(Name);
    if (it == FProperties.end())
        throw EReadError();
    return it->second;
}

// ---- TWriter

void TWriter::DefineProperty(const std::string& Name, const ReaderProc&,
                             const WriterProc& WriteData, bool HasData) {
    if (!HasData || !WriteData)
        return;
    FTarget = &FStore.Define(Name);
    // A property defined again replaces its old values instead of adding to them.
    FTarget->clear();
    WriteData(*this);
    FTarget = nullptr;
}

// This and the other Write methods need a running WriteData callback, as FTarget is null outside
// one.
void TWriter::WriteListBegin() {
    FTarget->push_back({TStoreValue::vaList, {}, 0});
}
void TWriter::WriteListEnd() {
    FTarget->push_back({TStoreValue::vaNull, {}, 0});
}
void TWriter::WriteString(const std::string& Value) {
    FTarget->push_back({TStoreValue::vaString, Value, 0});
}
void TWriter::WriteInteger(int32_t Value) {
    FTarget->push_back({TStoreValue::vaInteger, {}, Value});
}

// ---- TReader

void TReader::DefineProperty(const std::string& Name, const ReaderProc& ReadData, const WriterProc&,
                             bool) {
    // A property missing from the store is skipped without error, so the object keeps what it had.
    if (!ReadData || !FStore.Has(Name))
        return;
    FSource = &FStore.Values(Name);
    FIndex = 0;
    ReadData(*this);
    FSource = nullptr;
}

const TStoreValue& TReader::Next(TStoreValue::Kind Kind) {
    // FIndex moves on only after a match, so values must be read in exactly the order and kinds
    // written.
    if (FSource == nullptr || FIndex >= FSource->size() || (*FSource)[FIndex].kind != Kind)
        throw EReadError();
    return (*FSource)[FIndex++];
}

void TReader::ReadListBegin() {
    Next(TStoreValue::vaList);
}
void TReader::ReadListEnd() {
    Next(TStoreValue::vaNull);
}

bool TReader::EndOfList() const {
    // Running out of values also counts as the end, so a reading loop stops even without a closing
    // vaNull; ReadListEnd then raises the error.
    return FSource == nullptr || FIndex >= FSource->size() ||
           (*FSource)[FIndex].kind == TStoreValue::vaNull;
}

std::string TReader::ReadString() {
    return Next(TStoreValue::vaString).text;
}

int32_t TReader::ReadInteger() {
    return Next(TStoreValue::vaInteger).number;
}

void WriteProperties(TPersistent& Object, TComponentStore& Store) {
    TWriter writer(Store);
    Object.DefineProperties(writer);
}

void ReadProperties(TPersistent& Object, const TComponentStore& Store) {
    TReader reader(Store);
    Object.DefineProperties(reader);
}

} // namespace tarvo
