// The multipart walk: the first part becomes the body when it is text, every further part an
// attachment; one nested multipart/alternative as the first part is understood.
#include "msdef.h"
#include "msmime.h"
#include "mspars_decoder.h"
#include "msutils.h"
#include "platform/pump.h"
#include "platform/strutils.h"

namespace tarvo {

namespace {

// The delimiter line of a boundary parameter.
std::string Delimiter(std::string_view ContentType) {
    return "--" + GetParamValue("boundary", ContentType);
}

// A text type in UTF-8: the body it makes is UTF-8 text, whatever its transfer encoding.
bool IsUTF8Text(std::string_view ContentType) {
    return StartsText("text/", FirstToken(ContentType)) &&
           IsUTF8Name(GetParamValue("CharSet", ContentType));
}

} // namespace

bool TmsCustomDecoder::IsDelimiter(std::string_view Line) const {
    return Line.starts_with(FBoundary);
}

bool TmsCustomDecoder::IsClosingDelimiter(std::string_view Line) const {
    return Line.size() == FBoundary.size() + 2 && IsDelimiter(Line) && Line.ends_with("--");
}

void TmsCustomDecoder::FindDelimiter(bool WholeLines) {
    for (;;) {
        if (!NextLine())
            RaiseParserError("Cannot find boundary");
        if ((WholeLines ? std::string_view(FLine) : PartLine()) == FBoundary)
            return;
    }
}

void TmsCustomDecoder::ParseAlternative() {
    FTopAlternative = true;
    ParseMultipart();
}

void TmsCustomDecoder::ParseMultipart() {
    FBoundary = Delimiter(MessageField("Content-Type"));
    FindDelimiter(true); // the preamble before it is ignored
    ReadBodyPart();
    ReadParts();
}

void TmsCustomDecoder::ReadBodyPart() {
    ReadHeaders(FPartHeaders);
    const std::string type = GetHeaderValue(FPartHeaders, "Content-Type");
    if (LowerCase(GetParamValue("CharSet", type)) == "iso-2022-jp")
        FMessage->SetCharSet(csISO2022jp);
    FInAlternative = ContainsText(type, "multipart/alternative");
    if (FInAlternative) {
        // Its first sub-part is the part read from here on.
        FOuterBoundary = FBoundary;
        FBoundary = Delimiter(type);
        FindDelimiter(false);
        ReadHeaders(FPartHeaders);
    }
    const std::string transfer =
        LowerCase(GetHeaderValue(FPartHeaders, "Content-Transfer-Encoding"));
    const bool base64 = transfer == "base64";
    const bool utf8 = IsUTF8Text(GetHeaderValue(FPartHeaders, "Content-Type"));
    if (base64 && FMessage->CharSet() != csISO2022jp && !utf8) {
        // A Base64 first part is no body: it is the first attachment.
        FFirstPartPending = true;
        return;
    }
    TStringList& body = FMessage->Body();
    body.Clear();
    if (transfer == "quoted-printable")
        FMessage->SetCharSet(csISO8859);
    if (utf8)
        FMessage->SetCharSet(csUTF8);
    std::string_view last;
    if (base64) {
        // ISO-2022-JP or UTF-8 text sent as Base64.
        std::string bytes;
        while (NextLine() && !IsDelimiter(PartLine())) {
            if (!FLine.empty())
                DecodeBase64(PartLine(), bytes);
        }
        SetBodyText(bytes);
        last = PartLine();
    } else {
        // Only an exact delimiter ends the body; one followed by blanks is text.
        while (NextLine() && FLine != FBoundary && !IsClosingDelimiter(FLine))
            body.Add(FLine);
        // The line end before a delimiter belongs to the delimiter, so the empty line writers
        // put there is no body line.
        if (!FLineStream.Eof() && !body.Empty() && body[body.Count() - 1].empty())
            body.Delete(body.Count() - 1);
        if (body.Empty())
            body.Add("");
        if (transfer == "quoted-printable")
            DecodeQuotedPrintableBody();
        last = FLine;
    }
    if (IsClosingDelimiter(last)) {
        // A nested alternative that holds only the body: the enclosing parts may follow.
        if (FInAlternative && ReturnToOuterBoundary() && !IsClosingDelimiter(PartLine()))
            return;
        FMessage->SetContentType(FirstToken(GetHeaderValue(FPartHeaders, "Content-Type")));
        return SkipToEnd();
    }
    if (FLineStream.Eof())
        RaiseParserError("Cannot find boundary");
}

void TmsCustomDecoder::ReadParts() {
    if (FLineStream.Eof())
        return;
    for (;;) {
        ProcessMessagesGated();
        ReadPart();
        if (!IsClosingDelimiter(PartLine()) && !FLineStream.Eof())
            continue;
        if (!FInAlternative)
            return;
        // The nested alternative is over; the enclosing multipart goes on.
        if (!ReturnToOuterBoundary())
            RaiseParserError("Cannot find closing boundary");
        if (IsClosingDelimiter(PartLine()))
            return;
    }
}

void TmsCustomDecoder::ReadPart() {
    if (FFirstPartPending)
        FFirstPartPending = false;
    else
        ReadHeaders(FPartHeaders);
    DecodingAttachment([&] {
        auto item = std::make_unique<TmsAttItem>();
        const std::string declared = GetHeaderValue(FPartHeaders, "Content-type");
        std::string type = ShortString(declared);
        if (type.empty())
            type = "text/plain";
        // A name gives the type: for a named part the derived type wins. The name is read
        // from the whole value, as a long extended name needs.
        item->SetContentType(FirstToken(type));
        item->SetFileName(
            GetAttachmentName(declared, GetHeaderValue(FPartHeaders, "Content-Disposition")));
        const TTransfer transfer = AttachmentTransfer(
            ShortString(GetHeaderValue(FPartHeaders, "Content-Transfer-Encoding")));
        item->SetEncoding(transfer.Encoding);
        if (item->FileName().empty()) {
            // The invented name gives its type only where none was declared.
            const std::string name = InventedName(FInAlternative || FTopAlternative);
            if (item->ContentType().empty())
                item->SetFileName(name);
            else
                item->SetFileNameOnly(name);
            item->SetEncoding(transfer.Encoding);
        }
        ReadAttachmentData(*item, transfer.UU, deDelimiter);
        FMessage->Attachments().AddItem(std::move(item));
    });
}

bool TmsCustomDecoder::ReturnToOuterBoundary() {
    FInAlternative = false;
    FBoundary = FOuterBoundary;
    while (NextLine()) {
        if (IsDelimiter(PartLine()))
            return true;
    }
    return false;
}

} // namespace tarvo
