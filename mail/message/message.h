// The message components: one Internet message, as e-mail (TmsMessage) or as a news article
// (TmsArticle).
#pragma once

#include "mail/message/message_parts.h"
#include "platform/component.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// An attachment's file name without its directory, lower-cased: the form in which the special
// names ("_htmbody.htm", "_rtfbody.rtf", "_alt.*") that shape a message are recognised.
std::string LowerBareName(const TmsAttItem& Item);
// "_alt." followed by anything: one part of an alternative.
bool IsAlternativeName(std::string_view LowerName);

// Something the parser met in a received text and recovered from: its kind (a word such as
// "unclosed-boundary") and what or where it was.
struct TmsDefect {
    std::string Kind;
    std::string Detail;
    bool operator==(const TmsDefect&) const = default;
};

class TmsCustomMessage : public TComponent {
public:
    explicit TmsCustomMessage(TComponent* AOwner = nullptr);
    std::string ClassName() const override { return "TmsCustomMessage"; }

    TmsAttList& Attachments() { return FAttachments; }
    const TmsAttList& Attachments() const { return FAttachments; }
    // Copies Value's items (in design mode without their content) and resets the stored
    // content type to "text/plain" or "multipart/mixed".
    void SetAttachments(const TmsAttList& Value);

    // Computed from the encoding, body and attachments; the result is also kept as the stored
    // content type, which a later read of a message with body lines and no attachments gives.
    std::string ContentType() const;
    // Stores the value lower-cased; "text/plain", "text/html" and "text/rtf" also become the
    // body's type.
    void SetContentType(std::string_view Value);
    // The type of the Body's text, which its part carries in every layout: "text/plain", or the
    // "text/html" or "text/rtf" last given to SetContentType.
    const std::string& BodyType() const { return FBodyType; }

    TmsMsgEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TmsMsgEncoding Value) { FEncoding = Value; }
    TmsCharSet CharSet() const { return FCharSet; }
    void SetCharSet(TmsCharSet Value) { FCharSet = Value; }
    // The text is composed for a session that carries binary parts (BINARYMIME, RFC 3030): the
    // parts of a multipart that would go Base64 or quoted-printable go as their bytes, and 8-bit
    // text as it stands. Off by default; the SMTP client turns it on while it composes.
    bool BinaryTransport() const { return FBinaryTransport; }
    void SetBinaryTransport(bool Value) { FBinaryTransport = Value; }
    // The charset the Body's bytes are in when it is not CharSet's, as a charset parameter
    // names it ("windows-1252"); empty for CharSet's own. Header text stays in CharSet.
    const std::string& BodyCharSetName() const { return FBodyCharSetName; }
    void SetBodyCharSetName(std::string_view Value) { FBodyCharSetName = Value; }
    // The charset the received text part declared, lower-case as its charset parameter names
    // it; empty when it named none (or nothing was received). Set by the parser, whose body is
    // UTF-8 whatever this says; not stored.
    const std::string& DeclaredCharSet() const { return FDeclaredCharSet; }
    void SetDeclaredCharSet(std::string_view Value) { FDeclaredCharSet = Value; }

    TmsMailAddress& Sender() { return FSender; }
    const TmsMailAddress& Sender() const { return FSender; }

    const std::string& Subject() const { return FSubject; }
    void SetSubject(std::string_view Value) { FSubject = Value; }

    TmsHeaders& Headers() { return FHeaders; }
    const TmsHeaders& Headers() const { return FHeaders; }
    void SetHeaders(const TmsHeaders& Value) { FHeaders.Assign(Value); }

    TStringList& Body() { return FBody; }
    const TStringList& Body() const { return FBody; }
    void SetBody(const TStringList& Value) { FBody.Assign(Value); }

    // What the parse that filled the message recovered from, in the order met.
    std::vector<TmsDefect>& Defects() { return FDefects; }
    const std::vector<TmsDefect>& Defects() const { return FDefects; }

    std::string Version() const;
    void SetVersion(std::string_view /*Value*/) {} // the version is fixed

    // Copies sender, subject, encoding, character sets (the declared one too), body type,
    // headers, body, attachments (with their content), defects, content type and Tag from any
    // message component.
    void Assign(const TPersistent& Source) override;

    // Raises EMessageError when a field a sender needs is missing.
    virtual void Validate();
    // Writes the message as Internet message text, from the start of Stream. EMessageError
    // "Header field contains a line break", with nothing written, for a one-line header value
    // that holds a CR or LF.
    virtual void SaveToStream(TStream& Stream) = 0;
    // Reads Internet message text into this (empty) message.
    virtual void LoadFromStream(TStream& Stream) = 0;
    // Empties the content and resets encoding, character sets, body type and stored content type.
    virtual void Clear();
    // Takes the message's properties from received header lines.
    virtual void LoadHeaders(const TmsHeaders& Lines) = 0;

