#include "app/compose/compose_window.h"

#include "app/application.h"
#include "app/compose/attachment_reminder.h"
#include "app/compose/link_attachments_box.h"
#include "app/compose/window_place.h"
#include "app/desktop_services/screen.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/progress_window.h"
#include "app/keyring/keychain_store.h"
#include "app/keyring/password_dialog.h"
#include "app/program_version.h"
#include "app/settings/settings_dialog.h"
#include "app/settings/smtp_settings.h"
#include "app/store/drafts.h"
#include "mail/core/errors.h"
#include "mail/message/address_lists.h"
#include "platform/strutils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMimeData>
#include <QShortcut>
#include <QStringListModel>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tarvo {

namespace {

const QString MakerMail = QStringLiteral("mailto:tarvo@brevik.example");
const QString MakerHomePage = QStringLiteral("https://brevik.example/");
const QString TarvoHomePage = QStringLiteral("https://brevik.example/tarvo/");

QStringList ChooseFilesToAttach(QWidget* parent) {
    // "*" rather than "*.*": here "*.*" would hide every file without a dot in its name.
    return QFileDialog::getOpenFileNames(parent, QStringLiteral("File(s) to attach"), QString(),
                                         QStringLiteral("All files (*)"));
}

QString ChooseDraftToOpen(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open draft"), folder,
                                        QStringLiteral("Messages (*.eml);;All files (*)"));
}

QString ChooseDraftFile(QWidget* parent, const QString& folder) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save draft as"), folder,
                                        QStringLiteral("Messages (*.eml)"));
}

// The desktop's keys for a standard command; a desktop without its own (the generic one has
// none for Save as and Quit) gets the common ones.
QList<QKeySequence> DesktopKeys(QKeySequence::StandardKey Key) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(Key);
    if (keys.isEmpty() && Key == QKeySequence::SaveAs)
        keys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    if (keys.isEmpty() && Key == QKeySequence::Quit)
        keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    return keys;
}

QString TimeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

// Where the attachments of an opened message are written out.
QString OpenedAttachmentsFolder() {
    return DraftsFolder() + QStringLiteral("/attachments");
}

// What the user typed, as the bytes the message holds.
std::string MessageBytes(const QString& Text) {
    return Text.toStdString();
}

// A list of addresses as the fields hold them.
QString AddressField(const std::vector<std::string>& Addresses) {
    QStringList field;
    for (const std::string& address : Addresses)
        field << QString::fromStdString(address);
    return field.join(QStringLiteral(", "));
}

QLabel* AddPanel(QStatusBar& bar, const QString& text) {
    auto* panel = new QLabel(text, &bar);
    panel->setTextFormat(Qt::PlainText);
    panel->setMinimumWidth(50);
    bar.addWidget(panel, 1);
    return panel;
}

} // namespace

TMainForm::TMainForm(std::string ConfigFileName, QWidget* Parent)
    : QMainWindow(Parent), odMain(ChooseFilesToAttach), odDraft(ChooseDraftToOpen),
      sdDraft(ChooseDraftFile), FConfigFileName(std::move(ConfigFileName)),
      FOpener(DesktopOpener()),
      FPasswords(std::make_unique<TKeychainStore>(),
                 [this](const std::string& Account, bool CanRemember) {
                     // Over the settings dialog when the test asks, else over this window.
                     QWidget* over = QApplication::activeModalWidget();
                     return AskPassword(over ? over : this, Account, CanRemember);
                 }) {
    setupUi(this);
    setWindowIcon(ProgramIcon());
    acMain.SetName("acMain");
    ReadInitialConfigText(acMain.DefaultConfig());
    SetUpFonts();
    SetUpToolBar();
    SetUpMenus();
    SetUpStatusBars();
    ConnectBody();
    SetUpSending();
    SetUpCompletion();
    SetUpDrafts();
    SetUpAttachments();
    resize(OpeningSize());
    CentreOnScreen(*this);
}

TMainForm::~TMainForm() = default;

