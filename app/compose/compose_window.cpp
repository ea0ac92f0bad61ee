#include "app/compose/compose_window.h"

#include "app/application.h"
#include "app/compose/attachment_reminder.h"
#include "app/compose/link_attachments_box.h"
#include "app/compose/outbox_panel.h"
#include "app/compose/signature.h"
#include "app/compose/window_place.h"
#include "app/desktop_services/accessible_names.h"
#include "app/desktop_services/error_text.h"
#include "app/desktop_services/screen.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/progress_window.h"
#include "app/keyring/keychain_store.h"
#include "app/keyring/password_command.h"
#include "app/keyring/password_dialog.h"
#include "app/oauth/browser.h"
#include "app/program_version.h"
#include "app/settings/settings_dialog.h"
#include "app/settings/smtp_settings.h"
#include "app/spelling/spell_checking.h"
#include "app/store/drafts.h"
#include "app/store/message_store.h"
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
    return QFileDialog::getOpenFileNames(parent, TMainForm::tr("Attach files"), QString(),
                                         TMainForm::tr("All files (*)"));
}

QString ChooseDraftToOpen(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, TMainForm::tr("Open a draft"), folder,
                                        TMainForm::tr("Messages (*.eml);;All files (*)"));
}

QString ChooseDraftFile(QWidget* parent, const QString& folder) {
    return QFileDialog::getSaveFileName(parent, TMainForm::tr("Save the draft as"), folder,
                                        TMainForm::tr("Messages (*.eml)"));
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
    AlignWithLayout(*panel);
    bar.addWidget(panel, 1);
    return panel;
}

// What a recovery box says of one message left behind: what it holds and when.
QString LeftBehindText(const QString& File, int Number, int Count) {
    // The header lines are at the top; a file that cannot be read is still offered, and
    // opening it says why.
    QFile draft(File);
    const QByteArray head = draft.open(QIODevice::ReadOnly) ? draft.read(64 * 1024) : QByteArray();
    const TDraftSummary summary = ReadDraftSummary(std::string_view(head.constData(), head.size()));
    const QString subject = summary.Subject.empty() ? TMainForm::tr("(no subject)")
                                                    : QString::fromStdString(summary.Subject);
    const QString recipients = summary.Recipients.empty()
                                   ? TMainForm::tr("(no recipients)")
                                   : QString::fromStdString(summary.Recipients);
    const QString changed =
        QLocale().toString(QFileInfo(File).lastModified(), QLocale::ShortFormat);
    const QString lead =
        Count == 1 ? TMainForm::tr("Tarvo ended before this message was sent or saved.")
                   : TMainForm::tr("Tarvo ended before this message (%1 of %2) was sent or saved.")
                         .arg(Number)
                         .arg(Count);
    return TMainForm::tr("%1\n\nSubject: %2\nRecipients: %3\nLast changed: %4")
        .arg(lead, subject, recipients, changed);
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
                 }),
      FTokens(std::make_unique<TKeychainStore>()) {
    setupUi(this);
    setWindowIcon(ProgramIcon());
    FOutboxPanel = new TOutboxPanel(*this);
    acMain.SetName("acMain");
    ReadInitialConfigText(acMain.DefaultConfig());
    SetUpFonts();
    SetUpToolBar();
    SetUpMenus();
    FSpelling = new TSpellChecking(mmoMain, eSubject, FConfigFileName, this);
    mnuTools->addMenu(FSpelling->Menu());
    SetUpStatusBars();
    ConnectBody();
    SetUpSending();
    SetUpCompletion();
    SetUpDrafts();
    SetUpAttachments();
    NameByLabels(*this); // the From selector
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
        connect(button, &QToolButton::clicked, this, Command(handler));
    btnSend->setAccessibleDescription(tr("Sends the message now (Ctrl+Enter)."));
    btnAttach->setAccessibleDescription(tr("Adds files to the message."));
    Settings->setAccessibleDescription(tr("The mail server, the sender and the other settings."));
    btnPriority->setAccessibleDescription(tr("Space opens the list: low, normal or high."));
    // The whole word under each icon, in the longest language too: the window's minimum width
    // grows with them rather than the words being cut.
    for (QToolButton* button : {btnSend, btnAttach, Settings, btnPriority})
        button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));
    // Ctrl+Enter sends from anywhere in the window, the body included.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* send = new QShortcut(QKeySequence(Qt::CTRL | enter), this);
        connect(send, &QShortcut::activated, this, Command(&TMainForm::btnSendClick));
    }

    // Check marks rather than an exclusive group's radio dots; the handlers keep one checked.
    ppmPriority = new QMenu(this);
    ppmPriority->addActions({mnLow, mnNormal, mnHigh});
    btnPriority->setMenu(ppmPriority);
}

