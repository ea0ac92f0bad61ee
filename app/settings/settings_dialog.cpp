/*
 * Copies the owner's settings into the dialog's fields when it is shown and back when OK is
 * clicked, and runs the connection test that the first start's dialog shares. EditedSettings reads
 * the server page over a copy of the owner's settings; btnOKClick adds the other fields to that
 * copy, checks it, takes it over and writes it. The test uses the same copy without storing it.
 * FShownSecurity remembers the mode the port belongs to, so it has to follow each change of the
 * drop-down.
 */
#include "app/settings/settings_dialog.h"

#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/desktop_services/accessible_names.h"
#include "app/desktop_services/screen.h"
#include "app/dialogs/message_boxes.h"
#include "app/oauth/sign_in_box.h"
#include "app/settings/smtp_settings.h"
#include "mail/core/errors.h"
#include "platform/strutils.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTabBar>
#include <algorithm>
#include <iterator>

namespace tarvo {

namespace {

std::string TrimmedText(const QLineEdit& field) {
    return Trim(field.text().toStdString());
}

QString Text(const std::string& value) {
    return QString::fromStdString(value);
}

// The drop-down lists the modes in this order.
constexpr TmsSecurity SecurityChoices[] = {secNone, secStartTLS, secImplicitTLS};

} // namespace

int SecurityIndex(std::optional<TmsSecurity> security) {
    // An empty optional becomes 0xff, which equals no listed mode, so the search runs to the end
    // and gives -1. secStartTLS, the second entry, gives 1.
    const auto* found = std::find(std::begin(SecurityChoices), std::end(SecurityChoices),
                                  security.value_or(TmsSecurity(0xff)));
    return found == std::end(SecurityChoices)
               ? -1
               : static_cast<int>(found - std::begin(SecurityChoices));
}

// The inverse of SecurityIndex. An index of -1, a drop-down showing nothing, gives no mode, and so
// does 3, one past the last entry.
std::optional<TmsSecurity> SecurityAt(int Index) {
    if (Index < 0 || Index >= static_cast<int>(std::size(SecurityChoices)))
        return std::nullopt;
    return SecurityChoices[Index];
}

// Text such as "abc" fails as an integer and "70000" fails the range check; both messages end with
// the same rule, which names the field.
uint16_t PortFieldValue(const QLineEdit& Field, std::string_view Where) {
    const std::string text = TrimmedText(Field);
    const std::string rule =
        "The Port field" + std::string(Where) + " takes a number from 1 to 65535";
    const std::optional<int32_t> port = TryStrToInt(text);
    if (!port)
        throw EConvertError(EConvertError::InvalidInteger(text).Message() + "\n" + rule);
    if (*port < 1 || *port > 65535)
        throw EConvertError("'" + text + "' is not a port number\n" + rule);
    // The cast comes after the range check, as 65537 would otherwise wrap round to port 1.
    return static_cast<uint16_t>(*port);
}

namespace {

// The default for odCAFile, which can be replaced by another chooser. Canceling gives an empty
// string, which btnCAFileClick ignores.
QString ChooseCAFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, TSettingsForm::tr("CA certificate"), QString(),
        TSettingsForm::tr("Certificates (*.pem *.crt *.cer);;All files (*)"));
}

} // namespace

TSettingsForm::TSettingsForm(TMainForm& Owner)
    : QDialog(&Owner), odCAFile(ChooseCAFile), FOwner(Owner) {
    setupUi(this);
    gbOAuth = new TOAuthSignInBox([this] { return EditedSettings(); }, Owner.Tokens(),
                                  Owner.SignInOpener(), tsServer);
    // rowCount is the first row below those of the form, so the box goes under them, across four
    // columns.
    tsServerLayout->addWidget(gbOAuth, tsServerLayout->rowCount(), 0, 1, 4);
    setFont(WindowFont());
    // The ids are the values AttachEncoding is stored with, so EncodingIndex can return the
    // checked id directly.
    bgEncoding->setId(rbMIME, 0);
    bgEncoding->setId(rbUUCode, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The page tabs take the focus; the frame around the pages is nothing to stop at.
    pcSettings->setFocusPolicy(Qt::NoFocus);
    pcSettings->tabBar()->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(pcSettings->tabBar(), eSMTP);
    NameByLabels(*this);
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, &TSettingsForm::btnOKClick));
    connect(btnTest, &QPushButton::clicked, this, Guarded(this, &TSettingsForm::btnTestClick));
    connect(btnCAFile, &QPushButton::clicked, this, Guarded(this, &TSettingsForm::btnCAFileClick));
    connect(cbSecurity, &QComboBox::activated, this,
            Guarded(this, &TSettingsForm::cbSecurityChange));
    // An event filter sees only the events of the object it is installed on, so the dialog and
    // each child need it. This comes after gbOAuth is added, so that its widgets are covered too;
    // a widget created later would not be.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TSettingsForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Filling the fields again then would throw away unsaved edits.
    if (!Event->spontaneous()) {
        CentreOnScreen(*this);
        FormShow();
    }
}

