#include "app/store/outbox.h"

#include "platform/streams.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvo {

namespace {

const QString EntryFile = QStringLiteral("entry");
const QString MessageFile = QStringLiteral("message.eml");
const QString LockFile = QStringLiteral("lock");
// Folders being made or removed: hidden, so no list shows them.
const QString NewPrefix = QStringLiteral(".new-");
const QString GonePrefix = QStringLiteral(".gone-");

constexpr std::array<std::pair<TOutboxState, std::string_view>, 4> StateNames = {{
    {TOutboxState::Waiting, "waiting"},
    {TOutboxState::Sending, "sending"},
    {TOutboxState::NeedsChecking, "needs-checking"},
    {TOutboxState::Failed, "failed"},
}};

std::optional<TOutboxState> StateFromText(std::string_view Text) {
    for (const auto& [state, name] : StateNames) {
        if (name == Text)
            return state;
    }
    return std::nullopt;
}

QJsonArray TextArray(const std::vector<std::string>& Texts) {
    QJsonArray array;
    for (const std::string& text : Texts)
        array.append(QString::fromStdString(text));
    return array;
}

std::vector<std::string> Texts(const QJsonValue& Value) {
    std::vector<std::string> texts;
    for (const QJsonValue& item : Value.toArray())
        texts.push_back(item.toString().toStdString());
    return texts;
}

QString TimeText(const QDateTime& Time) {
    return Time.isValid() ? Time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime TimeFrom(const QJsonValue& Value) {
    return QDateTime::fromString(Value.toString(), Qt::ISODateWithMs);
}

std::string EntryText(const TOutboxEntry& Entry) {
    const QJsonObject object{
        {QStringLiteral("version"), 1},
        {QStringLiteral("account"), QString::fromStdString(Entry.Account)},
        {QStringLiteral("connection"), TextArray(Entry.Connection)},
        {QStringLiteral("sender"), QString::fromStdString(Entry.Sender)},
        {QStringLiteral("recipients"), TextArray(Entry.Recipients)},
        {QStringLiteral("delivered"), TextArray(Entry.Delivered)},
        {QStringLiteral("subject"), QString::fromStdString(Entry.Subject)},
        {QStringLiteral("state"), QString::fromStdString(StateText(Entry.State))},
        {QStringLiteral("tries"), Entry.Tries},
        {QStringLiteral("lastError"), QString::fromStdString(Entry.LastError)},
        {QStringLiteral("queued"), TimeText(Entry.Queued)},
        {QStringLiteral("nextTry"), TimeText(Entry.NextTry)},
        {QStringLiteral("dateAtSending"), Entry.DateAtSending},
    };
    return QJsonDocument(object).toJson().toStdString();
}

// EOutboxEntryError for anything but an entry this program wrote.
TOutboxEntry EntryFrom(const std::string& Id, const QByteArray& Text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Text, &error);
    if (document.isNull())
        throw EOutboxEntryError("the entry " + Id + " is damaged (" +
                                error.errorString().toStdString() + ")");
    const QJsonObject object = document.object();
    const std::optional<TOutboxState> state =
        StateFromText(object.value(QLatin1String("state")).toString().toStdString());
    TOutboxEntry entry;
    entry.Id = Id;
    entry.Recipients = Texts(object.value(QLatin1String("recipients")));
    entry.Queued = TimeFrom(object.value(QLatin1String("queued")));
    if (object.value(QLatin1String("version")).toInt() != 1 || !state || entry.Recipients.empty() ||
        !entry.Queued.isValid())
        throw EOutboxEntryError("the entry " + Id + " is damaged (a field is missing or wrong)");
    entry.State = *state;
    entry.Account = object.value(QLatin1String("account")).toString().toStdString();
    entry.Connection = Texts(object.value(QLatin1String("connection")));
    entry.Sender = object.value(QLatin1String("sender")).toString().toStdString();
    entry.Delivered = Texts(object.value(QLatin1String("delivered")));
    entry.Subject = object.value(QLatin1String("subject")).toString().toStdString();
    entry.Tries = object.value(QLatin1String("tries")).toInt();
    entry.LastError = object.value(QLatin1String("lastError")).toString().toStdString();
    entry.NextTry = TimeFrom(object.value(QLatin1String("nextTry")));
    entry.DateAtSending = object.value(QLatin1String("dateAtSending")).toBool();
    return entry;
}

QByteArray ReadEntryFile(const QString& Path, const std::string& Id) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        throw EOutboxEntryError("the entry " + Id +
                                " cannot be read: " + file.errorString().toStdString());
    return file.readAll();
}

void WriteDurably(const QString& Path, std::string_view Bytes) {
    WriteWholeFile(Path.toStdString(), Bytes, TWholeFileSync::Durable);
}

// A rename in the folder reaches the disk.
void SyncFolder(const QString& Folder) {
    const int descriptor = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Sorts by time, then stays unique: "20250701-090503-3fa9".
QString NewId() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-")) +
           QString::number(QRandomGenerator::global()->bounded(0x10000), 16)
               .rightJustified(4, QLatin1Char('0'));
}

// An id names one folder of the outbox, never a path beyond it.
bool IsId(const std::string& Id) {
    return !Id.empty() && Id.front() != '.' && std::all_of(Id.begin(), Id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
    });
}

} // namespace