std::function<void()> TMainForm::Command(THandler Handler) {
    // A timer or a queued event can reach a handler inside the send's event pump, where a
    // change would rebuild the message that is going out.
    return [this, run = Guarded(this, Handler)] { RunCommand(run); };
}

void TMainForm::RunCommand(const std::function<void()>& Run) {
    // The outbox's tries pump events too: the command waits until they are over.
    if (FOutboxPanel->Runner().Busy())
        FOutboxPanel->Runner().AfterTry([this, Run] { RunCommand(Run); });
    else if (!FSending)
        Run();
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
        connect(item, &QAction::triggered, this, Command(handler));
    const std::pair<QAction*, QKeySequence::StandardKey> keys[] = {
        {mnNew, QKeySequence::New},        {mnOpen, QKeySequence::Open},
        {mnSaveDraft, QKeySequence::Save}, {mnSaveAs, QKeySequence::SaveAs},
        {Exit1, QKeySequence::Quit},       {Content1, QKeySequence::HelpContents}};
    for (const auto& [item, key] : keys)
        item->setShortcuts(DesktopKeys(key));

    // The message's commands in the menu bar too, where the keyboard and screen readers reach
    // the priority (the tool button's menu is out of their way).
    ppmPriority->setTitle(tr("P&riority"));
    QMenu* message = new QMenu(tr("Messa&ge"), mmMain);
    QAction* send = message->addAction(tr("&Send"));
    connect(send, &QAction::triggered, this, Command(&TMainForm::btnSendClick));
    FOutboxPanel->AddCommands(*message);
    message->addAction(mnAddFiles);
    message->addMenu(ppmPriority);
    message->addSeparator();
    mnSign = message->addAction(tr("S&ign"));
    mnEncrypt = message->addAction(tr("&Encrypt"));
    for (QAction* choice : {mnSign, mnEncrypt}) {
        choice->setCheckable(true);
        connect(choice, &QAction::toggled, this, [this] {
            RememberSecurityChoices();
            FSubjectNote->setVisible(mnEncrypt->isChecked());
        });
    }
    mmMain->insertMenu(mnuTools->menuAction(), message);

    ppmAttach = new QMenu(this);
    ppmAttach->addAction(mnAddFiles);
    ppmAttach->addSeparator();
    ppmAttach->addAction(mnDelAllFiles);
    ppmAttach->addAction(mnDelThisFile);
    connect(ppmAttach, &QMenu::aboutToShow, this, Guarded(this, &TMainForm::ppmAttachPopup));
    cbAttach->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbAttach, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The row under the pointer is the one the menu acts on.
        if (QListWidgetItem* row = cbAttach->itemAt(at); row && !row->isSelected())
            cbAttach->setCurrentItem(row);
        ppmAttach->popup(cbAttach->viewport()->mapToGlobal(at));
    });
}

void TMainForm::SetUpStatusBars() {
    FLinePanel = AddPanel(*sbStatus, QString());
    // Encrypted mail still shows its subject to everyone on the way.
    FSubjectNote = AddPanel(*sbStatus, tr("Encrypt is on: the subject is not encrypted."));
    FSubjectNote->setObjectName(QStringLiteral("lblSubjectNote"));
    FSubjectNote->setVisible(false);
    // The total under the list, where it has the field's whole width.
    FAttachPanel = new QLabel(pnlCompose);
    FAttachPanel->setObjectName(QStringLiteral("lblAttachTotal"));
    FAttachPanel->setTextFormat(Qt::PlainText);
    FAttachPanel->setWordWrap(true);
    AlignWithLayout(*FAttachPanel);
    FAttachPanel->setVisible(false);
    ComposeLayout->addWidget(FAttachPanel, 6, 1);
    FBottomPanel = AddPanel(
        *sbMain,
        tr("Tarvo %1 \u2013 one e-mail, sent over SMTP").arg(QLatin1String(ProgramVersion)));
}