void TMainForm::SetUpFonts() {
    setFont(WindowFont());
    for (QWidget* field : std::initializer_list<QWidget*>{eTo, eCc, eBcc, eSubject, mmoMain})
        field->setFont(FixedPitchFont());
    // However small the window, a few lines of the body stay.
    mmoMain->setMinimumHeight(QFontMetrics(mmoMain->font()).lineSpacing() * 3 +
                              2 * mmoMain->frameWidth() +
                              2 * static_cast<int>(mmoMain->document()->documentMargin()) + 2);
}

QSize TMainForm::OpeningSize() const {
    const QFontMetrics body(mmoMain->font());
    const int margins =
        2 * mmoMain->frameWidth() + 2 * static_cast<int>(mmoMain->document()->documentMargin()) + 2;
    const QSize wanted(body.horizontalAdvance(QLatin1Char('x')) * 76 + margins,
                       body.lineSpacing() * OpeningBodyLines + margins);
    // The layout gives the body whatever the window has beyond its other parts.
    const QSize rest = sizeHint() - mmoMain->sizeHint();
    return rest + wanted.expandedTo(mmoMain->minimumSizeHint());
}

void TMainForm::SetUpToolBar() {
    btnSend->setIcon(ThemeIcon(QStringLiteral("mail-send"), QStyle::SP_ArrowForward));
    btnAttach->setIcon(ThemeIcon(QStringLiteral("mail-attachment"), QStyle::SP_DirOpenIcon));
    Settings->setIcon(
        ThemeIcon(QStringLiteral("preferences-system"), QStyle::SP_FileDialogDetailedView));
    btnPriority->setIcon(ThemeIcon(QStringLiteral("mail-mark-important"), QStyle::SP_ArrowUp));
    const std::pair<QToolButton*, THandler> buttons[] = {{btnSend, &TMainForm::btnSendClick},
                                                         {btnAttach, &TMainForm::btnAttachClick},
                                                         {Settings, &TMainForm::SettingsClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, Guarded(this, handler));
    // Ctrl+Enter sends from anywhere in the window, the body included.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* send = new QShortcut(QKeySequence(Qt::CTRL | enter), this);
        connect(send, &QShortcut::activated, this, Guarded(this, &TMainForm::btnSendClick));
    }

    // Check marks rather than an exclusive group's radio dots; the handlers keep one checked.
    ppmPriority = new QMenu(this);
    ppmPriority->addActions({mnLow, mnNormal, mnHigh});
    btnPriority->setMenu(ppmPriority);
}

void TMainForm::SetUpMenus() {
    const std::pair<QAction*, THandler> items[] = {
        {mnNew, &TMainForm::mnNewClick},
        {mnOpen, &TMainForm::mnOpenClick},
        {mnSaveDraft, &TMainForm::mnSaveDraftClick},
        {mnSaveAs, &TMainForm::mnSaveAsClick},
        {mnOpenSent, &TMainForm::mnOpenSentClick},
        {Exit1, &TMainForm::Exit1Click},
        {mnSettings, &TMainForm::mnSettingsClick},
        {Content1, &TMainForm::Content1Click},
        {ContactAuthor1, &TMainForm::ContactAuthor1Click},
        {BrevikHomePage1, &TMainForm::BrevikHomePage1Click},
        {TarvoHomePage1, &TMainForm::TarvoHomePage1Click},
        {About1, &TMainForm::About1Click},
        {mnAddFiles, &TMainForm::mnAddFilesClick},
        {mnDelAllFiles, &TMainForm::mnDelAllFilesClick},
        {mnDelThisFile, &TMainForm::mnDelThisFileClick},
        {mnLow, &TMainForm::mnLowClick},
        {mnNormal, &TMainForm::mnNormalClick},
        {mnHigh, &TMainForm::mnHighClick}};
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, Guarded(this, handler));
    const std::pair<QAction*, QKeySequence::StandardKey> keys[] = {
        {mnNew, QKeySequence::New},        {mnOpen, QKeySequence::Open},
        {mnSaveDraft, QKeySequence::Save}, {mnSaveAs, QKeySequence::SaveAs},
        {Exit1, QKeySequence::Quit},       {Content1, QKeySequence::HelpContents}};
    for (const auto& [item, key] : keys)
        item->setShortcuts(DesktopKeys(key));

    ppmAttach = new QMenu(this);
    ppmAttach->addAction(mnAddFiles);
    ppmAttach->addSeparator();
    ppmAttach->addAction(mnDelAllFiles);
    ppmAttach->addAction(mnDelThisFile);
    connect(ppmAttach, &QMenu::aboutToShow, this, Guarded(this, &TMainForm::ppmAttachPopup));
    cbAttach->setEditable(false);
    cbAttach->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbAttach, &QComboBox::customContextMenuRequested, this,
            [this](const QPoint& at) { ppmAttach->popup(cbAttach->mapToGlobal(at)); });
}

