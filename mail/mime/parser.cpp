// The parser's entry, its header blocks, plain and single-part messages and the reading of
// attachment data. The multipart walk is in parser_multipart.cpp.
#include "mail/mime/parser.h"

#include "mail/codec/codings.h"
#include "mail/codec/received_charsets.h"
#include "mail/codec/uucode.h"
#include "mail/core/errors.h"
#include "mail/message/parameters.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace tarvo {

namespace {

constexpr char Grave[] = "`";

// A header line longer than this is left out (and reported): no writer folds so little, and
// a hostile one must not cost the rest of the message.
constexpr std::size_t MaxHeaderLine = std::size_t{1} << 20;

bool Contains(std::string_view Text, std::string_view Word) {
    return Text.find(Word) != std::string_view::npos;
}

// Blanks and tabs alone, where a writer meant the empty line that ends a header block.
bool IsBlankLine(std::string_view Line) {
    return !Line.empty() && Line.find_first_not_of(" \t") == std::string_view::npos;
}

// A text part's Content-Disposition keeps it in the text: "inline".
bool IsInline(std::string_view Disposition) {
    return SameText(FirstToken(Disposition), "inline");
}

// The lines of a UU block that carry no data.
bool IsUUFrame(std::string_view Line) {
    return Line == Grave || Line == "end" || IsUUBeginLine(Line);
}

// Decoded bytes on their way to an attachment's stream, handed over in batches rather than
// line by line.
class TBatchedBytes {
public:
    explicit TBatchedBytes(TStream& Stream) : FStream(Stream) {
        FBytes.reserve(Batch + TLineStream::BlockSize);
    }
    std::string& Bytes() { return FBytes; }
    bool Full() const { return FBytes.size() >= Batch; }
    // After each line.
    void Pass() {
        if (Full())
            Flush();
    }
    void Flush() {
        FStream.WriteString(FBytes);
        FBytes.clear();
    }

    static constexpr std::size_t Batch = 64 * 1024;

private:
    TStream& FStream;
    std::string FBytes;
};

bool IsSoftBreak(std::string_view Line) {
    return !Line.empty() && Line.back() == '=';
}

// Quoted-printable lines decoded as they are read, so that a long text is never held encoded
// and whole, and a line of any length never waits whole: the bytes reach Decoded a batch at a
// time, and Passed (when given) runs after each batch.
class TQuotedRun {
public:
    explicit TQuotedRun(TStream& Decoded, std::function<void()> Passed = {})
        : FBytes(Decoded), FPassed(std::move(Passed)) {}
    void Add(std::string_view Line) {
        AppendDecodedQuotedLine(Line, FBytes.Bytes(), [this] { Flush(); });
        if (FBytes.Full())
            Flush();
    }
    // Hands over the bytes decoded since the last batch.
    void Finish() { Flush(); }

private:
    void Flush() {
        FBytes.Flush();
        if (FPassed)
            FPassed();
    }

    TBatchedBytes FBytes;
    std::function<void()> FPassed;
};

// Moves the bytes of Run to Stream but its last Keep, which stay in Run.
void PassDecoded(TMemoryStream& Run, TStream& Stream, std::size_t Keep) {
    const std::string_view bytes = Run.Bytes();
    const std::size_t passed = bytes.size() - std::min(Keep, bytes.size());
    Stream.WriteString(bytes.substr(0, passed));
    const std::string kept(bytes.substr(passed));
    Run.SetSize(0);
    Run.WriteString(kept);
}

} // namespace

TmsCustomDecoder::TmsCustomDecoder(TStream& Stream) {
    FLineStream.LoadFromStream(Stream);
    FLineStream.Rewind();
    FReserveBudget = static_cast<std::size_t>(FLineStream.Size());
}

// ---- Lines and header blocks

bool TmsCustomDecoder::NextLine() {
    if (FHeldLine) {
        FHeldLine = false;
        return true;
    }
    FLineStream.ReadLine(FLine);
    return !FLineStream.Eof();
}

void TmsCustomDecoder::SkipToEnd() {
    while (NextLine()) {
    }
}

bool TmsCustomDecoder::EndsHeaderBlock() {
    if (FLine.empty())
        return true;
    if (!IsBlankLine(FLine))
        return false;
    AddDefect("header-end-with-blanks", "a line of blanks ends the header block");
    return true;
}