void TMainForm::ConnectBody() {
    mmoMain->setAccessibleName(tr("Message text"));
    mmoMain->setAccessibleDescription(
        tr("Ctrl+Enter sends the message; Ctrl+Tab moves on to the next control."));
    mmoMain->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(mmoMain, &QPlainTextEdit::textChanged, this, Guarded(this, &TMainForm::mmoMainChange));
    mmoMain->OnClick = [this] { mmoMainClick(); };
    mmoMain->OnKeyUp = [this] { mmoMainKeyUp(); };
    mmoMain->OnMouseDown = [this] { mmoMainMouseDown(); };
    // However the caret moves (keys, clicks, a new message).
    connect(mmoMain, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateLine(); });
    UpdateLine();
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
        mmoMain->setPlainText(QString::fromStdString(
            link.Body + SignatureBlock(IdentitySettings(FShownIdentity).Signature)));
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
    // Where a message begins.
    eTo->setFocus();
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
    ShowSecurityChoices();
    FSpelling->SetSender(QString::fromStdString(FSettings.Email));
    if (const std::optional<QRect> place = ReadWindowPlace(FConfigFileName))
        RestoreWindowPlace(*this, *place);
    // The questions wait for the event loop: a stop signal must be able to end it.
    QTimer::singleShot(0, this, Guarded([this, firstStart] {
                           if (firstStart && OnFirstStart) {
                               OnFirstStart(*this);
                               ReadAccountsAgain();
                           }
                           OfferRecovery();
                       }));
    // Last: a file whose accounts cannot be read leaves the window with the default alone.
    ShowIdentities();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    // Not from inside a try's event pump: the window closes once it is over.
    if (FOutboxPanel->Runner().Busy()) {
        Event->ignore();
        FOutboxPanel->Runner().AfterTry([this] { close(); });
        return;
    }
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
    if (!FShuttingDown && !FOutboxPanel->ConfirmQuit())
        return false;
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
    if (!FSettingsReadable)
        return;
    SaveAppSettings(FConfigFileName, FSettings);
    SaveSecureChoices(FConfigFileName, FAccounts);
}

void TMainForm::WriteWindowPlace() {
    if (FSettingsReadable)
        SaveWindowPlace(FConfigFileName, normalGeometry());
}

std::optional<std::string> TMainForm::LoginPassword(const TAppSettings& Server) {
    if (Server.UserName.empty())
        return std::string();
    // A command of the user's stands in for the keyring and the dialog.
    if (!Server.PasswordCommand.empty())
        return RunPasswordCommand(Server.PasswordCommand);
    if (Server.OAuth.Used())
        return FTokens.AccessToken(Server);
    return FPasswords.Password(PasswordAccount(Server));
}

TOAuthOpener TMainForm::SignInOpener() {
    return BrowserOpener([this](const std::string& Url) {
        if (!FOpener(QUrl(QString::fromStdString(Url))))
            throw EOAuthError("No browser opened the sign-in page", ekInput);
    });
}

void TMainForm::mnSettingsClick() {
    TSettingsForm dialog(*this);
    if (dialog.exec() == QDialog::Accepted)
        ReadAccountsAgain();
    FSpelling->SetSender(QString::fromStdString(SendSettings().Email));
}

// ---- Layout