void TMainForm::SetUpStatusBars() {
    FLinePanel = AddPanel(*sbStatus, QStringLiteral("Line: 0"));
    FAttachPanel = new QLabel(sbStatus);
    FAttachPanel->setTextFormat(Qt::PlainText);
    sbStatus->addPermanentWidget(FAttachPanel);
    FBottomPanel = AddPanel(
        *sbMain,
        QStringLiteral("Tarvo %1 - one e-mail, sent over SMTP").arg(QLatin1String(ProgramVersion)));
}

void TMainForm::ConnectBody() {
    mmoMain->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(mmoMain, &QPlainTextEdit::textChanged, this, Guarded(this, &TMainForm::mmoMainChange));
    mmoMain->OnClick = [this] { mmoMainClick(); };
    mmoMain->OnKeyUp = [this] { mmoMainKeyUp(); };
    mmoMain->OnMouseDown = [this] { mmoMainMouseDown(); };
}

QString TMainForm::LineIndicatorText() const {
    return FLinePanel->text();
}
QString TMainForm::BottomBarText() const {
    return FBottomPanel->text();
}

// ---- Fields from the command line

void TMainForm::FillFields(const TComposeRequest& Request) {
    const TmsMailto& link = Request.Link;
    const std::pair<QLineEdit*, const std::vector<std::string>*> lists[] = {
        {eTo, &link.To}, {eCc, &link.Cc}, {eBcc, &link.Bcc}};
    for (const auto& [field, addresses] : lists) {
        if (!addresses->empty())
            field->setText(AddressField(*addresses));
    }
    if (!link.Subject.empty())
        eSubject->setText(QString::fromStdString(link.Subject));
    if (!link.Body.empty())
        mmoMain->setPlainText(QString::fromStdString(link.Body));
    AttachFiles(Request.Files);
    QStringList proposed;
    for (const std::string& file : link.Attachments)
        proposed << QFileInfo(QString::fromStdString(file)).absoluteFilePath();
    if (!proposed.isEmpty() && ConfirmLinkAttachments(this, proposed))
        AttachFiles(proposed);
}

// ---- Settings

void TMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (FShown)
        return;
    FShown = true;
    // Reported here rather than left to the top-level handler: the window must still open.
    ReportErrors([this] { FormShow(); });
}

void TMainForm::FormShow() {
    FAppDir = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
    acMain.SetFileName(FConfigFileName);
    const bool firstStart = !acMain.ConfigFileExists();
    if (firstStart)
        acMain.WriteDefaultConfig();

    // A file that cannot be read is reported and then left alone: never overwritten with the
    // defaults the window goes on with.
    FSettings = DefaultAppSettings();
    FSettingsReadable = false;
    FSettings = ReadAppSettings(FConfigFileName);
    FSettingsReadable = true;
    mmoMain->setTabChangesFocus(FSettings.AllowTabs != 1);
    if (const std::optional<QRect> place = ReadWindowPlace(FConfigFileName))
        RestoreWindowPlace(*this, *place);
    // The questions wait for the event loop: a stop signal must be able to end it.
    QTimer::singleShot(0, this, Guarded([this, firstStart] {
                           if (firstStart && OnFirstStart)
                               OnFirstStart(*this);
                           OfferRecovery();
                       }));
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    bool close = false;
    ReportErrors([this, &close] { close = FormCloseQuery(); });
    if (!close) {
        Event->ignore();
        return;
    }
    // A settings file that cannot be written is reported, and the program still ends.
    ReportErrors([this] { FormClose(); });
    Event->accept();
}

