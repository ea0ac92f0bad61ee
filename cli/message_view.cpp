/*
 * Renders one message in two forms: MessageJson for programs and MessageSummary as labelled lines
 * for people. Both take attachment sizes from Saved when it is filled and from the attachment
 * streams otherwise, and both accept a null Opened, which leaves out the encryption and signature
 * details. The JSON side leans on TJsonWriter for escaping, while the summary passes text taken
 * from the message through MakePrintable or Printable before it adds the line's newline.
 */
#include "message_view.h"

#include "console.h"
#include "json.h"
#include "sha256.h"

namespace tarvo::cli {

namespace {

// A value outside the three cases reads as normal.
std::string_view PriorityName(TmsPriority Priority) {
    switch (Priority) {
    case ptLow:
        return "low";
    case ptNormal:
        return "normal";
    case ptHigh:
        return "high";
    }
    return "normal";
}

std::string EncodingName(TmsAttEncoding Encoding) {
    return LowerCase(EncodingNames[Encoding]);
}

// The size of attachment Index: from Saved when its bytes went to a file, else from its stream.
int64_t SizeOf(const TmsAttList& List, int Index, std::span<const TAttachmentFigures> Saved) {
    // A non-empty Saved must have an entry for each attachment, in list order: the index is not
    // checked against its size.
    return Saved.empty() ? static_cast<int64_t>(List.Items(Index).Stream().Bytes().size())
                         : Saved[static_cast<std::size_t>(Index)].Size;
}

// Writes a bare object, so it serves both as an array element and as the value after a key, as for
// the sender.
void WriteAddress(TJsonWriter& Json, const TmsMailAddress& Address) {
    Json.BeginObject();
    Json.Member("name", Address.Name());
    Json.Member("address", Address.Address());
    Json.EndObject();
}

void WriteAddresses(TJsonWriter& Json, std::string_view Name, const TmsAddressList& List) {
    Json.Key(Name);
    Json.BeginArray();
    for (int i = 0; i < List.Count(); ++i)
        WriteAddress(Json, List.Items(i));
    Json.EndArray();
}

void WriteAttachments(TJsonWriter& Json, const TmsAttList& List,
                      std::span<const TAttachmentFigures> Saved) {
    Json.Key("attachments");
    Json.BeginArray();
    for (int i = 0; i < List.Count(); ++i) {
        const TmsAttItem& item = List.Items(i);
        Json.BeginObject();
        Json.Member("file_name", item.FileName());
        Json.Member("content_type", item.ContentType());
        Json.Member("encoding", EncodingName(item.Encoding()));
        Json.Key("size");
        Json.Number(SizeOf(List, i, Saved));
        // With Saved filled, the digest computed earlier is reused and the stream is not touched;
        // otherwise the stream's bytes are hashed here.
        Json.Member("sha256", Saved.empty() ? Sha256Hex(item.Stream().Bytes())
                                            : Saved[static_cast<std::size_t>(i)].Sha256);
        Json.EndObject();
    }
    Json.EndArray();
}

// Without defects this still writes the key with an empty array, whereas the summary drops its
// line.
void WriteDefects(TJsonWriter& Json, const std::vector<TmsDefect>& Defects) {
    Json.Key("defects");
    Json.BeginArray();
    for (const TmsDefect& defect : Defects) {
        Json.BeginObject();
        Json.Member("kind", defect.Kind);
        Json.Member("detail", defect.Detail);
        Json.EndObject();
    }
    Json.EndArray();
}

std::string Shown(const TmsMailAddress& Address) {
    if (Address.Name().empty())
        return "<" + Address.Address() + ">";
    return Address.Name() + " <" + Address.Address() + ">";
}

// An empty list gives an empty text, and that is what makes the summary leave out its Cc or Bcc
// line.
std::string Shown(const TmsAddressList& List) {
    std::string text;
    for (int i = 0; i < List.Count(); ++i)
        text += (i == 0 ? "" : ", ") + Shown(List.Items(i));
    return text;
}

// Writes two members into the object the caller has open. For an encrypted message without
// signatures the array is empty but present.
void WriteSecurity(TJsonWriter& Json, const TOpenedMessage& Opened) {
    Json.Key("encrypted");
    Json.Bool(Opened.Decrypted);
    Json.Key("signatures");
    Json.BeginArray();
    for (const TVerification& signature : Opened.Signatures) {
        Json.BeginObject();
        Json.Member("status", SignatureStatusName(signature.Status));
        Json.Member("signer", signature.Signer);
        Json.Member("fingerprint", signature.Fingerprint);
        Json.EndObject();
    }
    Json.EndArray();
}

} // namespace

// These words go into both the JSON and the summary, so changing one changes what readers of
// either see.
std::string_view SignatureStatusName(TSignatureStatus Status) {
    switch (Status) {
    case TSignatureStatus::Good:
        return "good";
    case TSignatureStatus::Bad:
        return "bad";
    case TSignatureStatus::UnknownKey:
        return "unknown-key";
    case TSignatureStatus::Expired:
        return "expired";
    // Leaves the switch for the shared return below, which also covers a value outside the
    // enumerators.
    case TSignatureStatus::Error:
        break;
    }
    return "error";
}

// The result is one object followed by a newline. Most members are written even when empty, but
// "encrypted" and "signatures" appear only when Opened is given and Secured is set, so a reader
// must allow for their absence.
std::string MessageJson(const TmsMessage& Message, std::span<const TAttachmentFigures> Saved,
                        const TOpenedMessage* Opened) {
    // The writer keeps a reference to this string, so it must be declared first and outlive the
    // writer.
    std::string out;
    TJsonWriter json(out);
    json.BeginObject();
    json.Key("sender");
    WriteAddress(json, Message.Sender());
    WriteAddresses(json, "recipients", Message.Recipients());
    WriteAddresses(json, "cc", Message.CC());
    WriteAddresses(json, "bcc", Message.BCC());
    json.Member("subject", Message.Subject());
    json.Member("priority", PriorityName(Message.Priority()));
    json.Key("return_receipt");
    json.Bool(Message.ReturnReceipt());
    json.Member("content_type", Message.ContentType());
    // What the message declared; a MIME text that names no charset is US-ASCII (RFC 2045 5.2).
    json.Member("charset",
                Message.DeclaredCharSet().empty() ? "us-ascii" : Message.DeclaredCharSet());
    json.Member("encoding", Message.Encoding() == meUU ? "uu" : "mime");
    json.StringArray("headers", Message.Headers().Lines());
    json.StringArray("body", Message.Body().Lines());
    WriteAttachments(json, Message.Attachments(), Saved);
    WriteDefects(json, Message.Defects());
    if (Opened && Opened->Secured)
        WriteSecurity(json, *Opened);
    json.EndObject();
    return out + "\n";
}

// SavedAs holds the names the attachments were saved under, by attachment index. It may be shorter
// than the list or empty, and entries past its end simply get no "saved as" part.
std::string MessageSummary(const TmsMessage& Message, const std::vector<std::string>& SavedAs,
                           std::span<const TAttachmentFigures> Saved,
                           const TOpenedMessage* Opened) {
    std::string text;
    // Skips the whole line, label included, when the value is empty; the optional fields below
    // rely on this.
    const auto line = [&text](std::string_view Label, const std::string& Value) {
        if (Value.empty())
            return;
        // Made printable where it stands: a value of any size is not copied twice on its way.
        text += Label;
        // Marks where the value starts, so that MakePrintable works on the value alone and not on
        // the label; the newline is added after it.
        const std::size_t from = text.size();
        text += Value;
        MakePrintable(text, from);
        text += '\n';
    };
    line("From:        ", Shown(Message.Sender()));
    line("To:          ", Shown(Message.Recipients()));
    line("Cc:          ", Shown(Message.CC()));
    line("Bcc:         ", Shown(Message.BCC()));
    line("Subject:     ", Message.Subject());
    line("Priority:    ", std::string(PriorityName(Message.Priority())));
    // For a UU message the content type is not shown; a fixed description takes its place.
    line("Type:        ", Message.Encoding() == meUU ? std::string("plain text with UU files")
                                                     : Message.ContentType());
    const int bodyLines = Message.Body().Count();
    line("Body:        ", std::to_string(bodyLines) + (bodyLines == 1 ? " line" : " lines"));
    const TmsAttList& files = Message.Attachments();
    // The count is printed even when it is 0, unlike the defects line further down.
    line("Attachments: ", std::to_string(files.Count()));
    for (int i = 0; i < files.Count(); ++i) {
        const TmsAttItem& item = files.Items(i);
        std::string entry = "  " + item.FileName() + " (" + item.ContentType() + ", " +
                            std::to_string(SizeOf(files, i, Saved)) + " bytes)";
        if (static_cast<std::size_t>(i) < SavedAs.size())
            entry += " saved as " + SavedAs[static_cast<std::size_t>(i)];
        // The whole entry is made printable because the file name and type come from the message.
        // The newline is added afterwards, which keeps each attachment on its own line.
        text += Printable(entry) + "\n";
    }
    const std::vector<TmsDefect>& defects = Message.Defects();
    // No defects gives an empty value, not "0", so the line is dropped.
    line("Defects:     ", defects.empty() ? std::string() : std::to_string(defects.size()));
    for (const TmsDefect& defect : defects)
        text += Printable("  " + defect.Kind + ": " + defect.Detail) + "\n";
    // Tests Decrypted itself, where the JSON tests Secured, so a message that was only signed gets
    // no such line.
    if (Opened && Opened->Decrypted)
        line("Encrypted:   ", "yes, decrypted");
    // One line for each signature, with the signer and fingerprint left out when empty: "good from
    // Ann (AB12)" or just "unknown-key".
    if (Opened)
        for (const TVerification& signature : Opened->Signatures)
            text += Printable(
                        "Signature:   " + std::string(SignatureStatusName(signature.Status)) +
                        (signature.Signer.empty() ? "" : " from " + signature.Signer) +
                        (signature.Fingerprint.empty() ? "" : " (" + signature.Fingerprint + ")")) +
                    "\n";
    return text;
}

} // namespace tarvo::cli