void TmsCustomDecoder::RoomForRest(TStringList& Lines) {
    // Not beyond this: a text of many gigabytes must not ask for all of it in one piece.
    constexpr int64_t MostAtOnce = int64_t{1} << 30;
    const auto rest = static_cast<std::size_t>(std::clamp<int64_t>(
        FLineStream.Size() - FLineStream.Position() + TLineStream::BlockSize, 0, MostAtOnce));
    Lines.Reserve(rest, rest);
}

void TmsCustomDecoder::ReadHeaders(TmsHeaders& Headers) {
    Headers.Clear();
    RoomForRest(Headers);
    while (NextLine() && !EndsHeaderBlock()) {
        // The end marker inside the text: the block cannot be told from the end.
        if (FLine == TLineStream::EndMarker)
            Fail("malformed-header", "Unable to retrieve headers");
        if (FLine.size() > MaxHeaderLine) {
            AddDefect("header-line-too-long", std::to_string(FLine.size()) + " bytes, left out: " +
                                                  std::string(FLine.substr(0, 40)));
            continue;
        }
        Headers.Add(FLine);
    }
}

const TmsHeaders& TmsCustomDecoder::MessageHeaders() const {
    return FMsgHeaders ? *FMsgHeaders : FMessage->Headers();
}

std::string TmsCustomDecoder::MessageField(std::string_view Name) const {
    return GetHeaderValue(MessageHeaders(), Name);
}

void TmsCustomDecoder::ReadMessageHeaders() {
    TmsHeaders& headers = FMessage->Headers();
    TmsHeaders previous;
    previous.Assign(headers);
    try {
        ReadHeaders(headers);
        LoadMessageHeaders(headers);
    } catch (...) {
        headers.Assign(previous);
        throw;
    }
}

// ---- Defects

void TmsCustomDecoder::AddDefect(std::string Kind, std::string Detail) {
    FMessage->Defects().push_back({std::move(Kind), std::move(Detail)});
}

void TmsCustomDecoder::Fail(std::string Kind, const std::string& Message) {
    AddDefect(std::move(Kind), Message);
    throw EMessageParserError(Message);
}

void TmsCustomDecoder::NoteUndecodableWords() {
    for (const char* field : {"From", "To", "Cc", "Bcc", "Subject"}) {
        const TmsHeaders& headers = MessageHeaders();
        for (int i = 0; i < headers.Count(); ++i) {
            const std::string_view line = headers[i];
            if (!StartsText(std::string(field) + ':', line) || line.find("=?") == line.npos)
                continue;
            const TDecodedText decoded = DecodeHeaderWords(line.substr(line.find(':') + 1));
            if (decoded.Undecodable > 0)
                AddDefect("undecodable-word", std::string(line));
            if (decoded.UnknownCharSet > 0)
                AddDefect("unknown-charset", std::string(line));
        }
    }
}

// ---- The whole message

void TmsCustomDecoder::Parse() {
    std::optional<std::string> failure;
    bool mime = false;
    try {
        ReadMessageHeaders();
        NoteUndecodableWords();
        mime = IsMime();
        if (mime) {
            ParseMime();
        } else {
            // Older writers declare the charset without MIME-Version; the text is read in it.
            TakeBodyCharSet(MessageField("Content-Type"));
            ParsePlain();
        }
    } catch (const EMessageParserError& e) {
        failure = e.Message();
    }
    // The text read so far is the body's before the explanation joins it.
    ReadBodyAsUTF8();
    if (failure)
        StoreOriginal(*failure);
    else if (mime)
        TakeCharSetOfNames();
    RemoveFinalDot();
}

bool TmsCustomDecoder::IsMime() {
    const std::string version = MessageField("MIME-VERSION");
    if (Contains(version, "1.0"))
        return true;
    // Writers that leave the version out still mean MIME by a multipart type.
    const std::string type = MessageField("Content-Type");
    if (!version.empty() || !StartsText("multipart/", FirstToken(type)) ||
        GetParameter("boundary", type).empty())
        return false;
    AddDefect("missing-mime-version", FirstToken(type));
    return true;
}

