// The multipart walk: multiparts nested to any depth, read with a stack of open delimiters and
// no recursion. The first plain text part becomes the body (else the first HTML part); every
// other leaf part becomes an attachment.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/message/parameters.h"
#include "mail/mime/parser.h"
#include "platform/pump.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo {

namespace {

std::string Subtype(std::string_view ContentType) {
    const std::string token = LowerCase(FirstToken(ContentType));
    const std::size_t slash = token.find('/');
    return slash == std::string::npos ? std::string() : token.substr(slash + 1);
}

// "Name:" with a field name of printable characters and no blank.
bool IsFieldLine(std::string_view Line) {
    const std::size_t colon = Line.find(':');
    return colon != std::string_view::npos && colon > 0 &&
           std::all_of(Line.begin(), Line.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char c) { return c > ' ' && c < 127; });
}

bool IsMultipart(std::string_view ContentType) {
    return StartsText("multipart/", FirstToken(ContentType));
}

// The type a part declares, lower-case; empty when it declares none (or no "type/subtype").
std::string DeclaredType(std::string_view ContentType) {
    std::string type = LowerCase(FirstToken(ContentType));
    return type.find('/') == std::string::npos ? std::string() : type;
}

// A name for a part from its Content-ID: the text between the angle brackets, with nothing in
// it that a file name cannot hold.
std::string ContentIdName(std::string_view ContentId) {
    std::string name = Trim(ContentId);
    if (name.size() >= 2 && name.front() == '<' && name.back() == '>')
        name = name.substr(1, name.size() - 2);
    for (char& c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ')
            c = '_';
    }
    return name;
}

} // namespace

// ---- Open multiparts

void TmsCustomDecoder::PushFrame(const std::string& ContentType) {
    TFrame frame{"--" + GetParameter("boundary", ContentType), Subtype(ContentType)};
    const int index = static_cast<int>(FFrames.size());
    const auto [at, added] = FDelimiters.try_emplace(frame.Delimiter, index);
    if (!added) {
        frame.Shadowed = at->second;
        at->second = index;
    }
    if (frame.Subtype == "alternative")
        ++FAlternatives;
    FFrames.push_back(std::move(frame));
}

void TmsCustomDecoder::PopFrame() {
    const TFrame& frame = FFrames.back();
    if (frame.Subtype == "alternative")
        --FAlternatives;
    const auto at = FDelimiters.find(frame.Delimiter);
    if (frame.Shadowed >= 0)
        at->second = frame.Shadowed;
    else
        FDelimiters.erase(at);
    FFrames.pop_back();
}

TmsCustomDecoder::TDelimiterMatch TmsCustomDecoder::MatchDelimiter(std::string_view Line) const {
    if (!Line.starts_with("--") || FDelimiters.empty())
        return {};
    // Transport padding: blanks and tabs may follow a delimiter.
    Line = Line.substr(0, Line.find_last_not_of(" \t") + 1);
    if (const auto at = FDelimiters.find(Line); at != FDelimiters.end())
        return {at->second, false};
    if (Line.ends_with("--")) {
        if (const auto at = FDelimiters.find(Line.substr(0, Line.size() - 2));
            at != FDelimiters.end())
            return {at->second, true};
    }
    return {};
}

TmsCustomDecoder::TDelimiterMatch TmsCustomDecoder::SkipToDelimiter() {
    while (NextLine()) {
        const TDelimiterMatch match = MatchDelimiter(FLine);
        if (match.Frame >= 0)
            return match;
    }
    return {};
}

bool TmsCustomDecoder::AtDelimiter(TDelimiterMatch Match) {
    for (;;) {
        if (Match.Frame < 0) {
            // The text ended inside every multipart still open.
            while (!FFrames.empty()) {
                AddDefect("boundary-not-closed", FFrames.back().Delimiter);
                PopFrame();
            }
            return false;
        }
        while (static_cast<int>(FFrames.size()) > Match.Frame + 1) {
            AddDefect("boundary-not-closed", FFrames.back().Delimiter);
            PopFrame();
        }
        if (!Match.Closing)
            return true;
        PopFrame();
        if (FFrames.empty()) {
            SkipToEnd(); // the epilogue
            return false;
        }
        // The epilogue of a nested multipart, up to the enclosing one's next delimiter.
        Match = SkipToDelimiter();
        if (Match.Frame < 0)
            Fail("boundary-not-closed", "Cannot find closing boundary");
    }
}

