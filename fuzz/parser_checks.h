// What reading hostile message text must keep true, shared by the parser's fuzz target and the
// test that replays the inputs it once failed on. Errors of the platform's and the mail
// components' classes are expected; anything else escapes as a fault.
#pragma once

#include "fuzz/checks.h"
#include "mail/codec/codings.h"
#include "mail/message/address_lists.h"
#include "mail/message/message.h"
#include "mail/message/parameters.h"
#include "mail/mime/parser.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"
#include "platform/strutils.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::fuzzcheck {

// Text read as UTF-8 grows at most threefold: a byte becomes at most one character of three
// bytes (U+FFFD, a windows-1252 mark).
constexpr std::size_t UTF8Growth = 3;

// The body and attachments a parse gave, or nothing when it ended in an expected error.
struct TParsed {
    std::vector<std::string> Body;
    std::vector<std::string> Attachments; // name, type and content of each, joined
};

template <class TMessage> std::optional<TParsed> Parse(std::string_view Input) {
    TMemoryStream stream;
    stream.WriteString(Input);
    TMessage message;
    try {
        message.LoadFromStream(stream);
    } catch (const Exception&) {
        return std::nullopt;
    }
    TParsed parsed{message.Body().Lines(), {}};
    for (int i = 0; i < message.Attachments().Count(); ++i) {
        const TmsAttItem& item = message.Attachments().Items(i);
        parsed.Attachments.push_back(item.FileName() + '\0' + item.ContentType() + '\0' +
                                     std::string(item.Stream().Bytes()));
    }
    message.ContentType();
    return parsed;
}

// Both kinds of message read the same text into the same body and attachments (they differ
// only in the header fields they take), and no name or type is longer than the text read as
// UTF-8.
inline TFinding ParseBothKinds(std::string_view Input) {
    const std::optional<TParsed> mail = Parse<TmsMessage>(Input);
    const std::optional<TParsed> article = Parse<TmsArticle>(Input);
    if (mail && article) {
        TARVO_CHECK(mail->Body == article->Body);
        TARVO_CHECK(mail->Attachments == article->Attachments);
    }
    for (const auto& parsed : {mail, article}) {
        if (!parsed)
            continue;
        for (const std::string& item : parsed->Attachments) {
            const std::size_t name = item.find('\0');
            TARVO_CHECK(name <= UTF8Growth * Input.size() + 16); // an invented name may be longer
            TARVO_CHECK(item.find('\0', name + 1) - name - 1 <= Input.size() + 128);
        }
    }
    return {};
}

// The header readers on the input as header lines, and on the input as one value: nothing
// they give is longer than the text read as UTF-8, and none of them fails.
inline TFinding ReadHeaders(std::string_view Input) {
    TStringList lines;
    lines.SetText(Input);
    const std::string name(lines.Empty() ? std::string_view() : lines[0].substr(0, 12));
    const std::size_t most = UTF8Growth * Input.size();
    for (const char* field : {"Subject", "To", "X-Priority", "Content-Type", "X-UIDL"})
        TARVO_CHECK(GetHeaderValue(lines, field).size() <= most);
    GetHeaderValue(lines, name);
    TStringList items;
    GetHeaderList(lines, name, items);
    GetHeaderList(lines, "TO", items);
    for (const std::string_view item : items)
        TARVO_CHECK(item.size() <= most);
    TARVO_CHECK(DecodeHeaderText(Input).size() <= most);
    TARVO_CHECK(GetParameter("boundary", Input).size() <= Input.size());
    TARVO_CHECK(GetParamValue(name, Input).size() <= Input.size());
    TARVO_CHECK(GetParamValue("boundary", Input).size() <= Input.size());
    const std::optional<std::string> extended = GetExtendedParamValue("filename", Input);
    TARVO_CHECK(!extended || extended->size() <= Input.size());
    TARVO_CHECK(GetAttachmentName(Input, Input).size() <= most);
    TARVO_CHECK(FirstToken(Input).size() <= Input.size());
    // The input as an address list: every piece lies within it, and a typed list takes all of
    // its addresses or none.
    for (const TmsAddressPiece& piece : SplitAddressList(Input))
        TARVO_CHECK(piece.Offset + piece.Length <= Input.size());
    TmsAddressList typed;
    try {
        AddTypedAddresses(Input, typed);
    } catch (const EInvalidAddress& e) {
        TARVO_CHECK(typed.Empty() && e.Offset() + e.Length() <= Input.size());
    }
    return {};
}