void TmsCustomDecoder::ReadBodyAsUTF8() {
    TStringList& body = FMessage->Body();
    const TReceivedCharSet charset(FBodyCharSet);
    bool ascii = IsASCII(body.JoinedBytes());
    // A decoded body was read as it was set; lines read one by one are read here.
    if (!FBodyDecoded && !(ascii ? charset.ReadsASCIIAsItself(body.JoinedBytes())
                                 : charset.ReadsAsItself(body.JoinedBytes()))) {
        std::string text = body.Text();
        if (!ToUTF8(text))
            return;
        body.SetRawText(text);
        ascii = IsASCII(body.JoinedBytes());
    }
    FMessage->SetCharSet(IsUTF8Name(FBodyCharSet) || !ascii ? csUTF8 : csUSASCII);
}

bool TmsCustomDecoder::ToUTF8(std::string& Text) {
    const TReceivedCharSet charset(FBodyCharSet);
    if (charset.ReadsAsItself(Text))
        return true;
    std::optional<std::string> text = charset.ToUTF8(Text);
    if (!text) {
        // The bytes stay as they came: no converter knows the charset.
        AddDefect("unknown-charset", FBodyCharSet);
        return false;
    }
    Text = std::move(*text);
    return true;
}

void TmsCustomDecoder::StoreOriginal(const std::string& Message) {
    TStringList& body = FMessage->Body();
    body.Add("The following error has been occured while processing the message:");
    body.Add(Message);
    body.Add("The original message will be stored as an attachment");
    try {
        auto item = std::make_unique<TmsAttItem>();
        item->SetFileName("original.eml");
        item->SetEncoding(aeSevenBit);
        item->SetContentType("message/rfc822");
        TAttachmentData data(FTarget, *item);
        data.Stream().WriteString(FLineStream.Bytes());
        AddAttachment(data, std::move(item));
    } catch (const Exception&) {
        // The explanation stands without the copy.
    }
}

void TmsCustomDecoder::ParseMime() {
    // This mailer declares multipart types for what is plain text.
    if (MessageField("X-Mailer") == "V Mailsystem R #0001") {
        // The message keeps the field: the parser drops it from a copy of its own.
        FMsgHeaders = std::make_unique<TmsHeaders>();
        FMsgHeaders->Assign(FMessage->Headers());
        RemoveHeader(*FMsgHeaders, "Content-Type");
    }
    switch (MimeLayout()) {
    case mlMultipart:
        return ParseMultipart();
    case mlSinglePart:
        return ParseSinglePart();
    case mlText:
        return ParseText();
    }
}

void TmsCustomDecoder::TakeCharSetOfNames() {
    if (FMessage->CharSet() != csUSASCII)
        return;
    std::vector<std::string_view> names = {FMessage->Subject(), FMessage->Sender().Name()};
    const TmsAttList& files = FMessage->Attachments();
    for (int i = 0; i < files.Count(); ++i)
        names.push_back(files.Items(i).FileName());
    if (!std::all_of(names.begin(), names.end(), IsASCII) &&
        std::all_of(names.begin(), names.end(), IsUTF8))
        FMessage->SetCharSet(csUTF8);
}

TmsCustomDecoder::TMimeLayout TmsCustomDecoder::MimeLayout() const {
    const std::string type = MessageField("Content-type");
    if (ContainsText(type, "multipart"))
        return mlMultipart;
    if (!type.empty() && !ContainsText(type, "text/"))
        return mlSinglePart;
    // A named text is a file, not the body, unless it is plain text meant to be shown.
    const std::string disposition = MessageField("Content-Disposition");
    const std::string name = GetAttachmentName(type, disposition);
    const bool shown = IsInline(disposition) && SameText(FirstToken(type), "text/plain");
    return !name.empty() && name != "cc:Mail" && !shown ? mlSinglePart : mlText;
}

void TmsCustomDecoder::ParsePlain() {
    // The text around and between the UU blocks stays in the body.
    TStringList& body = FMessage->Body();
    RoomForRest(body);
    bool uu = false;
    for (bool pending = NextLine(); pending;) {
        if (IsUUBeginLine(FLine)) {
            uu = true;
            pending = ExtractUUFile();
        } else {
            body.Add(FLine);
            pending = NextLine();
        }
    }
    if (uu)
        FMessage->SetEncoding(meUU);
}