// ---- The walk

void TmsCustomDecoder::ParseMultipart() {
    PushFrame(MessageField("Content-Type"));
    // The preamble before the first delimiter is ignored.
    const TDelimiterMatch first = SkipToDelimiter();
    if (first.Frame < 0)
        Fail("boundary-not-found", "Cannot find boundary");
    if (AtDelimiter(first))
        ReadParts();
    if (FParts > MaxParts)
        AddDefect("too-many-parts", std::to_string(FParts - MaxParts) + " parts after the first " +
                                        std::to_string(MaxParts) + " left out");
    FinishBody();
}

void TmsCustomDecoder::ReadParts() {
    // Each turn reads the part after a delimiter line.
    for (;;) {
        ProcessMessagesGated();
        if (++FParts > MaxParts) {
            // Past the limit a part is only counted: its lines, a multipart's own delimiters
            // among them, are read past up to the next delimiter of one that is open.
            FMatch = SkipToDelimiter();
            if (!AtDelimiter(FMatch))
                return;
            continue;
        }
        ReadPartHeaders();
        std::string type = GetHeaderValue(FPartHeaders, "Content-Type");
        if (type.empty() && FFrames.back().Subtype == "digest")
            type = "message/rfc822";
        if (IsMultipart(type) && !GetParameter("boundary", type).empty()) {
            PushFrame(type);
            const TDelimiterMatch first = SkipToDelimiter();
            if (first.Frame < 0)
                Fail("boundary-not-found", "Cannot find boundary");
            if (first.Frame != static_cast<int>(FFrames.size()) - 1) {
                // Its own delimiter never came: the multipart is empty.
                AddDefect("boundary-not-found", FFrames.back().Delimiter);
                PopFrame();
            }
            if (!AtDelimiter(first))
                return;
            continue;
        }
        ReadLeaf(type);
        ++FLeaves;
        if (!AtDelimiter(FMatch))
            return;
    }
}

void TmsCustomDecoder::ReadPartHeaders() {
    FPartHeaders.Clear();
    RoomForRest(FPartHeaders);
    while (NextLine() && !EndsHeaderBlock()) {
        const bool continuation = FLine[0] == ' ' || FLine[0] == '\t';
        if (MatchDelimiter(FLine).Frame >= 0 || (!continuation && !IsFieldLine(FLine))) {
            AddDefect("missing-header-end", std::string(FLine.substr(0, 80)));
            FHeldLine = true;
            return;
        }
        FPartHeaders.Add(FLine);
    }
}

void TmsCustomDecoder::ReadLeaf(const std::string& ContentType) {
    const std::string token = LowerCase(FirstToken(ContentType));
    const std::string transfer =
        LowerCase(GetHeaderValue(FPartHeaders, "Content-Transfer-Encoding"));
    const std::string disposition = GetHeaderValue(FPartHeaders, "Content-Disposition");
    const std::string dispositionType = LowerCase(FirstToken(disposition));
    // A named plain text is the body too when it is meant to be shown, holds text and none
    // came before; an empty one is an empty file.
    const bool named = !GetAttachmentName(ContentType, disposition).empty();
    const bool inlineText = (token == "text/plain" || token == "text/html" || token.empty()) &&
                            dispositionType != "attachment" &&
                            (!named || (token == "text/plain" && dispositionType == "inline" &&
                                        !FBodyTaken && !PartIsEmpty()));
    if (!FBodyTaken && inlineText && token != "text/html")
        return ReadBodyLeaf(ContentType, transfer);
    if (!FBodyTaken && inlineText && !FPendingHtml.Item) {
        // The first HTML part is the body unless plain text follows.
        auto item = std::make_unique<TmsAttItem>();
        item->SetContentType(token);
        const TTransfer coding = AttachmentTransfer(transfer);
        item->SetEncoding(coding.Encoding);
        FPendingHtml = {nullptr, ContentType, InAlternative()};
        DecodingAttachment([&] {
            TAttachmentData data(nullptr, *item);
            ReadAttachmentData(data, coding.UU, deDelimiter);
            data.Keep();
        });
        FPendingHtml.Item = std::move(item);
        return;
    }
    ReadAttachmentLeaf(ContentType);
}

