#include "app/store/drafts.h"

#include "app/store/message_store.h"
#include "mail/message/parameters.h"
#include "platform/streams.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace tarvo {

namespace {

constexpr std::string_view BccField = "X-Tarvo-Bcc";

std::string JoinAddresses(const TmsAddressList& List) {
    std::string text;
    for (int i = 0; i < List.Count(); ++i) {
        const TmsMailAddress& item = List.Items(i);
        if (!text.empty())
            text += ", ";
        text += item.Name().empty() ? item.Address() : item.Name() + " <" + item.Address() + ">";
    }
    return text;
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
    BuildMessage(draft, Fields, Settings);
    if (draft.BCC().Count() > 0)
        draft.Headers().Add(std::string(BccField) + ": " + JoinAddresses(draft.BCC()));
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
    fields.To = JoinAddresses(draft.Recipients());
    fields.Cc = JoinAddresses(draft.CC());
    fields.Bcc = GetHeaderValue(draft.Headers(), BccField);
    fields.Subject = draft.Subject();
    fields.Priority = draft.Priority();
    fields.Body.Assign(draft.Body());
    const TmsAttList& attachments = draft.Attachments();
    fields.Attachments.clear();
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

QString AutosaveFile() {
    return DraftsFolder() + QStringLiteral("/autosave.eml");
}

} // namespace tarvo