bool TmsCustomDecoder::ExtractUUFile() {
    bool pending = false;
    DecodingAttachment([&] {
        auto item = std::make_unique<TmsAttItem>();
        // The name of a UU block declares no charset.
        const std::string name = UndeclaredTextToUTF8(GetUUFileName(FLine));
        item->SetFileName(name.empty() ? InventedName(false) : name);
        TAttachmentData data(FTarget, *item);
        TBatchedBytes bytes(data.Stream());
        bool ended = false;
        while (!ended && NextLine()) {
            if (FLine == Grave) {
                // The terminator, with the "end" line after it; more empty lines before it
                // belong to the block too.
                while ((pending = NextLine()) && FLine == Grave) {
                }
                if (pending && SameText(FLine, "END"))
                    pending = NextLine();
                ended = true;
            } else if (SameText(FLine, "END")) {
                pending = NextLine();
                ended = true;
            } else if (!FLine.empty()) {
                DecodeUULine(FLine, bytes.Bytes());
                bytes.Pass();
            }
        }
        if (!ended)
            AddDefect("truncated-part", "UU block without end: " + item->FileName());
        bytes.Flush();
        AddAttachment(data, std::move(item));
    });
    return pending;
}

void TmsCustomDecoder::ParseText() {
    const std::string type = MessageField("Content-Type");
    const std::string token = LowerCase(FirstToken(type));
    if (token == "text/html" || token == "text/rtf")
        FMessage->SetContentType(token);
    const std::string transfer = LowerCase(MessageField("Content-Transfer-Encoding"));
    TStringList& body = FMessage->Body();
    body.Clear();
    const bool quoted = transfer == "quoted-printable" ||
                        Contains(MessageField("X-MIME-Autoconverted"), "quoted-printable");
    TakeBodyCharSet(type);

    if (transfer == "base64") {
        std::string bytes;
        TBase64Decoder decoder;
        while (NextLine())
            decoder.Decode(FLine, bytes);
        decoder.Finish(bytes);
        return SetBodyText(std::move(bytes));
    }
    if (quoted)
        return ReadQuotedPrintableText();
    bool uu = false;
    RoomForRest(body);
    while (!uu && NextLine()) {
        body.Add(FLine);
        uu = IsUUBeginLine(FLine);
    }
    if (!uu)
        return;
    // UU text inside a MIME text message: read it again as a plain message. The header block
    // is the same, so the message keeps the fields (and addresses) it took from it; it is only
    // read past.
    RewindToBody();
    ParsePlain();
}

void TmsCustomDecoder::ReadQuotedPrintableText() {
    TMemoryStream decoded;
    // The rest of the text and the lines at hand: text with CR LF line ends never grows as it
    // is decoded, other text grows the room once.
    decoded.Reserve(FLineStream.Size() - FLineStream.Position() + TLineStream::BlockSize);
    bool uu = false;
    TQuotedRun run(decoded);
    while (NextLine()) {
        run.Add(FLine);
        uu = uu || IsUUBeginLine(FLine);
    }
    run.Finish();
    if (!uu)
        return SetBodyText(decoded.TakeBytes());
    // UU text labelled as quoted-printable: read on as a plain message once decoded.
    FLineStream.LoadFromStream(decoded);
    FLineStream.Rewind();
    ParsePlain();
}

void TmsCustomDecoder::RewindToBody() {
    FLineStream.Rewind();
    FMessage->Body().Clear();
    while (NextLine() && !FLine.empty()) {
    }
}

void TmsCustomDecoder::ParseSinglePart() {
    DecodingAttachment([&] {
        auto item = std::make_unique<TmsAttItem>();
        const std::string type = MessageField("Content-type");
        if (type.empty())
            Fail("malformed-header", "Missing required field: Content-Type");
        const std::string token = LowerCase(FirstToken(type));
        // The declared type wins over the one the name gives.
        item->SetFileName(GetAttachmentName(type, MessageField("Content-Disposition")));
        item->SetContentType(token);
        const TTransfer transfer = AttachmentTransfer(MessageField("Content-Transfer-Encoding"));
        item->SetEncoding(transfer.Encoding);
        if (item->FileName().empty())
            item->SetFileNameOnly(InventedName(false));
        TAttachmentData data(FTarget, *item);
        ReadAttachmentData(data, transfer.UU,
                           transfer.Encoding == aeBase64 ? deDotLine : deTextEnd);
        AddAttachment(data, std::move(item));
    });
}

void TmsCustomDecoder::TakeBodyCharSet(std::string_view ContentType) {
    FBodyCharSet = LowerCase(Trim(GetParameter("charset", ContentType)));
    FMessage->SetDeclaredCharSet(FBodyCharSet);
}

void TmsCustomDecoder::RemoveFinalDot() {
    TStringList& body = FMessage->Body();
    if (!body.Empty() && body[body.Count() - 1] == ".")
        body.Delete(body.Count() - 1);
}