bool TMainForm::FormCloseQuery() {
    // Kept first, so the message outlives a kill while the question is up.
    if (FModified)
        WriteAutosave();
    if (!KeepOrDiscardChanges())
        return false;
    DropAutosave();
    // A draft saved now holds its attachments' bytes; the files it was opened from can go.
    DropReadingFolders({});
    return true;
}

void TMainForm::FormClose() {
    WriteSettings();
    WriteWindowPlace();
}

void TMainForm::WriteSettings() {
    if (FSettingsReadable)
        SaveAppSettings(FConfigFileName, FSettings);
}

void TMainForm::WriteWindowPlace() {
    if (FSettingsReadable)
        SaveWindowPlace(FConfigFileName, normalGeometry());
}

std::optional<std::string> TMainForm::LoginPassword(const TAppSettings& Server) {
    if (Server.UserName.empty())
        return std::string();
    return FPasswords.Password(PasswordAccount(Server));
}

void TMainForm::mnSettingsClick() {
    TSettingsForm dialog(*this);
    dialog.exec();
}

// ---- Layout

void TMainForm::UpdateLine() {
    const int line = mmoMain->LineFromChar(mmoMain->textCursor().selectionStart()) + 1;
    FLinePanel->setText(QStringLiteral("Line: ") + QString::number(line));
}

// ---- The send command

void TMainForm::SetUpSending() {
    msgMain.SetName("msgMain");
    smtpMain.SetName("smtpMain");
    smtpMain.SetMailMessage(&msgMain);
    const auto bind = [this](void (TMainForm::*handler)(TComponent*)) {
        return [this, handler](TComponent* sender) { (this->*handler)(sender); };
    };
    smtpMain.OnConnecting = bind(&TMainForm::smtpMainConnecting);
    smtpMain.OnConnected = bind(&TMainForm::smtpMainConnected);
    smtpMain.OnPreparing = bind(&TMainForm::smtpMainPreparing);
    smtpMain.OnSending = bind(&TMainForm::smtpMainSending);
    smtpMain.OnDataSent = bind(&TMainForm::smtpMainDataSent);
    smtpMain.OnSent = bind(&TMainForm::smtpMainSent);
    smtpMain.OnDisconnected = bind(&TMainForm::smtpMainDisconnected);
    smtpMain.OnTransferProgress = [this](TComponent* sender, int perc, int64_t bytes, int lines) {
        smtpMainTransferProgress(sender, perc, bytes, lines);
    };
}

void TMainForm::SetIndicatorForm(TIndicatorForm* Form) {
    FIndicatorForm = Form;
    if (FIndicatorForm)
        FIndicatorForm->OnCancel = [this] { smtpMain.Cancel(); };
}

void TMainForm::btnSendClick() {
    if (!FieldsReadyToSend())
        return;
    // An attachment that can no longer be read stops the send here, before anything shows.
    const TAppSettings settings = AppSettings();
    TMessageFields fields;
    GatherMessageFields(fields);
    try {
        BuildMessage(msgMain, fields, settings);
    } catch (const EInvalidAddress& e) {
        // Shown here rather than by the top-level handler, so the focus lands after the box.
        ShowApplicationError(e);
        SelectInvalidAddress(e);
        return;
    }
    AddOriginHeaders(msgMain, QDateTime::currentDateTime());
    ApplySmtpSettings(smtpMain, settings);
    const std::optional<std::string> password = LoginPassword(settings);
    if (!password)
        return;
    smtpMain.SetPassword(*password);
    StartProgress();
    RunSend();
}