protected:
    // Restored attachments carry only their file names: read the content again, unless the
    // component sits in a form designer.
    void Loaded() override;

private:
    TmsMailAddress FSender;
    std::string FSubject;
    TmsMsgEncoding FEncoding = meMIME;
    TmsCharSet FCharSet = csUSASCII;
    bool FBinaryTransport = false;
    std::string FBodyCharSetName;
    std::string FDeclaredCharSet;
    TmsHeaders FHeaders;
    TStringList FBody;
    TmsAttList FAttachments;
    std::vector<TmsDefect> FDefects;
    mutable std::string FContentType = "text/plain"; // every read of ContentType updates it
    std::string FBodyType = "text/plain";
};

// An e-mail message with its recipients.
class TmsMessage : public TmsCustomMessage {
public:
    explicit TmsMessage(TComponent* AOwner = nullptr) : TmsCustomMessage(AOwner) {}
    std::string ClassName() const override { return "TmsMessage"; }

    TmsAddressList& Recipients() { return FRecipients; }
    const TmsAddressList& Recipients() const { return FRecipients; }
    void SetRecipients(const TmsAddressList& Value) { FRecipients.Assign(Value); }
    TmsAddressList& CC() { return FCC; }
    const TmsAddressList& CC() const { return FCC; }
    void SetCC(const TmsAddressList& Value) { FCC.Assign(Value); }
    TmsAddressList& BCC() { return FBCC; }
    const TmsAddressList& BCC() const { return FBCC; }
    void SetBCC(const TmsAddressList& Value) { FBCC.Assign(Value); }

    bool ReturnReceipt() const { return FReturnReceipt; }
    void SetReturnReceipt(bool Value) { FReturnReceipt = Value; }
    TmsPriority Priority() const { return FPriority; }
    void SetPriority(TmsPriority Value) { FPriority = Value; }

    // From another TmsMessage also the address lists, priority and receipt flag.
    void Assign(const TPersistent& Source) override;
    void Validate() override;
    void SaveToStream(TStream& Stream) override;
    void LoadFromStream(TStream& Stream) override;
    // Also empties the address lists; priority and receipt flag stay.
    void Clear() override;
    void LoadHeaders(const TmsHeaders& Lines) override;

private:
    TmsAddressList FRecipients;
    TmsAddressList FCC;
    TmsAddressList FBCC;
    bool FReturnReceipt = false;
    TmsPriority FPriority = ptNormal;
};

// A news article.
class TmsArticle : public TmsCustomMessage {
public:
    explicit TmsArticle(TComponent* AOwner = nullptr) : TmsCustomMessage(AOwner) {}
    std::string ClassName() const override { return "TmsArticle"; }

    const std::string& NewsGroups() const { return FNewsGroups; }
    void SetNewsGroups(std::string_view Value) { FNewsGroups = Value; }

    // Filled from received header lines; never copied by Assign, never emptied by Clear.
    std::string MessageID;
    std::string Path;

    // From another TmsArticle also the newsgroups.
    void Assign(const TPersistent& Source) override;
    void Validate() override;
    void SaveToStream(TStream& Stream) override;
    void LoadFromStream(TStream& Stream) override;
    // Also empties the newsgroups.
    void Clear() override;
    void LoadHeaders(const TmsHeaders& Lines) override;

private:
    std::string FNewsGroups;
};

} // namespace tarvo