void TMainForm::UpdateLine() {
    const TMemo::TTypedPlace place = mmoMain->TypedPlace(mmoMain->textCursor().position());
    FLinePanel->setText(tr("Line %1, column %2").arg(place.Line).arg(place.Column));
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

bool TMainForm::PrepareMessage(const TAppSettings& Current) {
    TMessageFields fields;
    GatherMessageFields(fields);
    // The addresses before the questions, which would otherwise come again after each fix.
    if (!RecipientsGiven() || !AddressesValid(fields, Current) || !FieldsReadyToSend())
        return false;
    // An attachment that can no longer be read stops the send here, before anything shows.
    BuildMessage(msgMain, fields, Current);
    msgMain.ForgetComposed();
    AddOriginHeaders(msgMain, QDateTime::currentDateTime());
    AddAutocryptHeader(msgMain, Current);
    FCopiesSent = 0;
    return MakeSecureCopies(Current);
}

void TMainForm::SendLaterClick() {
    FOutboxPanel->SendLater();
}

void TMainForm::SendAtClick() {
    FOutboxPanel->SendAt();
}

void TMainForm::btnSendClick() {
    if (FSending)
        return;
    const TAppSettings settings = SendSettings();
    if (!PrepareMessage(settings))
        return;
    ApplySmtpSettings(smtpMain, settings);
    const std::optional<std::string> password = LoginPassword(settings);
    if (!password)
        return;
    smtpMain.SetPassword(*password);
    StartProgress();
    RunSend();
}

bool TMainForm::RecipientsGiven() {
    if (!Trim(MessageBytes(eTo->text())).empty())
        return true;
    ErrorBox(this, tr("The To field is empty. Enter the address of at least one recipient."));
    eTo->setFocus();
    return false;
}

bool TMainForm::AddressesValid(const TMessageFields& Fields, const TAppSettings& Current) {
    try {
        CheckAddresses(Fields, Current);
        return true;
    } catch (const EInvalidAddress& e) {
        // Shown here rather than by the top-level handler, so the focus lands after the box.
        ErrorBox(this, InvalidAddressText(e));
        SelectInvalidAddress(e);
        return false;
    }
}

QString TMainForm::InvalidAddressText(const EInvalidAddress& Error) {
    const QString piece = QString::fromStdString(Error.Piece());
    if (Error.Field == "From")
        return tr("The sender's e-mail address in the settings is not a valid address: "
                  "\"%1\".\nCorrect it under Tools > Settings.")
            .arg(piece);
    return tr("The %1 field holds something that is not a valid e-mail address: \"%2\".\n"
              "Correct it and send again.")
        .arg(QString::fromStdString(Error.Field), piece);
}

bool TMainForm::FieldsReadyToSend() {
    if (Trim(MessageBytes(eSubject->text())).empty() &&
        !ConfirmBox(this, tr("The Subject field is empty. Send the message without a subject?"))) {
        eSubject->setFocus();
        return false;
    }
    if (mmoMain->document()->isEmpty() &&
        !ConfirmBox(this, tr("The message text is empty. Send the message without text?"))) {
        mmoMain->setFocus();
        return false;
    }
    if (cbAttach->count() == 0 && MentionsAttachment(mmoMain->toPlainText()) &&
        !ConfirmBox(this, tr("The message text mentions an attachment, but no file is "
                             "attached.\nSend the message anyway?"))) {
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
    Fields.Sign = mnSign->isChecked();
    Fields.Encrypt = mnEncrypt->isChecked();
    if (!FAccounts.Items.empty()) {
        const TIdentityChoice chosen = cbFrom->Chosen();
        Fields.Account = FAccounts.Items[chosen.Account].Name;
        Fields.Identity = IdentitySettings(chosen).Email;
    }
}

void TMainForm::StartProgress() {
    FIndicatorForm->lblAction->clear();
    FIndicatorForm->SetGauge(0);
    FIndicatorForm->show();
    FIndicatorForm->repaint();
    // Disabling the window disables its menu too, so no second send can start inside this one.
    setEnabled(false);
    FSending = true;
}

bool TMainForm::MakeSecureCopies(const TAppSettings& Current) {
    FSecureCopies.clear();
    if (!mnSign->isChecked() && !mnEncrypt->isChecked())
        return true;
    // No command runs while the keys are looked at and the copies made.
    FSending = true;
    struct TDone {
        bool& Sending;
        ~TDone() { Sending = false; }
    } done{FSending};
    for (;;) {
        const TSecureRequest request = WindowSecureRequest(msgMain, Current, mnSign->isChecked(),
                                                           mnEncrypt->isChecked(), FAgreedKeys);
        try {
            FSecureCopies = SecureCopiesOffTheInterface(msgMain, request);
            return true;
        } catch (const EUnknownKeyError& e) {
            const QString question =
                tr("Nobody has confirmed that this key belongs to %1:\n\n%2\n\nCompare the "
                   "fingerprint with the one %1 gives you. Encrypt to this key?")
                    .arg(QString::fromStdString(e.Address()),
                         QString::fromStdString(e.Fingerprint()));
            if (!ConfirmBox(this, question))
                return false;
            FAgreedKeys.push_back(e.Fingerprint());
        }
    }
}

void TMainForm::SendSession() {
    const TAppSettings settings = SendSettings();
    if (settings.OAuth.Used() && settings.PasswordCommand.empty() && !settings.UserName.empty())
        SendWithAccessToken(smtpMain, FTokens, settings, [this] { smtpMain.Send(); });
    else
        smtpMain.Send();
}

void TMainForm::SendMessageOrCopies() {
    if (FSecureCopies.empty()) {
        SendSession();
        return;
    }
    // Back to the message as built, however the copies end.
    struct TRestore {
        TMainForm& Form;
        ~TRestore() {
            Form.smtpMain.SetMessageStream(nullptr);
            Form.smtpMain.SetMailFrom({});
            Form.smtpMain.RecipientList().Clear();
            Form.smtpMain.SetMailMessage(&Form.msgMain);
        }
    } restore{*this};
    for (const TSecureCopy& copy : FSecureCopies) {
        TMemoryStream text;
        text.Adopt(copy.Text);
        smtpMain.SetMailMessage(nullptr);
        smtpMain.SetMailFrom(msgMain.Sender().Address());
        smtpMain.RecipientList().Clear();
        for (const std::string& address : copy.Envelope)
            smtpMain.RecipientList().Add(address);
        smtpMain.SetMessageStream(&text);
        SendSession();
        ++FCopiesSent;
    }
}

TAppSettings TMainForm::IdentitySettings(TIdentityChoice Choice) const {
    if (Choice == TIdentityChoice{} || FAccounts.Items.empty())
        return FSettings;
    TAccount account = FAccounts.Items[static_cast<std::size_t>(Choice.Account)];
    if (Choice.Account == 0)
        account.Settings = FSettings;
    return SettingsAs(account, account.Identities[static_cast<std::size_t>(Choice.Identity)]);
}

TAppSettings TMainForm::SendSettings() const {
    return IdentitySettings(cbFrom->Chosen());
}

void TMainForm::ShowIdentities() {
    try {
        FAccounts = ReadAccounts(FConfigFileName);
    } catch (...) {
        // The window goes on with the default account alone; the box says why.
        FAccounts = DefaultAccountOnly(FSettings);
        cbFrom->ShowAccounts(FAccounts);
        throw;
    }
    cbFrom->ShowAccounts(FAccounts);
    FShownIdentity = {};
    // A new message, not yet touched, ends with the default identity's signature.
    if (!FModified && mmoMain->document()->isEmpty()) {
        mmoMain->setPlainText(QString::fromStdString(SignatureBlock(FSettings.Signature)));
        mmoMain->moveCursor(QTextCursor::Start);
        FModified = false;
        FAutosaveDue = false;
    }
}

void TMainForm::ReadAccountsAgain() {
    const TAppSettings shown = IdentitySettings(FShownIdentity);
    const std::string account =
        FAccounts.Items.empty() ? std::string() : FAccounts.Items[FShownIdentity.Account].Name;
    FAccounts = ReadAccounts(FConfigFileName);
    cbFrom->ShowAccounts(FAccounts);
    FShownIdentity = FindChoice(FAccounts, account, shown.Email);
    cbFrom->Choose(FShownIdentity);
}

void TMainForm::cbFromChange() {
    const TAppSettings was = IdentitySettings(FShownIdentity);
    FShownIdentity = cbFrom->Chosen();
    const TAppSettings now = IdentitySettings(FShownIdentity);
    const std::optional<std::string> body =
        SwitchSignature(mmoMain->toPlainText().toStdString(), was.Signature, now.Signature);
    if (body && *body != mmoMain->toPlainText().toStdString()) {
        // Through the cursor, so Undo brings the last signature back and the caret stays.
        const int caret = mmoMain->textCursor().position();
        QTextCursor all(mmoMain->document());
        all.select(QTextCursor::Document);
        all.insertText(QString::fromStdString(*body));
        QTextCursor place = mmoMain->textCursor();
        place.setPosition(
            std::min(caret, static_cast<int>(mmoMain->document()->characterCount() - 1)));
        mmoMain->setTextCursor(place);
    }
    mnSign->setChecked(now.Sign == 1);
    mnEncrypt->setChecked(now.Encrypt == 1);
    FSpelling->SetSender(QString::fromStdString(now.Email));
    MarkModified();
}

void TMainForm::RememberSecurityChoices() {
    const int sign = mnSign->isChecked() ? 1 : 0;
    const int encrypt = mnEncrypt->isChecked() ? 1 : 0;
    if (FShownIdentity == TIdentityChoice{} || FAccounts.Items.empty()) {
        FSettings.Sign = sign;
        FSettings.Encrypt = encrypt;
        return;
    }
    TIdentity& identity = FAccounts.Items[static_cast<std::size_t>(FShownIdentity.Account)]
                              .Identities[static_cast<std::size_t>(FShownIdentity.Identity)];
    identity.Sign = sign;
    identity.Encrypt = encrypt;
}

void TMainForm::ShowSecurityChoices() {
    mnSign->setChecked(FSettings.Sign == 1);
    mnEncrypt->setChecked(FSettings.Encrypt == 1);
    FSubjectNote->setVisible(mnEncrypt->isChecked());
}

void TMainForm::RunSend() {
    try {
        SendMessageOrCopies();
    } catch (...) {
        const TmsErrorKind kind = ErrorKind(std::current_exception());
        if (kind == ekCanceled) {
            ShowStatus(tr("Not sent: the send was canceled."));
            // No parent: this window is disabled, and a box it owned would be too.
            if (!FShuttingDown)
                InformationBox(nullptr, tr("The send was canceled. Nothing was sent."));
            EndProgress();
            return;
        }
        // A refused login is asked for again at the next send.
        if (kind == ekRefused && smtpMain.Stage() == ssAuth)
            FPasswords.Forget(PasswordAccount(SendSettings()));
        EndProgress();
        if (!FShuttingDown && FOutboxPanel->OfferToKeep(std::current_exception()))
            return;
        ShowStatus(tr("Not sent."));
        // Any other error goes on to the top-level error box, once the window is back.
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
    FOutboxPanel->Stop();
    // No one to ask: the message is kept for the next start to offer.
    if (FModified)
        WriteAutosave();
}

void TMainForm::EndProgress() {
    FSending = false;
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
    ShowAction(tr("Connecting to %1\u2026").arg(QString::fromStdString(smtpMain.Host())));
}

void TMainForm::smtpMainConnected(TComponent* /*Sender*/) {
    ShowAction(tr("Connected to %1").arg(QString::fromStdString(smtpMain.Host())));
}

void TMainForm::smtpMainPreparing(TComponent* /*Sender*/) {
    ShowAction(tr("Preparing the message; a large one may take a few minutes\u2026"));
}

void TMainForm::smtpMainSending(TComponent* /*Sender*/) {
    ShowAction(tr("Sending the message\u2026"));
}

void TMainForm::smtpMainTransferProgress(TComponent* /*Sender*/, int Perc, int64_t /*ByteCount*/,
                                         int /*LineCount*/) {
    if (Perc != -1)
        FIndicatorForm->SetGauge(Perc);
}

void TMainForm::smtpMainDataSent(TComponent* /*Sender*/) {
    ShowAction(tr("Waiting for the server to accept the message\u2026"));
}

void TMainForm::smtpMainSent(TComponent* /*Sender*/) {
    ShowAction(tr("The message was sent."));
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
        cbAttach->AddPaths({QFileInfo(file).absoluteFilePath()});
    cbAttach->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    AttachmentsChanged();
}

void TMainForm::SetUpAttachments() {
    cbAttach->OnDelete = Command(&TMainForm::mnDelThisFileClick);
    cbAttach->OnOpen = [this](const QString& Path) { Open(QUrl::fromLocalFile(Path)); };
    setAcceptDrops(true);
    // The fields and the body would take a dropped file's path as text.
    for (QWidget* target : std::initializer_list<QWidget*>{
             eTo, eCc, eBcc, eSubject, cbAttach->viewport(), mmoMain->viewport()})
        target->installEventFilter(this);
    installEventFilter(this);
}

void TMainForm::ShowAttachmentTotal() {
    FAttachPanel->setText(cbAttach->TotalText());
    FAttachPanel->setVisible(cbAttach->count() > 0);
}

void TMainForm::AttachmentsChanged() {
    ShowAttachmentTotal();
    MarkModified();
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type == QEvent::DragLeave)
        FDraggedFiles.clear();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(Watched, Event);
    auto* drop = static_cast<QDropEvent*>(Event);
    QStringList files = LocalFiles(drop->mimeData()->urls());
    // Over X, a drop from another Qt program can come without the data its drag showed
    // (seen with a second Qt process as the source): the files the drag held are taken then.
    if (type == QEvent::Drop && files.isEmpty())
        files = std::exchange(FDraggedFiles, {});
    else if (type != QEvent::Drop)
        FDraggedFiles = files;
    if (files.isEmpty())
        return QMainWindow::eventFilter(Watched, Event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        FDraggedFiles.clear();
        if (!FSending)
            ReportErrors([this, &files] { AttachFiles(files); });
    }
    return true;
}

void TMainForm::mnDelAllFilesClick() {
    cbAttach->clear();
    AttachmentsChanged();
}

void TMainForm::mnDelThisFileClick() {
    cbAttach->RemoveChosen();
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
    connect(cbFrom, &QComboBox::activated, this, Command(&TMainForm::cbFromChange));
    FAutosave = new QTimer(this);
    FAutosave->setInterval(30000);
    connect(FAutosave, &QTimer::timeout, this, Command(&TMainForm::AutosaveTimer));
    // Every window keeps an autosave draft of its own, under a lock that tells the windows
    // still running from those that ended without closing.
    FAutosaveFile = NewAutosaveFile();
    FAutosaveLock = std::make_unique<QLockFile>(AutosaveLockFile(FAutosaveFile));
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
    const TAppSettings settings = SendSettings();
    const std::string draft = ComposeDraft(fields, settings);
    if (!fields.Encrypt)
        return draft;
    TmsMailAddress sender;
    sender.SetAddress(settings.Email);
    return EncryptedDraft(draft, sender.Address());
}

void TMainForm::OpenDraft(const QString& Path) {
    TMessageFields fields;
    const QString folder =
        ReadDraft(OpenedDraft(ReadWholeFile(Path)), OpenedAttachmentsFolder(), fields);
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
    // The identity first: the choices below are remembered with it.
    FShownIdentity = FindChoice(FAccounts, Fields.Account, Fields.Identity);
    cbFrom->Choose(FShownIdentity);
    FSpelling->SetSender(QString::fromStdString(SendSettings().Email));
    mnSign->setChecked(Fields.Sign);
    mnEncrypt->setChecked(Fields.Encrypt);
    FModified = false;
    FAutosaveDue = false;
}

void TMainForm::SetAttachments(const std::vector<std::string>& Paths) {
    cbAttach->clear();
    for (const std::string& path : Paths)
        cbAttach->AddPaths({QString::fromStdString(path)});
    cbAttach->setCurrentRow(cbAttach->count() > 0 ? 0 : -1, QItemSelectionModel::NoUpdate);
    ShowAttachmentTotal();
}

bool TMainForm::KeepOrDiscardChanges() {
    if (!FModified)
        return true;
    switch (AskToKeepChanges(this, tr("The message has changes that were neither sent nor saved.\n"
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
    ShowStatus(tr("Draft saved at %1.").arg(TimeOfDay()));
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
    StartNewMessage();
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
    Open(QUrl::fromLocalFile(SentFolder()));
}

void TMainForm::AutosaveTimer() {
    // Held while a send runs: it would read the fields and every attachment again inside the
    // send; the changes are kept at the next tick.
    if (FModified && FAutosaveDue && !FSending)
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
        WriteFileAtomically(FAutosaveFile, DraftText());
        FAutosaveDue = false;
    } catch (const std::exception& error) {
        ShowStatus(
            tr("The message could not be saved automatically: %1").arg(ShownErrorText(error)));
    }
}

void TMainForm::DropAutosave() {
    if (KeepsAutosave())
        QFile::remove(FAutosaveFile);
    FAutosaveDue = false;
}

// One box for each message left behind, newest first: the first one opened becomes this
// window's message; the others are kept among the drafts (Program > Open) or deleted.
void TMainForm::OfferRecovery() {
    std::vector<std::unique_ptr<QLockFile>> locks;
    QStringList left = LeftBehindAutosaves(locks);
    left.removeAll(FAutosaveFile);
    bool opened = false;
    for (int i = 0; i < left.size(); ++i) {
        const QString& file = left[i];
        const TRecoveryAnswer answer =
            AskToRecover(this, LeftBehindText(file, i + 1, int(left.size())), !opened);
        if (answer == raDelete) {
            QFile::remove(file);
        } else if (answer == raOpen) {
            opened = true;
            OpenDraft(file);
            MarkModified();
            // From now on it is this window's own autosave draft.
            WriteAutosave();
            if (!FAutosaveDue)
                QFile::remove(file);
        }
        if (QFileInfo::exists(file))
            QFile::rename(file, NewMessageFileName(DraftsFolder()));
    }
}

void TMainForm::SendDone() {
    const int recipients = smtpMain.RecipientCount() - smtpMain.RejectedCount();
    QString copyError;
    try {
        if (FSettings.KeepSentCopies == 1)
            SaveSentCopy(SentCopyText(FSecureCopies.empty() ? msgMain.ComposedText()
                                                            : FSecureCopies.front().Text,
                                      msgMain.BCC()));
    } catch (const std::exception& error) {
        copyError = ShownErrorText(error);
    }
    DropDraftFile();
    MessageGone(recipients == 1
                    ? tr("Sent to 1 recipient at %1.").arg(TimeOfDay())
                    : tr("Sent to %1 recipients at %2.").arg(recipients).arg(TimeOfDay()));
    if (!copyError.isEmpty())
        ErrorBox(this, tr("The message was sent, but its copy could not be saved in the "
                          "sent messages folder.\n%1")
                           .arg(copyError));
}

void TMainForm::DropDraftFile() {
    if (!FDraftFile.isEmpty() &&
        QFileInfo(FDraftFile).absolutePath() == QFileInfo(DraftsFolder()).absoluteFilePath())
        QFile::remove(FDraftFile);
}

void TMainForm::MessageGone(const QString& Outcome) {
    StartNewMessage();
    ShowStatus(Outcome);
}

void TMainForm::StartNewMessage() {
    // As the default identity sends: its signature, its Sign and Encrypt choices.
    const TAppSettings sender = IdentitySettings({});
    TMessageFields fresh;
    fresh.Sign = sender.Sign == 1;
    fresh.Encrypt = sender.Encrypt == 1;
    fresh.Body.SetText(SignatureBlock(sender.Signature));
    ShowFields(fresh);
    FDraftFile.clear();
    DropAutosave();
    sbMain->clearMessage();
    eTo->setFocus();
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
    const QUrl address = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    if (!FOpener(address))
        ErrorBox(this, tr("The help page could not be opened: no web browser was found.\n"
                          "The page is %1.")
                           .arg(address.toLocalFile()));
}

void TMainForm::Open(const QUrl& Address) {
    if (!FOpener(Address))
        ErrorBox(this, NoProgramText(Address));
}

void TMainForm::ContactAuthor1Click() {
    Open(QUrl(MakerMail));
}
void TMainForm::BrevikHomePage1Click() {
    Open(QUrl(MakerHomePage));
}
void TMainForm::TarvoHomePage1Click() {
    Open(QUrl(TarvoHomePage));
}

void TMainForm::About1Click() {
    TAboutForm box(this, FOpener);
    box.exec();
}

} // namespace tarvo