bool TMainForm::FieldsReadyToSend() {
    if (Trim(MessageBytes(eTo->text())).empty()) {
        ErrorBox(this, QStringLiteral("\"To:\" field cannot empty !!"));
        eTo->setFocus();
        return false;
    }
    if (Trim(MessageBytes(eSubject->text())).empty() &&
        !ConfirmBox(this, QStringLiteral("Are you sure to leave \"Subject:\" field empty ?"))) {
        eSubject->setFocus();
        return false;
    }
    if (mmoMain->document()->isEmpty() &&
        !ConfirmBox(this, QStringLiteral("Are you sure to leave body message field empty ?"))) {
        mmoMain->setFocus();
        return false;
    }
    if (cbAttach->count() == 0 && MentionsAttachment(mmoMain->toPlainText()) &&
        !ConfirmBox(this, QStringLiteral("The message speaks of an attachment, but none is "
                                         "attached.\nSend anyway?"))) {
        btnAttach->setFocus();
        return false;
    }
    return true;
}

void TMainForm::GatherMessageFields(TMessageFields& Fields) const {
    Fields.To = MessageBytes(eTo->text());
    Fields.Cc = MessageBytes(eCc->text());
    Fields.Bcc = MessageBytes(eBcc->text());
    Fields.Subject = MessageBytes(eSubject->text());
    for (const QString& path : cbAttach->Paths())
        Fields.Attachments.push_back(MessageBytes(path));
    // With no item checked the message keeps the priority it has.
    Fields.Priority = mnLow->isChecked()      ? ptLow
                      : mnNormal->isChecked() ? ptNormal
                      : mnHigh->isChecked()   ? ptHigh
                                              : msgMain.Priority();
    for (const QString& line : mmoMain->TypedLines())
        Fields.Body.Add(MessageBytes(line));
}

void TMainForm::StartProgress() {
    FIndicatorForm->lblAction->clear();
    FIndicatorForm->SetGauge(0);
    FIndicatorForm->show();
    FIndicatorForm->repaint();
    // Disabling the window disables its menu too, so no second send can start inside this one.
    setEnabled(false);
}

void TMainForm::RunSend() {
    try {
        smtpMain.Send();
    } catch (...) {
        const TmsErrorKind kind = ErrorKind(std::current_exception());
        if (kind == ekCanceled) {
            // No parent: this window is disabled, and a box it owned would be too.
            if (!FShuttingDown)
                InformationBox(nullptr, QStringLiteral("Process canceled by user."));
            EndProgress();
            return;
        }
        // A refused login is asked for again at the next send.
        if (kind == ekRefused && smtpMain.Stage() == ssAuth)
            FPasswords.Forget(PasswordAccount(AppSettings()));
        // Any other error goes on to the top-level error box, once the window is back.
        EndProgress();
        throw;
    }
    EndProgress();
    // Only a send that went through gets here.
    RememberAddresses();
    // Sent: a session that then ended badly is worth a word, not an error.
    if (!smtpMain.Warning().empty())
        InformationBox(this, QString::fromStdString(ErrorBoxText(smtpMain.Warning())));
    SendDone();
}

void TMainForm::CancelForShutdown() {
    FShuttingDown = true;
    smtpMain.Cancel();
    // No one to ask: the message is kept for the next start to offer.
    if (FModified)
        WriteAutosave();
}

void TMainForm::EndProgress() {
    FIndicatorForm->hide();
    raise();
    activateWindow();
    setEnabled(true);
}

void TMainForm::SetUpCompletion() {
    FAddressEntries = new QStringListModel(FAddressBook.Load(), this);
    for (QLineEdit* field : {eTo, eCc, eBcc})
        new TAddressCompleter(field, FAddressEntries);
}

void TMainForm::SelectInvalidAddress(const EInvalidAddress& Error) {
    const std::pair<const char*, QLineEdit*> fields[] = {{"To", eTo}, {"Cc", eCc}, {"Bcc", eBcc}};
    for (const auto& [name, field] : fields)
        if (Error.Field == name)
            SelectInvalidPiece(*field, Error);
}

void TMainForm::RememberAddresses() {
    FAddressBook.Remember(msgMain);
    FAddressEntries->setStringList(FAddressBook.Load());
}

void TMainForm::ShowAction(const QString& Text) {
    FIndicatorForm->lblAction->setText(Text);
}

void TMainForm::smtpMainConnecting(TComponent* /*Sender*/) {
    ShowAction(QStringLiteral("Connecting to ") + QString::fromStdString(FSettings.SmtpHost));
}

