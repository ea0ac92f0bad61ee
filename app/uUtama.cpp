/*
 * Takes one e-mail from the user's fields, checks it, sends it and shows the progress. The
 * constructor wires the widgets, the client's events and the address completion, while the
 * settings are read at the first show and written back at close. A send runs inside btnSendClick:
 * the fields become a TMessageFields, BuildMessage turns that into msgMain, and smtpMain, tied to
 * msgMain since SetUpSending, sends it. The client's events meanwhile fill the progress window, so
 * SetIndicatorForm must have been given one before the first send.
 */
#include "uUtama.h"

#include "KeychainStore.h"
#include "SmtpSettings.h"
#include "mail/msdef.h"
#include "mail/msutils_address.h"
#include "msgboxes.h"
#include "platform/strutils.h"
#include "screen.h"
#include "tarvoapp.h"
#include "uAbout.h"
#include "uIndicator.h"
#include "uLinkAttachments.h"
#include "uPassword.h"
#include "uSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStringListModel>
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

// What the user typed, as the bytes the message holds.
std::string MessageBytes(const QString& Text) {
    // toStdString encodes as UTF-8, so an accented letter such as é takes two bytes here.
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
    panel->setMinimumWidth(50);
    bar.addWidget(panel, 1);
    return panel;
}

} // namespace

TMainForm::TMainForm(std::string ConfigFileName, QWidget* Parent)
    : QMainWindow(Parent), odMain(ChooseFilesToAttach), FConfigFileName(std::move(ConfigFileName)),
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
    acMain.SetDefaultConfig(DefaultConfigText());
    SetUpFonts();
    SetUpToolBar();
    SetUpMenus();
    SetUpStatusBars();
    ConnectBody();
    SetUpSending();
    SetUpCompletion();
    resize(OpeningSize - NominalFrame);
    CentreOnScreen(*this);
}

void TMainForm::SetUpFonts() {
    setFont(WindowFont());
    for (QWidget* field : std::initializer_list<QWidget*>{eTo, eCc, eBcc, eSubject})
        field->setFont(FixedPitchFont(12));
    mmoMain->setFont(FixedPitchFont(13));
}

void TMainForm::SetUpToolBar() {
    btnSend->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    btnAttach->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Settings->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnPriority->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    const std::pair<QToolButton*, THandler> buttons[] = {{btnSend, &TMainForm::btnSendClick},
                                                         {btnAttach, &TMainForm::btnAttachClick},
                                                         {Settings, &TMainForm::SettingsClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, Guarded(this, handler));

    // Check marks rather than an exclusive group's radio dots; the handlers keep one checked.
    ppmPriority = new QMenu(this);
    ppmPriority->addActions({mnLow, mnNormal, mnHigh});
    btnPriority->setMenu(ppmPriority);
}

void TMainForm::SetUpMenus() {
    const std::pair<QAction*, THandler> items[] = {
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

    ppmAttach = new QMenu(this);
    ppmAttach->addAction(mnAddFiles);
    ppmAttach->addSeparator();
    ppmAttach->addAction(mnDelAllFiles);
    ppmAttach->addAction(mnDelThisFile);
    connect(ppmAttach, &QMenu::aboutToShow, this, Guarded(this, &TMainForm::ppmAttachPopup));
    cbAttach->setEditable(false);
    // With this policy a right click only emits the signal below. Its point is relative to
    // cbAttach, while popup wants screen coordinates, hence mapToGlobal.
    cbAttach->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbAttach, &QComboBox::customContextMenuRequested, this,
            [this](const QPoint& at) { ppmAttach->popup(cbAttach->mapToGlobal(at)); });
}

void TMainForm::SetUpStatusBars() {
    FLinePanel = AddPanel(*sbStatus, QStringLiteral("Line: 0"));
    FBottomPanel = AddPanel(*sbMain, QStringLiteral("Tarvo 1.21 - one e-mail, sent over SMTP"));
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
    // Only the parts the link holds replace a field; an empty list or text leaves what is there.
    // Request.Files are attached without a question, while files the link names wait for the
    // user's yes.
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
    // The paths are made absolute before the question, so it can show which file a relative name
    // resolves to from the current directory. An empty list asks nothing.
    if (!proposed.isEmpty() && ConfirmLinkAttachments(this, proposed))
        AttachFiles(proposed);
}

// ---- Settings

void TMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // Show events come again when the window is restored. The flag is set before FormShow, so an
    // error box it brings up, or a failed read, cannot start a second load.
    if (FShown)
        return;
    FShown = true;
    // Reported here rather than left to the top-level handler: the window must still open.
    ReportErrors([this] { FormShow(); });
}