void TSettingsForm::FormShow() {
    pcSettings->setCurrentWidget(tsServer);
    eSMTP->setText(Text(FOwner.FSettings.SmtpHost));
    ePort->setText(QString::number(FOwner.FSettings.SmtpPort));
    eName->setText(Text(FOwner.FSettings.SenderName));
    eOrg->setText(Text(FOwner.FSettings.Organization));
    eReply->setText(Text(FOwner.FSettings.Email));
    // Kept before the index is set: it is the starting point for the next port proposal.
    // setCurrentIndex doesn't emit activated, so the stored port isn't replaced here.
    FShownSecurity = SecurityFromText(FOwner.FSettings.Security);
    cbSecurity->setCurrentIndex(SecurityIndex(FShownSecurity));
    eUserName->setText(Text(FOwner.FSettings.UserName));
    eCAFile->setText(Text(FOwner.FSettings.CAFile));
    gbOAuth->Show(FOwner.FSettings.OAuth);
    SetEncodingIndex(FOwner.FSettings.AttachEncoding);
    cbxWTabs->setChecked(FOwner.FSettings.AllowTabs == 1);
    cbxKeepSent->setChecked(FOwner.FSettings.KeepSentCopies == 1);
    ShowLanguages(Text(FOwner.FSettings.Language));
}

void TSettingsForm::ShowLanguages(const QString& Chosen) {
    cbLanguage->clear();
    cbLanguage->addItem(tr("The desktop's language"), QString());
    // Every language the program carries a translation for, and English, in its own name.
    QStringList codes{QStringLiteral("en")};
    for (const QString& file :
         QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("tarvo_*.qm")}))
        codes << file.mid(6, file.size() - 9);
    for (const QString& code : codes) {
        const QString name = QLocale(code).nativeLanguageName();
        // Some languages write their own name in lower case, so "français" is listed as
        // "Français".
        cbLanguage->addItem(name.left(1).toUpper() + name.mid(1), code);
    }
    // A language written into the file by hand stays chosen.
    if (cbLanguage->findData(Chosen) < 0)
        cbLanguage->addItem(Chosen, Chosen);
    cbLanguage->setCurrentIndex(cbLanguage->findData(Chosen));
}

void TSettingsForm::btnOKClick() {
    // The server is taken over before the port is read: a port that is not a number stops
    // OK there, with the server already changed.
    FOwner.FSettings.SmtpHost = TrimmedText(*eSMTP);
    TAppSettings edited = EditedSettings();
    edited.SenderName = TrimmedText(*eName);
    edited.Organization = TrimmedText(*eOrg);
    edited.Email = TrimmedText(*eReply);
    edited.AttachEncoding = EncodingIndex();
    edited.AllowTabs = cbxWTabs->isChecked() ? 1 : 0;
    edited.KeepSentCopies = cbxKeepSent->isChecked() ? 1 : 0;
    edited.Language = cbLanguage->currentData().toString().toStdString();
    // Checked while the values are still in the local copy, so an exception here leaves all but
    // the server as it was.
    CheckAppSettings(edited);
    FOwner.FSettings = edited;
    // Written now: a crash or a kill must not take the change with it.
    FOwner.WriteSettings();
    accept();
}

