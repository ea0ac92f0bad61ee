/*
 * Holds the state of mail messages and news articles, fills it from received headers and checks it
 * before sending. Streams are read and written by encoder and decoder objects made for a single
 * call, which work on the message they are given. The header loaders turn raw lines into sender,
 * address lists and subject, and note malformed addresses in the message's defect list instead of
 * failing. The content type is worked out on request from encoding, body and attachment names, so
 * the stored value is only the last answer or a hint. Derived classes handle their own fields and
 * leave the common ones to the base class.
 */
#include "mail/message/message.h"

#include "mail/core/errors.h"
#include "mail/core/version.h"
#include "mail/message/address_lists.h"
#include "mail/message/parameters.h"
#include "mail/mime/composer_parser.h"

namespace tarvo {

std::string LowerBareName(const TmsAttItem& Item) {
    return LowerCase(ExtractFileName(Item.FileName()));
}

// Expects a name already lowered, as LowerBareName gives it: "_alt.htm" matches, "_ALT.HTM" does
// not.
bool IsAlternativeName(std::string_view LowerName) {
    return LowerName.starts_with("_alt.");
}

namespace {

// At least one attachment, and every one named "_alt.*": the parts of one alternative.
bool AllAlternatives(const TmsAttList& List) {
    // Without this test the loop would pass an empty list, and a message with no attachments would
    // become multipart/alternative.
    if (List.Empty())
        return false;
    for (int i = 0; i < List.Count(); ++i) {
        if (!IsAlternativeName(LowerBareName(List.Items(i))))
            return false;
    }
    return true;
}

// Reads Stream into Message with a decoder of the given kind, made for this one parse.
template <class TDecoder> void Decode(TStream& Stream, TmsCustomMessage& Message) {
    TDecoder decoder(Stream);
    // The decoder learns its target through this field, not its constructor, so it must be set
    // before Parse.
    decoder.FMessage = &Message;
    decoder.Parse();
}

// A received subject replaces the message's; an empty one leaves it.
void LoadSubject(const TmsHeaders& Lines, TmsCustomMessage& Message) {
    std::string subject = GetHeaderValue(Lines, "Subject");
    if (!subject.empty())
        Message.SetSubject(subject);
}

// Reads Value's addresses into List; each piece that is not well formed is a defect of the
// field called Name.
void ReadAddresses(std::string_view Name, std::string_view Value, TmsAddressList& List,
                   std::vector<TmsDefect>& Defects, std::size_t* LeftOut = nullptr) {
    // A malformed piece is in List as well, taken as it reads; the defect only records it.
    for (std::string& piece : AddReceivedAddresses(Value, List, LeftOut))
        Defects.push_back({"malformed-header", std::string(Name) + ": " + std::move(piece)});
}

// Appends the addresses of every field called Name; those past the list's limit are counted in
// one defect.
void AddAddresses(const TmsHeaders& Lines, std::string_view Name, TmsAddressList& List,
                  std::vector<TmsDefect>& Defects) {
    // The count runs on across repeated fields. With an empty List and two To fields of 60000
    // addresses each, the second adds 40000 and leaves out 20000, reported once.
    std::size_t leftOut = 0;
    for (const std::string& value : RawHeaderValues(Lines, Name))
        ReadAddresses(Name, value, List, Defects, &leftOut);
    if (leftOut > 0)
        Defects.push_back(
            {"too-many-addresses", std::string(Name) + ": " + std::to_string(leftOut) +
                                       " addresses after the first " +
                                       std::to_string(MaxReceivedAddresses) + " left out"});
}

// The first address of the first From field; without one the sender is empty.
void LoadSender(const TmsHeaders& Lines, TmsMailAddress& Sender, std::vector<TmsDefect>& Defects) {
    Sender.Clear();
    const std::vector<std::string> values = RawHeaderValues(Lines, "From");
    if (values.empty())
        return;
    // The whole field is read into a temporary list, so malformed pieces after the first address
    // are still noted although only that address is kept.
    TmsAddressList list;
    ReadAddresses("From", values.front(), list, Defects);
    if (!list.Empty())
        Sender.Assign(list.Items(0));
}

// An entry with a display name but no address does not count.
bool AnyAddress(const TmsAddressList& List) {
    for (int i = 0; i < List.Count(); ++i) {
        if (!List.Items(i).Address().empty())
            return true;
    }
    return false;
}

} // namespace

// ---- TmsCustomMessage

TmsCustomMessage::TmsCustomMessage(TComponent* AOwner) : TComponent(AOwner) {}

void TmsCustomMessage::SetAttachments(const TmsAttList& Value) {
    // Assigning the list to itself must skip the copy, since the design branch clears the target
    // first and would lose the items.
    if (&Value != &FAttachments) {
        if (Designing()) {
            // A form designer keeps only what is stored: the content is read when loading.
            FAttachments.Clear();
            for (int i = 0; i < Value.Count(); ++i) {
                const TmsAttItem& source = Value.Items(i);
                auto copy = std::make_unique<TmsAttItem>();
                copy->SetFileName(source.FileName());
                copy->SetContentType(source.ContentType());
                copy->SetEncoding(source.Encoding());
                FAttachments.AddItem(std::move(copy));
            }
        } else {
            FAttachments.Assign(Value);
        }
    }
    // Only provisional: ContentType() decides again with the body in view, so a lone attachment
    // without body lines ends up with its own type, not multipart/mixed.
    FContentType = FAttachments.Empty() ? "text/plain" : "multipart/mixed";
}

// Rewrites the stored type even though it is const. The order of the tests matters: a lone
// "_alt.htm" without a body is multipart/alternative, because the names are tested before the
// single-attachment case.
std::string TmsCustomMessage::ContentType() const {
    if (FEncoding == meUU) {
        // This drops the stored type too: after a switch back to another encoding, a body without
        // attachments starts again from text/plain.
        FContentType.clear();
        return {};
    }
    const int attachments = FAttachments.Count();
    if (AllAlternatives(FAttachments)) {
        FContentType = "multipart/alternative";
    } else if (attachments == 1 && FBody.Empty()) {
        // A lone attachment is the whole message; two names mark a body sent as RTF or HTML.
        const TmsAttItem& item = FAttachments.Items(0);
        const std::string name = LowerBareName(item);
        if (name == "_rtfbody.rtf")
            FContentType = "text/rtf";
        else if (name == "_htmbody.htm")
            FContentType = "text/html";
        else
            FContentType = item.ContentType();
    } else if (attachments > 0) {
        // Reached with a body beside the attachments, or with several attachments and no body.
        FContentType = "multipart/mixed";
    } else if (FBody.Empty() || FContentType.empty()) {
        FContentType = "text/plain";
    }
    // else: body lines and no attachments keep the stored type (a body sent as HTML or RTF)
    return FContentType;
}

// The body type follows only for an exact match with one of the three text types;
// "multipart/mixed" or a value with parameters leaves it alone.
void TmsCustomMessage::SetContentType(std::string_view Value) {
    FContentType = LowerCase(Value);
    if (FContentType == "text/plain" || FContentType == "text/html" || FContentType == "text/rtf")
        FBodyType = FContentType;
}

std::string TmsCustomMessage::Version() const {
    return msVersion;
}

void TmsCustomMessage::Assign(const TPersistent& Source) {
    const auto* source = dynamic_cast<const TmsCustomMessage*>(&Source);
    if (source == nullptr)
        return TComponent::Assign(Source);
    FSender.Assign(source->FSender);
    FSubject = source->FSubject;
    FEncoding = source->FEncoding;
    FCharSet = source->FCharSet;
    FDeclaredCharSet = source->FDeclaredCharSet;
    FBodyCharSetName = source->FBodyCharSetName;
    FBodyType = source->FBodyType;
    FHeaders.Assign(source->FHeaders);
    FBody.Assign(source->FBody);
    FAttachments.Assign(source->FAttachments);
    FDefects = source->FDefects;
    // Asks the method, not the field, so the copy gets the type that fits the source's present
    // body and attachments.
    FContentType = source->ContentType();
    // The base Assign is not called for a message source, so the tag has to be copied here.
    SetTag(source->Tag());
}

// Completes what the design branch of SetAttachments leaves out: at run time each item's content
// is read from the file it names, while a designer never opens the files.
void TmsCustomMessage::Loaded() {
    TComponent::Loaded();
    if (Designing())
        return;
    for (int i = 0; i < FAttachments.Count(); ++i) {
        TmsAttItem& item = FAttachments.Items(i);
        item.Stream().LoadFromFile(item.FileName());
    }
}

// Tests only that an address is present, not that it is a valid mailbox.
void TmsCustomMessage::Validate() {
    if (FSender.Address().empty())
        throw EMessageError("The address of sender is required");
}

void TmsCustomMessage::Clear() {
    FBody.Clear();
    FAttachments.Clear();
    FDefects.clear();
    FSender.Clear();
    FHeaders.Clear();
    FSubject.clear();
    FEncoding = meMIME;
    FCharSet = csUSASCII;
    FDeclaredCharSet.clear();
    FBodyCharSetName.clear();
    // An empty stored type makes ContentType() fall back to text/plain once body lines are added.
    FContentType.clear();
    FBodyType = "text/plain";
}

// ---- TmsMessage

void TmsMessage::Assign(const TPersistent& Source) {
    // A source of another message class, such as an article, gives only the common fields; the
    // recipients, priority and receipt flag here then stay as they were.
    if (const auto* source = dynamic_cast<const TmsMessage*>(&Source)) {
        FRecipients.Assign(source->FRecipients);
        FCC.Assign(source->FCC);
        FBCC.Assign(source->FBCC);
        FPriority = source->FPriority;
        FReturnReceipt = source->FReturnReceipt;
    }
    TmsCustomMessage::Assign(Source);
}

void TmsMessage::Validate() {
    TmsCustomMessage::Validate();
    // One address in any of the three lists is enough, so a message with only Bcc recipients
    // passes.
    if (!AnyAddress(FRecipients) && !AnyAddress(FCC) && !AnyAddress(FBCC))
        throw EMessageError("At least one Recipient, CC or BCC must be entered");
}

void TmsMessage::SaveToStream(TStream& Stream) {
    TmsMessageEncoder(*this, Stream).Execute();
}

void TmsMessage::LoadFromStream(TStream& Stream) {
    Decode<TmsMessageDecoder>(Stream, *this);
}

void TmsMessage::Clear() {
    TmsCustomMessage::Clear();
    FCC.Clear();
    FBCC.Clear();
    FRecipients.Clear();
}

// The sender is replaced, but the recipient lists are appended to, so loading into a message that
// already has recipients keeps the old ones in front.
void TmsMessage::LoadHeaders(const TmsHeaders& Lines) {
    LoadSender(Lines, Sender(), Defects());
    AddAddresses(Lines, "To", FRecipients, Defects());
    AddAddresses(Lines, "Cc", FCC, Defects());
    AddAddresses(Lines, "Bcc", FBCC, Defects());
    LoadSubject(Lines, *this);
    const std::string priority = GetHeaderValue(Lines, "X-Priority");
    // Only the exact values "1" and "5" change the priority; "2", "4" or no value at all give
    // ptNormal.
    FPriority = priority == "1" ? ptHigh : priority == "5" ? ptLow : ptNormal;
    if (!GetHeaderValue(Lines, "Return-receipt-to").empty())
        FReturnReceipt = true;
    SetHeaders(Lines);
}

// ---- TmsArticle

void TmsArticle::Assign(const TPersistent& Source) {
    if (const auto* source = dynamic_cast<const TmsArticle*>(&Source))
        FNewsGroups = source->FNewsGroups;
    TmsCustomMessage::Assign(Source);
}

// The checks run in the order sender, newsgroups, subject, and the first one missing is reported.
// Unlike mail, an article may not go without a subject.
void TmsArticle::Validate() {
    TmsCustomMessage::Validate();
    if (FNewsGroups.empty())
        throw EMessageError("Newsgroup header is required");
    if (Subject().empty())
        throw EMessageError("Subject header is required");
}

void TmsArticle::SaveToStream(TStream& Stream) {
    TmsArticleEncoder(*this, Stream).Execute();
}

void TmsArticle::LoadFromStream(TStream& Stream) {
    Decode<TmsArticleDecoder>(Stream, *this);
}

void TmsArticle::Clear() {
    FNewsGroups.clear();
    TmsCustomMessage::Clear();
}

void TmsArticle::LoadHeaders(const TmsHeaders& Lines) {
    LoadSender(Lines, Sender(), Defects());
    // These three are overwritten even when the value is empty, whereas LoadSubject keeps the old
    // subject in that case.
    Path = GetHeaderValue(Lines, "PATH");
    FNewsGroups = GetHeaderValue(Lines, "NEWSGROUPS");
    MessageID = GetHeaderValue(Lines, "MESSAGE-ID");
    LoadSubject(Lines, *this);
    SetHeaders(Lines);
}

} // namespace tarvo