void TMainForm::FormShow() {
    FAppDir = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
    acMain.SetFileName(FConfigFileName);
    if (!acMain.ConfigFileExists())
        acMain.WriteDefaultConfig();

    // A file that cannot be read is reported and then left alone: never overwritten with the
    // defaults the window goes on with.
    FSettings = DefaultAppSettings();
    // True only after ReadAppSettings returns: if it throws, the assignment below never happens,
    // the defaults stay in FSettings and FormClose skips the save.
    FSettingsReadable = false;
    FSettings = ReadAppSettings(FConfigFileName);
    FSettingsReadable = true;
    mmoMain->setTabChangesFocus(FSettings.AllowTabs != 1);
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    // A settings file that cannot be written is reported, and the program still ends.
    ReportErrors([this] { FormClose(); });
    Event->accept();
}

void TMainForm::FormClose() {
    if (FSettingsReadable)
        SaveAppSettings(FConfigFileName, FSettings);
}

// An empty string and no result differ: without a user name no password is asked for, and the
// empty one lets the send go on, while std::nullopt makes btnSendClick give up quietly.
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

void TMainForm::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    FormResize();
}

void TMainForm::FormResize() {
    // The sizes follow OuterSize and are clamped at 0. At 600 by 500 the fields become 506 wide
    // and the body 579 by 229; at 80 wide the fields' 80 - 94 = -14 becomes 0.
    const QSize outer = OuterSize();
    const int fieldWidth = std::max(0, outer.width() - 94);
    for (QWidget* field : std::initializer_list<QWidget*>{eTo, eCc, eBcc, eSubject, cbAttach})
        field->resize(fieldWidth, field->height());
    mmoMain->resize(std::max(0, outer.width() - 21), std::max(0, outer.height() - 271));
}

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
    // A cancelled Send ends in RunSend's ekCanceled branch. The window stays the caller's; a null
    // Form is accepted here, but StartProgress needs a real one.
    if (FIndicatorForm)
        FIndicatorForm->OnCancel = [this] { smtpMain.Cancel(); };
}

// All that may stop the send or ask the user comes first: the field checks, the address errors,
// the password. Only then does StartProgress disable the window, so every early return leaves it
// usable with nothing to undo.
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

// Only a missing recipient in To is refused outright; an empty subject or body is a question. Trim
// makes blanks count as empty for To and Subject, but the body is tested by its document, so one
// holding just spaces passes without a question. Each refusal puts the focus in the field
// concerned.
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
    return true;
}

void TMainForm::GatherMessageFields(TMessageFields& Fields) const {
    Fields.To = MessageBytes(eTo->text());
    Fields.Cc = MessageBytes(eCc->text());
    Fields.Bcc = MessageBytes(eBcc->text());
    Fields.Subject = MessageBytes(eSubject->text());
    for (int i = 0; i < cbAttach->count(); ++i)
        Fields.Attachments.push_back(MessageBytes(cbAttach->itemText(i)));
    // With no item checked the message keeps the priority it has.
    Fields.Priority = mnLow->isChecked()      ? ptLow
                      : mnNormal->isChecked() ? ptNormal
                      : mnHigh->isChecked()   ? ptHigh
                                              : msgMain.Priority();
    for (const QString& line : mmoMain->DisplayedLines())
        Fields.Body.Add(MessageBytes(line));
}

void TMainForm::StartProgress() {
    FIndicatorForm->lblAction->clear();
    FIndicatorForm->SetGauge(0);
    FIndicatorForm->show();
    // Draws the window at once; a plain update would wait until events are next handled, which may
    // be after Send has begun its work.
    FIndicatorForm->repaint();
    // Disabling the window disables its menu too, so no second send can start inside this one.
    setEnabled(false);
}