bool TmsCustomDecoder::PartIsEmpty() {
    if (!NextLine())
        return true;
    FHeldLine = true;
    return MatchDelimiter(FLine).Frame >= 0;
}

void TmsCustomDecoder::ReadBodyLeaf(const std::string& ContentType, const std::string& Transfer) {
    // Errors of the body's decoding are not the parser's: they reach the caller.
    FBodyTaken = true;
    TakeBodyCharSet(ContentType);
    FMessage->SetContentType(FirstToken(ContentType));
    TStringList& body = FMessage->Body();
    body.Clear();
    const auto atEnd = [&] {
        FMatch = NextLine() ? MatchDelimiter(FLine) : TDelimiterMatch{};
        return FLineStream.Eof() || FMatch.Frame >= 0;
    };
    if (Transfer == "base64") {
        std::string bytes;
        TBase64Decoder decoder;
        while (!atEnd())
            decoder.Decode(FLine, bytes);
        decoder.Finish(bytes);
        SetBodyText(std::move(bytes));
    } else if (Transfer == "quoted-printable") {
        ReadQuotedPrintableBodyLeaf(atEnd);
    } else {
        RoomForRest(body);
        while (!atEnd())
            body.Add(FLine);
        // The line end before a delimiter belongs to the delimiter, so the empty line writers
        // put there is no body line.
        if (!FLineStream.Eof() && !body.Empty() && body[body.Count() - 1].empty())
            body.Delete(body.Count() - 1);
        if (body.Empty())
            body.Add("");
    }
    // A text that ends inside the body part leaves the body whole; the walk notes the
    // multiparts it leaves open.
    if (FPendingHtml.Item)
        AddPendingHtml();
}

void TmsCustomDecoder::AddPendingHtml() {
    TmsAttItem& item = *FPendingHtml.Item;
    item.SetFileNameOnly(InventedName(FPendingHtml.Alternative));
    TAttachmentData data(FTarget, item);
    if (!data.InMemory()) {
        data.Stream().WriteString(item.Stream().Bytes());
        item.Stream().Clear();
    }
    AddAttachment(data, std::move(FPendingHtml.Item));
}

void TmsCustomDecoder::FinishBody() {
    if (!FPendingHtml.Item)
        return;
    if (FBodyTaken)
        return AddPendingHtml();
    FBodyTaken = true;
    TakeBodyCharSet(FPendingHtml.ContentType);
    FMessage->SetContentType("text/html");
    SetBodyText(FPendingHtml.Item->Stream().TakeBytes());
    FPendingHtml.Item.reset();
}

std::string TmsCustomDecoder::NameOfUnnamedPart(std::string_view Type) const {
    const std::string contentId = GetHeaderValue(FPartHeaders, "Content-ID");
    if (FFrames.back().Subtype == "related" && !ContentIdName(contentId).empty())
        return ContentIdName(contentId);
    std::string name = InventedName(InAlternative());
    if (SameText(FirstToken(Type), "message/rfc822"))
        name += ".eml"; // a message kept whole
    return name;
}

void TmsCustomDecoder::ReadAttachmentLeaf(const std::string& ContentType) {
    DecodingAttachment([&] {
        auto item = std::make_unique<TmsAttItem>();
        // The declared type wins; a name gives the type only where none is declared, and an
        // unnamed part without one is plain text (RFC 2045 5.2).
        const std::string declared = DeclaredType(ContentType);
        item->SetFileName(
            GetAttachmentName(ContentType, GetHeaderValue(FPartHeaders, "Content-Disposition")));
        if (!declared.empty())
            item->SetContentType(declared);
        else if (item->FileName().empty())
            item->SetContentType("text/plain");
        const TTransfer transfer =
            AttachmentTransfer(GetHeaderValue(FPartHeaders, "Content-Transfer-Encoding"));
        item->SetEncoding(transfer.Encoding);
        if (item->FileName().empty())
            item->SetFileNameOnly(NameOfUnnamedPart(item->ContentType()));
        TAttachmentData data(FTarget, *item);
        ReadAttachmentData(data, transfer.UU, deDelimiter);
        if (FLineStream.Eof())
            AddDefect("truncated-part", item->FileName());
        AddAttachment(data, std::move(item));
    });
}

} // namespace tarvo