void TMainForm::smtpMainConnected(TComponent* /*Sender*/) {
    ShowAction(QStringLiteral("Connected to ") + QString::fromStdString(FSettings.SmtpHost));
}

void TMainForm::smtpMainPreparing(TComponent* /*Sender*/) {
    ShowAction(QStringLiteral("Preparing message(s) to send, this may take several minutes"));
}

void TMainForm::smtpMainSending(TComponent* /*Sender*/) {
    ShowAction(QStringLiteral("Sending message(s)"));
}

void TMainForm::smtpMainTransferProgress(TComponent* /*Sender*/, int Perc, int64_t /*ByteCount*/,
                                         int /*LineCount*/) {
    if (Perc != -1)
        FIndicatorForm->SetGauge(Perc);
}

void TMainForm::smtpMainDataSent(TComponent* /*Sender*/) {
    ShowAction(QStringLiteral("Waiting for the server to accept the message\u2026"));
}

void TMainForm::smtpMainSent(TComponent* /*Sender*/) {
    ShowAction(QStringLiteral("All message(s) sent"));
}

// The window is enabled again only once Send has returned.
void TMainForm::smtpMainDisconnected(TComponent* /*Sender*/) {
    FIndicatorForm->hide();
}

// ---- Attachment list

void TMainForm::btnAttachClick() {
    AttachFiles(odMain(this));
}

void TMainForm::AttachFiles(const QStringList& Files) {
    if (Files.isEmpty())
        return;
    for (const QString& file : Files)
        cbAttach->addItem(QFileInfo(file).absoluteFilePath());
    cbAttach->setCurrentIndex(0);
    AttachmentsChanged();
}

void TMainForm::SetUpAttachments() {
    cbAttach->OnDelete = [this] { ReportErrors([this] { mnDelThisFileClick(); }); };
    setAcceptDrops(true);
    // The fields and the body would take a dropped file's path as text.
    for (QWidget* target :
         std::initializer_list<QWidget*>{eTo, eCc, eBcc, eSubject, cbAttach, mmoMain->viewport()})
        target->installEventFilter(this);
    installEventFilter(this);
}