// Send returns only when the message has gone or has failed, with the client's events called on
// the way. Each of the three ways out, cancelled, failed and sent, goes through EndProgress, as
// StartProgress left the window disabled and the user could not work on without it.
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
        // Rethrows the original error with its type. EndProgress comes first, since the error box
        // is shown further out and the window must take input again by then.
        throw;
    }
    EndProgress();
    // Only a send that went through gets here.
    RememberAddresses();
    // Sent: a session that then ended badly is worth a word, not an error.
    if (!smtpMain.Warning().empty())
        InformationBox(this, QString::fromStdString(ErrorBoxText(smtpMain.Warning())));
}

void TMainForm::CancelForShutdown() {
    // Set before Cancel, so that RunSend finds it when Send ends and puts up no box, which would
    // hold the shutdown until someone closed it.
    FShuttingDown = true;
    smtpMain.Cancel();
}

void TMainForm::EndProgress() {
    // smtpMainDisconnected may have hidden it already; a second hide does nothing. An error raised
    // without that event gets here with the window still up.
    FIndicatorForm->hide();
    raise();
    activateWindow();
    setEnabled(true);
}

void TMainForm::SetUpCompletion() {
    // One model, owned by the window, feeds all three completers, so the setStringList in
    // RememberAddresses renews the suggestions of To, Cc and Bcc together.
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
    // msgMain still holds the message just sent. The list is loaded afresh so that its new
    // addresses can be suggested at once, without a restart.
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
    // A Perc of -1 leaves the gauge where it stands; other values go to it unchanged.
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
    // A dismissed file dialog gives an empty list; returning here keeps the current item selected.
    if (Files.isEmpty())
        return;
    // Absolute paths stay right if the current directory changes before the send, when
    // GatherMessageFields reads these texts back as the attachments' names.
    for (const QString& file : Files)
        cbAttach->addItem(QFileInfo(file).absoluteFilePath());
    cbAttach->setCurrentIndex(0);
}

void TMainForm::mnDelAllFilesClick() {
    cbAttach->clear();
}

void TMainForm::mnDelThisFileClick() {
    // removeItem ignores an index out of range, such as the -1 of an empty list. With three files
    // and the second current, two stay and the first of them is selected; after the last one goes
    // the index is -1.
    cbAttach->removeItem(cbAttach->currentIndex());
    cbAttach->setCurrentIndex(cbAttach->count() > 0 ? 0 : -1);
}

void TMainForm::ppmAttachPopup() {
    const bool listed = cbAttach->count() > 0;
    mnAddFiles->setEnabled(true);
    mnDelAllFiles->setEnabled(listed);
    mnDelThisFile->setEnabled(listed);
}

// ---- Priority

void TMainForm::CheckPriority(QAction* Item) {
    // A click on a checkable action flips its own mark, so choosing the priority already set would
    // clear it. Setting all three marks puts it back and clears the other two.
    for (QAction* item : {mnLow, mnNormal, mnHigh})
        item->setChecked(item == Item);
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

// ---- Menus

void TMainForm::Exit1Click() {
    // Goes through closeEvent, so the settings are saved as with the window's own close button.
    close();
}

QStringList TMainForm::HelpFileCandidates(const QString& AppDir) {
    const QString page = QStringLiteral("tarvo-help.html");
    // Ordered by preference: beside the program, then relative to it, then in the source tree.
    // AppDir must end with a slash, as FormShow makes it, because the names are simply joined:
    // /opt/tarvo/ gives /opt/tarvo/tarvo-help.html.
    return {AppDir + page, AppDir + QStringLiteral(TARVO_HELP_FROM_BIN "/") + page,
            QStringLiteral(TARVO_SOURCE_DOCS_DIR "/") + page};
}

void TMainForm::Content1Click() {
    const QStringList candidates = HelpFileCandidates(QString::fromStdString(FAppDir));
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const QString& path) { return QFileInfo(path).isFile(); });
    // Without a page anywhere, the browser tells that the page beside the program is missing.
    const QString page = found != candidates.end() ? *found : candidates.front();
    // fromLocalFile takes the text as a path, so a # or % in a directory name is not read as URL
    // syntax.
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