// ---- Attachments

TmsCustomDecoder::TTransfer TmsCustomDecoder::AttachmentTransfer(const std::string& Value) {
    const std::string value = LowerCase(Value);
    if (value == "base64")
        return {aeBase64, false};
    if (value.starts_with("x-uue"))
        return {aeBase64, true};
    if (value == "quoted-printable")
        return {aeQuotedPrintable, false};
    return {}; // "7bit", "7 bit", "8bit", none, anything else
}

std::string TmsCustomDecoder::InventedName(bool Alternative) const {
    return (Alternative ? "_alt." : "att.") + std::to_string(FMessage->Attachments().Count());
}

TmsCustomDecoder::TAttachmentData::TAttachmentData(TmsAttachmentTarget* Target, TmsAttItem& Item)
    : FTarget(Target), FItem(Item), FStream(Target ? Target->Open(Item) : Item.Stream()) {}

TmsCustomDecoder::TAttachmentData::~TAttachmentData() {
    if (FTarget != nullptr && !FKept)
        FTarget->Discard(FItem);
}

void TmsCustomDecoder::TAttachmentData::Keep() {
    if (FTarget != nullptr)
        FTarget->Close(FItem);
    else
        FItem.Stream().SetPosition(0);
    FKept = true;
}

void TmsCustomDecoder::AddAttachment(TAttachmentData& Data, std::unique_ptr<TmsAttItem> Item) {
    // Names are read as UTF-8: bytes that are not were kept for a charset no converter knows.
    if (!IsUTF8(Item->FileName()))
        AddDefect("unknown-charset", "file name: " + Item->FileName());
    Data.Keep();
    FMessage->Attachments().AddItem(std::move(Item));
}

void TmsCustomDecoder::DecodingAttachment(const std::function<void()>& Read) {
    try {
        Read();
    } catch (const EMessageParserError&) {
        throw;
    } catch (const Exception& e) {
        AddDefect("undecodable-part", e.Message());
        throw EMessageParserError("Error decoding the attachment");
    }
}

void TmsCustomDecoder::ReadAttachmentData(TAttachmentData& Data, bool UU, TDataEnd End) {
    TStream& stream = Data.Stream();
    const auto atEnd = [&] {
        if (!NextLine()) {
            FMatch = {};
            return true;
        }
        if (End == deDotLine)
            return FLine == ".";
        if (End != deDelimiter)
            return false;
        FMatch = MatchDelimiter(FLine);
        return FMatch.Frame >= 0;
    };
    // The line end before a delimiter belongs to the delimiter, not to the part's text: the
    // raw lines of a text part lose it, decoded Base64 and UU bytes never do.
    const auto delimited = [&] { return End == deDelimiter && !FLineStream.Eof(); };
    switch (Data.Item().Encoding()) {
    case aeBase64: {
        TBatchedBytes bytes(stream);
        TBase64Decoder decoder;
        bool sized = false;
        for (;;) {
            if (UU) {
                if (atEnd())
                    break;
                if (!FLine.empty() && !IsUUFrame(FLine))
                    DecodeUULine(FLine, bytes.Bytes());
            } else if (!DecodeBase64Block(decoder, bytes.Bytes())) {
                if (atEnd())
                    break;
                decoder.Decode(FLine, bytes.Bytes());
            }
            if (!sized && bytes.Full() && Data.InMemory()) {
                ReserveRest(Data.Item().Stream(), End);
                sized = true;
            }
            bytes.Pass();
        }
        decoder.Finish(bytes.Bytes());
        bytes.Flush();
        break;
    }
    case aeQuotedPrintable: {
        // Each run is decoded into a small buffer that keeps back its last line end: the
        // part's very last one may be the delimiter's.
        TMemoryStream run;
        TQuotedRun quoted(run, [&] { PassDecoded(run, stream, 2); });
        bool softBreak = true; // an empty part ends in no line end
        while (!atEnd()) {
            softBreak = IsSoftBreak(FLine);
            quoted.Add(FLine);
        }
        quoted.Finish();
        if (delimited() && !softBreak && run.Size() >= 2)
            run.SetSize(run.Size() - 2); // the CR LF the decoder gave the last line
        PassDecoded(run, stream, 0);
        break;
    }
    case aeSevenBit:
    case aeEightBit:
    case aeBinary: {
        bool first = true;
        while (!atEnd()) {
            if (!first)
                stream.WriteString("\r\n");
            stream.WriteString(FLine);
            first = false;
        }
        if (!first && !delimited())
            stream.WriteString("\r\n");
        break;
    }
    }
}