void TMainForm::AttachmentsChanged() {
    FAttachPanel->setText(cbAttach->TotalText());
    MarkModified();
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(Watched, Event);
    auto* drop = static_cast<QDropEvent*>(Event);
    const QStringList files = LocalFiles(drop->mimeData()->urls());
    if (files.isEmpty())
        return QMainWindow::eventFilter(Watched, Event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        ReportErrors([this, &files] { AttachFiles(files); });
    return true;
}

void TMainForm::mnDelAllFilesClick() {
    cbAttach->clear();
    AttachmentsChanged();
}

void TMainForm::mnDelThisFileClick() {
    cbAttach->removeItem(cbAttach->currentIndex());
    cbAttach->setCurrentIndex(cbAttach->count() > 0 ? 0 : -1);
    AttachmentsChanged();
}

void TMainForm::ppmAttachPopup() {
    const bool listed = cbAttach->count() > 0;
    mnAddFiles->setEnabled(true);
    mnDelAllFiles->setEnabled(listed);
    mnDelThisFile->setEnabled(listed);
}

// ---- Priority

void TMainForm::CheckPriority(QAction* Item) {
    for (QAction* item : {mnLow, mnNormal, mnHigh})
        item->setChecked(item == Item);
    MarkModified();
}

void TMainForm::mnLowClick() {
    CheckPriority(mnLow);
}
void TMainForm::mnNormalClick() {
    CheckPriority(mnNormal);
}
void TMainForm::mnHighClick() {
    CheckPriority(mnHigh);
}

// ---- Drafts and sent copies

void TMainForm::SetUpDrafts() {
    for (QLineEdit* field : {eTo, eCc, eBcc, eSubject})
        connect(field, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    connect(mmoMain, &QPlainTextEdit::textChanged, this, [this] { MarkModified(); });
    FAutosave = new QTimer(this);
    FAutosave->setInterval(30000);
    connect(FAutosave, &QTimer::timeout, this, Guarded(this, &TMainForm::AutosaveTimer));
    // A lock left by a process that is gone is taken over.
    FAutosaveLock = std::make_unique<QLockFile>(AutosaveFile() + QStringLiteral(".lock"));
    FAutosaveLock->setStaleLockTime(0);
    if (FAutosaveLock->tryLock(0))
        FAutosave->start();
    else
        FAutosaveLock.reset();
}

void TMainForm::MarkModified() {
    FModified = true;
    FAutosaveDue = true;
}

std::string TMainForm::DraftText() const {
    TMessageFields fields;
    GatherMessageFields(fields);
    return ComposeDraft(fields, AppSettings());
}

void TMainForm::OpenDraft(const QString& Path) {
    TMessageFields fields;
    const QString folder = ReadDraft(ReadWholeFile(Path), OpenedAttachmentsFolder(), fields);
    if (!folder.isEmpty())
        FReadingFolders << folder;
    ShowFields(fields);
}

void TMainForm::DropReadingFolders(const std::vector<std::string>& Kept) {
    QStringList kept;
    for (const QString& folder : std::as_const(FReadingFolders)) {
        const QString inside = folder + QLatin1Char('/');
        const bool attached = std::any_of(Kept.begin(), Kept.end(), [&](const std::string& Path) {
            return QString::fromStdString(Path).startsWith(inside);
        });
        if (attached)
            kept << folder;
        else
            QDir(folder).removeRecursively();
    }
    FReadingFolders = kept;
}

void TMainForm::ShowFields(const TMessageFields& Fields) {
    DropReadingFolders(Fields.Attachments);
    eTo->setText(QString::fromStdString(Fields.To));
    eCc->setText(QString::fromStdString(Fields.Cc));
    eBcc->setText(QString::fromStdString(Fields.Bcc));
    eSubject->setText(QString::fromStdString(Fields.Subject));
    QStringList lines;
    for (const std::string_view line : Fields.Body)
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // A last empty line needs a line break after it to be a line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines << QString();
    mmoMain->setPlainText(lines.join(QLatin1Char('\n')));
    SetAttachments(Fields.Attachments);
    CheckPriority(Fields.Priority == ptLow ? mnLow : Fields.Priority == ptHigh ? mnHigh : mnNormal);
    FModified = false;
    FAutosaveDue = false;
}

void TMainForm::SetAttachments(const std::vector<std::string>& Paths) {
    cbAttach->clear();
    for (const std::string& path : Paths)
        cbAttach->addItem(QString::fromStdString(path));
    cbAttach->setCurrentIndex(cbAttach->count() > 0 ? 0 : -1);
    FAttachPanel->setText(cbAttach->TotalText());
}

bool TMainForm::KeepOrDiscardChanges() {
    if (!FModified)
        return true;
    switch (AskToKeepChanges(
        this, QStringLiteral("The message has changes that were neither sent nor saved.\n"
                             "Save it as a draft?"))) {
    case kaSaveDraft:
        mnSaveDraftClick();
        return true;
    case kaDiscard:
        DropAutosave();
        return true;
    case kaCancel:
        break;
    }
    return false;
}

void TMainForm::WriteDraft(const QString& Path) {
    WriteFileAtomically(Path, DraftText());
    FDraftFile = Path;
    FModified = false;
    DropAutosave();
    ShowStatus(QStringLiteral("Draft saved at %1").arg(TimeOfDay()));
}

void TMainForm::mnSaveDraftClick() {
    WriteDraft(FDraftFile.isEmpty() ? NewMessageFileName(DraftsFolder()) : FDraftFile);
}

void TMainForm::mnSaveAsClick() {
    QString path = sdDraft(this, DraftsFolder());
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".eml");
    WriteDraft(path);
}

void TMainForm::mnNewClick() {
    if (!KeepOrDiscardChanges())
        return;
    ShowFields(TMessageFields());
    FDraftFile.clear();
    DropAutosave();
    sbMain->clearMessage();
    eTo->setFocus();
}

void TMainForm::mnOpenClick() {
    if (!KeepOrDiscardChanges())
        return;
    const QString path = odDraft(this, DraftsFolder());
    if (path.isEmpty())
        return;
    OpenDraft(path);
    FDraftFile = path;
    DropAutosave();
}

void TMainForm::mnOpenSentClick() {
    FOpener(QUrl::fromLocalFile(SentFolder()));
}

void TMainForm::AutosaveTimer() {
    if (FModified && FAutosaveDue)
        WriteAutosave();
}

bool TMainForm::KeepsAutosave() const {
    return FAutosaveLock != nullptr;
}

// Never a box: it runs by itself, and a file that cannot be read now is the send's to report.
void TMainForm::WriteAutosave() {
    if (!KeepsAutosave())
        return;
    try {
        WriteFileAtomically(AutosaveFile(), DraftText());
        FAutosaveDue = false;
    } catch (const std::exception& error) {
        ShowStatus(QStringLiteral("The draft could not be kept: ") +
                   QString::fromUtf8(error.what()));
    }
}

void TMainForm::DropAutosave() {
    if (KeepsAutosave())
        QFile::remove(AutosaveFile());
    FAutosaveDue = false;
}

void TMainForm::OfferRecovery() {
    const QString kept = AutosaveFile();
    if (!KeepsAutosave() || !QFileInfo::exists(kept))
        return;
    if (ConfirmBox(this, QStringLiteral("Tarvo ended last time before the message you were "
                                        "writing was sent or saved.\nOpen it again?"))) {
        OpenDraft(kept);
        MarkModified();
        return;
    }
    // Kept among the drafts rather than lost.
    QFile::rename(kept, NewMessageFileName(DraftsFolder()));
}

void TMainForm::SendDone() {
    const int recipients = smtpMain.RecipientCount() - smtpMain.RejectedCount();
    QString copyError;
    try {
        if (FSettings.KeepSentCopies == 1)
            SaveSentCopy(msgMain.ComposedText());
    } catch (const std::exception& error) {
        copyError = QString::fromUtf8(error.what());
    }
    ShowStatus(
        QStringLiteral("Sent to %1 %2 at %3")
            .arg(recipients)
            .arg(recipients == 1 ? QStringLiteral("recipient") : QStringLiteral("recipients"))
            .arg(TimeOfDay()));
    FModified = false;
    DropAutosave();
    // The draft it was written as has done its work.
    if (!FDraftFile.isEmpty() &&
        QFileInfo(FDraftFile).absolutePath() == QFileInfo(DraftsFolder()).absoluteFilePath()) {
        QFile::remove(FDraftFile);
        FDraftFile.clear();
    }
    if (!copyError.isEmpty())
        ErrorBox(this, QStringLiteral("The message was sent, but its copy could not be kept.\n") +
                           copyError);
}

void TMainForm::ShowStatus(const QString& Text) {
    sbMain->showMessage(Text);
}

// ---- Menus

void TMainForm::Exit1Click() {
    close();
}

QStringList TMainForm::HelpFileCandidates(const QString& AppDir) {
    const QString page = QStringLiteral("tarvo-help.html");
    return {AppDir + page, AppDir + QStringLiteral(TARVO_HELP_FROM_BIN "/") + page,
            QStringLiteral(TARVO_SOURCE_DOCS_DIR "/") + page};
}

void TMainForm::Content1Click() {
    const QStringList candidates = HelpFileCandidates(QString::fromStdString(FAppDir));
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const QString& path) { return QFileInfo(path).isFile(); });
    // Without a page anywhere, the browser tells that the page beside the program is missing.
    const QString page = found != candidates.end() ? *found : candidates.front();
    FOpener(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
}

void TMainForm::ContactAuthor1Click() {
    FOpener(QUrl(MakerMail));
}
void TMainForm::BrevikHomePage1Click() {
    FOpener(QUrl(MakerHomePage));
}
void TMainForm::TarvoHomePage1Click() {
    FOpener(QUrl(TarvoHomePage));
}

void TMainForm::About1Click() {
    TAboutForm box(this, FOpener);
    box.exec();
}

} // namespace tarvo