TAppSettings TSettingsForm::EditedSettings() const {
    // Starting from the full settings keeps the values that aren't on the server page.
    TAppSettings edited = FOwner.AppSettings();
    edited.SmtpHost = TrimmedText(*eSMTP);
    edited.SmtpPort = PortFieldValue(*ePort, " (Mail Server page)");
    // With no mode chosen, the stored text is left alone, so an unknown one survives OK.
    if (const std::optional<TmsSecurity> chosen = ChosenSecurity())
        edited.Security = SecurityText(*chosen);
    edited.UserName = TrimmedText(*eUserName);
    edited.CAFile = TrimmedText(*eCAFile);
    edited.OAuth = gbOAuth->Edited();
    return edited;
}

std::optional<TmsSecurity> TSettingsForm::ChosenSecurity() const {
    return SecurityAt(cbSecurity->currentIndex());
}

void TSettingsForm::cbSecurityChange() {
    const std::optional<TmsSecurity> chosen = ChosenSecurity();
    if (!chosen)
        return;
    ePort->setText(
        Text(PortAfterSecurityChange(ePort->text().toStdString(), FShownSecurity, *chosen)));
    // Updated last, because the port proposal above needs the mode that was shown before.
    FShownSecurity = chosen;
}

void TSettingsForm::btnCAFileClick() {
    const QString file = odCAFile(this);
    if (!file.isEmpty())
        eCAFile->setText(file);
}

void TSettingsForm::btnTestClick() {
    // False means the security mode stopped the test, so the focus goes to the field that can put
    // it right.
    if (!TestConnection(this, FOwner, EditedSettings(), CheckSetUp))
        cbSecurity->setFocus();
}

// Checks the security mode, gets the password, runs the session in a modal window and then acts on
// its outcome. True doesn't mean the session succeeded, only that the security check didn't stop
// it.
bool TestConnection(QWidget* Parent, TMainForm& Owner, const TAppSettings& Settings,
                    const TConnectionForm::TClientSetUp& SetUp) {
    // Said before the password is asked for: the session would refuse it unencrypted anyway
    // (a loopback host is left to the session, which may be set up to allow it).
    if (!Settings.UserName.empty() && SecurityFromText(Settings.Security) == secNone &&
        !IsLoopbackHost(Settings.SmtpHost)) {
        ErrorBox(Parent, TSettingsForm::tr("A login needs an encrypted connection.\nChoose "
                                           "STARTTLS or TLS under Security, or leave the User "
                                           "name field empty."));
        return false;
    }
    const std::optional<std::string> password = Owner.LoginPassword(Settings);
    // No password ends the test quietly, with true, so the caller leaves the focus alone. An empty
    // password is still a value and goes on to the session.
    if (!password)
        return true;
    TConnectionForm check(Parent, Settings, *password, SetUp);
    check.exec();
    const TCheckOutcome& outcome = check.Outcome();
    // Only a refusal during the login speaks against the password. After a failed connect or a
    // lost connection it is kept.
    if (outcome.Stage == ssAuth && outcome.Failure == ekRefused) {
        Owner.Passwords().Forget(PasswordAccount(Settings));
        Owner.Tokens().Refused(Settings); // the next try refreshes a refused token
    }
    return true;
}

void TSettingsForm::FormKeyPress(char& Key) {
    if (Key == 27)
        reject();
}

int TSettingsForm::EncodingIndex() const {
    // checkedId gives -1 when no button is checked, which matches what SetEncodingIndex accepts
    // for no selection.
    return bgEncoding->checkedId();
}

void TSettingsForm::SetEncodingIndex(int Index) {
    // An index of 5 becomes 1, while -1 passes through, finds no button and goes on to clear the
    // group.
    if (Index > 1)
        Index = 1;
    if (QAbstractButton* choice = bgEncoding->button(Index)) {
        choice->setChecked(true);
        return;
    }
    // An exclusive group keeps one choice checked; let go of it to select nothing.
    bgEncoding->setExclusive(false);
    for (QAbstractButton* button : bgEncoding->buttons())
        button->setChecked(false);
    bgEncoding->setExclusive(true);
}

bool TSettingsForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(Event);
        if (press->key() == Qt::Key_Escape) {
            char key = 27;
            FormKeyPress(key);
            // The key stops here, so neither the focused control nor QDialog's own Esc handling
            // sees it again.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace tarvo