// Keeps each attachment it is given.
class TKeepingTarget : public TmsAttachmentTarget {
public:
    TStream& Open(const TmsAttItem& /*Item*/) override {
        FStream.Clear();
        return FStream;
    }
    void Close(const TmsAttItem& Item) override {
        Kept.push_back(Item.FileName() + '\0' + Item.ContentType() + '\0' +
                       std::string(FStream.Bytes()));
    }
    void Discard(const TmsAttItem& /*Item*/) noexcept override {}

    std::vector<std::string> Kept;

private:
    TMemoryStream FStream;
};

// A parse that hands the attachments to a target gives it the attachments the message holds
// without one, and the same body.
inline TFinding TargetGetsWhatTheMessageHolds(std::string_view Input) {
    const std::optional<TParsed> held = Parse<TmsMessage>(Input);
    TMemoryStream stream;
    stream.WriteString(Input);
    TmsMessage message;
    TKeepingTarget target;
    TmsMessageDecoder decoder(stream);
    decoder.FMessage = &message;
    decoder.FTarget = &target;
    try {
        decoder.Parse();
    } catch (const Exception&) {
        TARVO_CHECK(!held);
        return {};
    }
    TARVO_CHECK(held);
    TARVO_CHECK(message.Body().Lines() == held->Body);
    TARVO_CHECK(target.Kept == held->Attachments);
    return {};
}

// Base64 lines decoded a block at a time give what they give one by one, up to the first line
// that begins with "-" or ".".
inline TFinding Base64LinesAtOnce(std::string_view Input) {
    TStringList lines;
    lines.SetRawText(Input);
    TBase64Decoder oneByOne, atOnce;
    std::string expected, got;
    int stop = 0;
    for (; stop < lines.Count(); ++stop) {
        const std::string_view line = lines[stop];
        if (!line.empty() && (line[0] == '-' || line[0] == '.'))
            break;
        oneByOne.Decode(line, expected);
    }
    const TBase64Decoder::TLinesUsed used = atOnce.DecodeLines(Input, "-.", got);
    oneByOne.Finish(expected);
    atOnce.Finish(got);
    TARVO_CHECK(got == expected);
    TARVO_CHECK(used.Used <= Input.size());
    if (stop < lines.Count()) {
        TARVO_CHECK(used.Lines == stop);
        TARVO_CHECK(Input.substr(used.Used).starts_with(lines[stop]));
    } else {
        TARVO_CHECK(used.Used == Input.size());
    }
    return {};
}

// Any bytes as a Base64 attachment, composed and read back, come back exact.
inline TFinding Base64RoundTrip(std::string_view Input) {
    TmsMessage sent;
    sent.Sender().SetAddress("a@example.com");
    sent.Recipients().Add("b@example.com", "");
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName("data.bin");
    item->SetEncoding(aeBase64);
    item->Stream().WriteString(Input);
    item->Stream().SetPosition(0);
    sent.Attachments().AddItem(std::move(item));
    TMemoryStream text;
    sent.SaveToStream(text);
    text.SetPosition(0);
    TmsMessage read;
    read.LoadFromStream(text);
    TARVO_CHECK(read.Attachments().Count() == 1);
    TARVO_CHECK(read.Attachments().Items(0).Stream().Bytes() == Input);
    TARVO_CHECK(read.Defects().empty());
    return {};
}

} // namespace tarvo::fuzzcheck
