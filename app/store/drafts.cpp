#include "app/store/drafts.h"

#include "app/store/message_store.h"
#include "mail/codec/codings.h"
#include "mail/message/address_lists.h"
#include "mail/message/parameters.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

namespace tarvo {

namespace {

// Drafts written before the fields were kept as typed hold the Bcc addresses here.
constexpr std::string_view OldBccField = "X-Tarvo-Bcc";
// Each field as typed, whatever it holds, and each attachment that could not be read when the
// draft was written; these lines are the draft's own and no message sent carries them.
constexpr std::string_view TypedFieldPrefix = "X-Tarvo-Draft-";
constexpr std::string_view UnreadAttachmentField = "X-Tarvo-Draft-Attachment";
// The window's Sign and Encrypt choices: "sign", "encrypt" or both.
constexpr std::string_view SecurityField = "X-Tarvo-Draft-Security";

// Addresses as one would type them again: a name that holds a comma keeps its quotes.
std::string JoinAddresses(const TmsAddressList& List) {
    std::string text;
    for (int i = 0; i < List.Count(); ++i) {
        if (!text.empty())
            text += ", ";
        text += FormatAddress(List.Items(i));
    }
    return text;
}

// Any text as one header line of Base64 encoded words: blanks at its ends, line breaks and
// other control characters come back as they were, and no line break reaches the file.
std::string EncodedLine(std::string_view Text) {
    constexpr std::size_t ChunkBytes = 45; // 60 Base64 characters, a word within 75
    std::string line;
    while (!Text.empty()) {
        std::size_t cut = std::min(ChunkBytes, Text.size());
        // A word ends between two characters, never inside one.
        while (cut < Text.size() && cut > 1 &&
               (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80)
            --cut;
        if (!line.empty())
            line += ' ';
        line += "=?UTF-8?B?" + EncodeBase64(Text.substr(0, cut)) + "?=";
        Text.remove_prefix(cut);
    }
    return line;
}

void AddTypedField(TmsHeaders& Headers, std::string_view Name, std::string_view Text) {
    if (!Text.empty())
        Headers.Add(std::string(TypedFieldPrefix) + std::string(Name) + ": " + EncodedLine(Text));
}

// The field as typed when the draft kept it, else what the message's own lines give.
std::string TypedField(const TStringList& Headers, std::string_view Name, std::string Parsed) {
    const std::vector<std::string> kept =
        RawHeaderValues(Headers, std::string(TypedFieldPrefix) + std::string(Name));
    return kept.empty() ? Parsed : DecodeHeaderText(Trim(kept.front()));
}

// A name from a message is outside input: no folder part, no hidden or empty name.
QString SafeFileName(const std::string& Name, int Index) {
    QString name = QString::fromUtf8(ExtractFileName(Name)).trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("attachment-%1").arg(Index + 1);
    return name;
}

// A folder of its own for each reading, so two attachments of one name never meet.
QString NewAttachmentFolder(const QString& Parent) {
    const QString folder =
        Parent + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(folder);
    return folder;
}

} // namespace

std::string ComposeDraft(const TMessageFields& Fields, const TAppSettings& Settings) {
    TmsMessage draft;
    const std::vector<std::string> unread = BuildDraftMessage(draft, Fields, Settings);
    TmsHeaders& headers = draft.Headers();
    AddTypedField(headers, "To", Fields.To);
    AddTypedField(headers, "Cc", Fields.Cc);
    AddTypedField(headers, "Bcc", Fields.Bcc);
    AddTypedField(headers, "Subject", Fields.Subject);
    for (const std::string& path : unread)
        headers.Add(std::string(UnreadAttachmentField) + ": " + EncodedLine(path));
    if (Fields.Sign || Fields.Encrypt)
        headers.Add(std::string(SecurityField) + ": " + (Fields.Sign ? "sign" : "") +
                    (Fields.Sign && Fields.Encrypt ? ", " : "") +
                    (Fields.Encrypt ? "encrypt" : ""));
    TMemoryStream text;
    draft.SaveToStream(text);
    return std::string(text.Bytes());
}

QString ReadDraft(std::string_view Text, const QString& AttachmentFolder, TMessageFields& Fields) {
    TMemoryStream stream;
    stream.WriteString(Text);
    TmsMessage draft;
    draft.LoadFromStream(stream);

    TMessageFields& fields = Fields;
    const TStringList& headers = draft.Headers();
    fields.To = TypedField(headers, "To", JoinAddresses(draft.Recipients()));
    fields.Cc = TypedField(headers, "Cc", JoinAddresses(draft.CC()));
    const std::string oldBcc = GetHeaderValue(headers, OldBccField);
    fields.Bcc = TypedField(headers, "Bcc", oldBcc.empty() ? JoinAddresses(draft.BCC()) : oldBcc);
    fields.Subject = TypedField(headers, "Subject", draft.Subject());
    fields.Priority = draft.Priority();
    const std::string security = GetHeaderValue(headers, SecurityField);
    fields.Sign = security.find("sign") != std::string::npos;
    fields.Encrypt = security.find("encrypt") != std::string::npos;
    fields.Body.Assign(draft.Body());
    const TmsAttList& attachments = draft.Attachments();
    fields.Attachments.clear();
    for (const std::string& path : RawHeaderValues(headers, UnreadAttachmentField))
        fields.Attachments.push_back(DecodeHeaderText(Trim(path)));
    if (attachments.Count() == 0)
        return {};
    const QString folder = NewAttachmentFolder(AttachmentFolder);
    for (int i = 0; i < attachments.Count(); ++i) {
        const TmsAttItem& item = attachments.Items(i);
        const QString path = folder + QLatin1Char('/') + SafeFileName(item.FileName(), i);
        WriteFileAtomically(path, item.Stream().Bytes());
        fields.Attachments.push_back(path.toStdString());
    }
    return folder;
}

TDraftSummary ReadDraftSummary(std::string_view Text) {
    const std::size_t crlf = Text.find("\r\n\r\n"), lf = Text.find("\n\n");
    TStringList headers;
    headers.SetText(Text.substr(0, std::min(crlf, lf)));
    TDraftSummary summary;
    summary.Subject = TypedField(headers, "Subject", GetHeaderValue(headers, "Subject"));
    for (const char* field : {"To", "Cc", "Bcc"}) {
        summary.Recipients = TypedField(headers, field, GetHeaderValue(headers, field));
        if (!summary.Recipients.empty())
            break;
    }
    return summary;
}

QString NewAutosaveFile() {
    return DraftsFolder() + QStringLiteral("/autosave-") +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".eml");
}

QString AutosaveLockFile(const QString& Autosave) {
    return Autosave + QStringLiteral(".lock");
}

QStringList LeftBehindAutosaves(std::vector<std::unique_ptr<QLockFile>>& Locks) {
    const QDir folder(DraftsFolder());
    // "autosave.eml" is the one draft of the versions before a window had its own.
    const QFileInfoList found =
        folder.entryInfoList({QStringLiteral("autosave*.eml")}, QDir::Files, QDir::Time);
    QStringList left;
    for (const QFileInfo& file : found) {
        auto lock = std::make_unique<QLockFile>(AutosaveLockFile(file.absoluteFilePath()));
        // A lock left by a process that is gone is taken over.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        left << file.absoluteFilePath();
        Locks.push_back(std::move(lock));
    }
    return left;
}

} // namespace tarvo