std::string StateText(TOutboxState State) {
    for (const auto& [state, name] : StateNames) {
        if (state == State)
            return std::string(name);
    }
    return {};
}

TOutboxLock::~TOutboxLock() {
    if (FDescriptor >= 0)
        ::close(FDescriptor); // the lock goes with the descriptor
}

QString OutboxFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/tarvo/outbox");
    QDir().mkpath(folder);
    return folder;
}

TOutbox::TOutbox(QString Folder) : FFolder(Folder.isEmpty() ? OutboxFolder() : std::move(Folder)) {}

QString TOutbox::EntryFolder(const std::string& Id) const {
    if (!IsId(Id))
        throw EOutboxEntryError("no entry " + Id + " in the outbox");
    return FFolder + QLatin1Char('/') + QString::fromStdString(Id);
}

// The files go into a hidden folder, which takes the id's name once they are all on the disk.
std::string TOutbox::Add(TOutboxEntry Entry, std::string_view Message) const {
    QDir().mkpath(FFolder);
    const QString id = NewId();
    const QString made = FFolder + QLatin1Char('/') + NewPrefix + id;
    const QString target = FFolder + QLatin1Char('/') + id;
    if (!QDir().mkdir(made))
        throw EFCreateError(target.toStdString());
    Entry.Id = id.toStdString();
    try {
        WriteDurably(made + QLatin1Char('/') + MessageFile, Message);
        WriteDurably(made + QLatin1Char('/') + EntryFile, EntryText(Entry));
        if (::rename(QFile::encodeName(made).constData(),
                     QFile::encodeName(EntryFolder(Entry.Id)).constData()) != 0)
            throw EFCreateError(target.toStdString());
    } catch (...) {
        QDir(made).removeRecursively();
        throw;
    }
    SyncFolder(FFolder);
    return Entry.Id;
}

std::vector<TOutbox::TListed> TOutbox::List() const {
    std::vector<TListed> listed;
    for (const QString& name :
         QDir(FFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        TListed item{name.toStdString(), std::nullopt, {}};
        if (!IsId(item.Id))
            continue;
        try {
            item.Entry = Read(item.Id);
        } catch (const EOutboxEntryError& e) {
            item.Problem = e.Message();
        }
        listed.push_back(std::move(item));
    }
    return listed;
}

bool TOutbox::Has(const std::string& Id) const {
    return IsId(Id) && QFileInfo(EntryFolder(Id)).isDir();
}

TOutboxEntry TOutbox::Read(const std::string& Id) const {
    const QString folder = EntryFolder(Id);
    if (!Has(Id))
        throw EOutboxEntryError("no entry " + Id + " in the outbox");
    if (!QFile::exists(folder + QLatin1Char('/') + MessageFile))
        throw EOutboxEntryError("the entry " + Id + " has lost its message");
    return EntryFrom(Id, ReadEntryFile(folder + QLatin1Char('/') + EntryFile, Id));
}

std::string TOutbox::Message(const std::string& Id) const {
    return ReadEntryFile(EntryFolder(Id) + QLatin1Char('/') + MessageFile, Id).toStdString();
}

void TOutbox::Save(const TOutboxEntry& Entry) const {
    WriteDurably(EntryFolder(Entry.Id) + QLatin1Char('/') + EntryFile, EntryText(Entry));
}

void TOutbox::SaveMessage(const std::string& Id, std::string_view Message) const {
    WriteDurably(EntryFolder(Id) + QLatin1Char('/') + MessageFile, Message);
}

// The lock file is made by the first runner and stays with its entry; once the entry is gone
// (its folder renamed away) a late runner finds nothing.
std::optional<TOutboxLock> TOutbox::TryLock(const std::string& Id) const {
    const QString folder = EntryFolder(Id);
    const int descriptor =
        ::open(QFile::encodeName(folder + QLatin1Char('/') + LockFile).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return std::nullopt;
    TOutboxLock lock(descriptor);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !QFile::exists(folder))
        return std::nullopt;
    return lock;
}

void TOutbox::Remove(const std::string& Id) const {
    const QString gone = FFolder + QLatin1Char('/') + GonePrefix + QString::fromStdString(Id);
    if (::rename(QFile::encodeName(EntryFolder(Id)).constData(),
                 QFile::encodeName(gone).constData()) != 0)
        throw EOutboxEntryError("the entry " + Id +
                                " cannot be removed: " + std::string(std::strerror(errno)));
    SyncFolder(FFolder);
    QDir(gone).removeRecursively();
}

std::optional<QDateTime> NextTryAfter(int Tries, const QDateTime& First, const QDateTime& Now) {
    constexpr std::array<int, 5> Minutes = {1, 2, 5, 10, 30};
    constexpr qint64 GiveUpAfterSeconds = 5LL * 24 * 60 * 60;
    if (First.secsTo(Now) >= GiveUpAfterSeconds)
        return std::nullopt;
    const std::size_t step = static_cast<std::size_t>(std::max(Tries, 1) - 1);
    const int minutes = step < Minutes.size() ? Minutes[step] : 60;
    return Now.addSecs(60LL * minutes);
}

} // namespace tarvo