bool TmsCustomDecoder::DecodeBase64Block(TBase64Decoder& Decoder, std::string& Bytes) {
    if (FHeldLine || !FLineStream.AtBlockEnd())
        return false;
    const std::string_view block = FLineStream.NextBlock();
    if (block.empty())
        return false;
    // Base64 has neither "-" nor ".": a line that begins with one may end the part.
    const TBase64Decoder::TLinesUsed used = Decoder.DecodeLines(block, "-.", Bytes);
    if (used.Used == block.size())
        FLineStream.PassBlock();
    else if (used.Lines > 0)
        FLineStream.EnterBlock(used.Lines);
    return used.Used > 0;
}

void TmsCustomDecoder::ReserveRest(TMemoryStream& Stream, TDataEnd End) {
    const TStringList& block = FLineStream.Lines();
    const bool delimited = End == deDelimiter && !FFrames.empty();
    if (delimited) {
        for (int i = FLineStream.LineIndex() + 1; i < block.Count(); ++i) {
            if (MatchDelimiter(block[i]).Frame >= 0)
                return; // the part ends within the lines at hand
        }
    }
    const std::string_view delimiter = delimited ? FFrames.back().Delimiter : FLine;
    // The part ends at the next line that begins with the delimiter, or with the text.
    const std::string_view text = FLineStream.Bytes();
    const auto from = static_cast<std::size_t>(
        std::min<int64_t>(FLineStream.Position(), static_cast<int64_t>(text.size())));
    std::size_t end = text.size();
    // The first delimiter at the start of a line, after CR or LF.
    for (std::size_t at = from; delimited && at < text.size(); ++at) {
        const void* found =
            memmem(text.data() + at, text.size() - at, delimiter.data(), delimiter.size());
        if (found == nullptr)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (at > 0 && (text[at - 1] == '\n' || text[at - 1] == '\r')) {
            end = at;
            break;
        }
    }
    // Base64 carries three bytes in four characters; the lines at hand come on top.
    const std::size_t room =
        std::min((end - from + TLineStream::BlockSize) / 4 * 3, FReserveBudget);
    FReserveBudget -= room;
    Stream.Reserve(Stream.Size() + static_cast<int64_t>(room + TBatchedBytes::Batch));
}

void TmsCustomDecoder::SetBodyText(std::string Bytes) {
    // Read before the text is cut into lines: a wide charset (UTF-16) has line ends and zero
    // bytes of its own.
    ToUTF8(Bytes);
    FBodyDecoded = true;
    FMessage->Body().AdoptText(std::move(Bytes));
}

void TmsCustomDecoder::ReadQuotedPrintableBodyLeaf(const std::function<bool()>& AtEnd) {
    TMemoryStream decoded;
    // Room for the rest of the text, of which only what is written takes memory.
    decoded.Reserve(FLineStream.Size() - FLineStream.Position() + TLineStream::BlockSize);
    TQuotedRun run(decoded);
    // As with the raw lines: an empty last line before the delimiter is the delimiter's line
    // end, and a part without lines is one empty line. An empty line waits for the next.
    bool heldEmpty = false;
    bool any = false;
    const auto add = [&](std::string_view Line) {
        run.Add(Line);
        any = true;
    };
    while (!AtEnd()) {
        if (heldEmpty)
            add("");
        heldEmpty = FLine.empty();
        if (!heldEmpty)
            add(FLine);
    }
    if ((heldEmpty && FLineStream.Eof()) || !any)
        add("");
    run.Finish();
    SetBodyText(decoded.TakeBytes());
}

// ---- The two kinds of message

void TmsMessageDecoder::LoadMessageHeaders(const TmsHeaders& Lines) {
    auto* message = dynamic_cast<TmsMessage*>(FMessage);
    if (message == nullptr)
        throw EInvalidCast();
    message->LoadHeaders(Lines);
}

void TmsArticleDecoder::LoadMessageHeaders(const TmsHeaders& Lines) {
    auto* article = dynamic_cast<TmsArticle*>(FMessage);
    if (article == nullptr)
        throw EInvalidCast();
    article->LoadHeaders(Lines);
}

} // namespace tarvo
