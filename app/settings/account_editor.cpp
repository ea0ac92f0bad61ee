/*
 * Edits a list of accounts in memory through the fields of the settings form. Show keeps two
 * copies, one as read and one to edit, and FAccount and FIdentity say which entry the fields stand
 * for. Before an index moves to another entry, TakeIdentity or TakeServer must store the fields it
 * governs; the Show methods then fill them from the new entry. Removal skips that step for the
 * entry that goes away. Nothing is written to a file here: Edited hands the list over.
 */
#include "app/settings/account_editor.h"

#include "app/application.h"
#include "app/compose/from_selector.h"
#include "app/dialogs/message_boxes.h"
#include "app/settings/settings_dialog.h"
#include "app/settings/smtp_settings.h"
#include "platform/strutils.h"

#include <QInputDialog>
#include <QSignalBlocker>

namespace tarvo {

namespace {

QString AskName(QWidget* Parent) {
    return QInputDialog::getText(Parent, TAccountEditor::tr("New account"),
                                 TAccountEditor::tr("Name of the account (as the From field "
                                                    "shows it, e.g. Work):"));
}

} // namespace

const QStringList& LoginMethods() {
    static const QStringList methods{
        QStringLiteral("auto"),     QStringLiteral("plain"),       QStringLiteral("login"),
        QStringLiteral("cram-md5"), QStringLiteral("scram-sha-1"), QStringLiteral("scram-sha-256"),
        QStringLiteral("gssapi"),   QStringLiteral("xoauth2"),     QStringLiteral("oauthbearer")};
    return methods;
}

TAccountEditor::TAccountEditor(QDialog& Dialog, Ui::SettingsForm& Form)
    : QObject(&Dialog), AskAccountName(AskName), FDialog(Dialog), F(Form) {
    // The item data holds the stored spelling and the label only shows it: "cram-md5" appears as
    // "CRAM-MD5", and ServerSettings still takes "cram-md5".
    for (const QString& method : LoginMethods())
        F.cbAuth->addItem(method == QStringLiteral("auto")
                              ? tr("Automatic (the strongest both sides know)")
                              : method.toUpper(),
                          method);
    // A few lines each, so the sender page does not make the dialog tall.
    F.lstIdentities->setMaximumHeight(F.lstIdentities->fontMetrics().lineSpacing() * 4 + 8);
    F.mmoSignature->setMaximumHeight(F.mmoSignature->fontMetrics().lineSpacing() * 5 + 12);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so
    // ShowAccounts and the rollback in cbAccountChange do not call the handler again.
    connect(F.cbAccount, &QComboBox::activated, this,
            [this](int Index) { ReportErrors([this, Index] { cbAccountChange(Index); }); });
    connect(F.lstIdentities, &QListWidget::currentRowChanged, this,
            [this](int Row) { ReportErrors([this, Row] { lstIdentitiesChange(Row); }); });
    connect(F.btnAddAccount, &QPushButton::clicked, this, Guarded([this] { AddAccount(); }));
    connect(F.btnRemoveAccount, &QPushButton::clicked, this, Guarded([this] { RemoveAccount(); }));
    connect(F.btnAddIdentity, &QPushButton::clicked, this, Guarded([this] { AddIdentity(); }));
    connect(F.btnRemoveIdentity, &QPushButton::clicked, this,
            Guarded([this] { RemoveIdentity(); }));
}

// Accounts must hold at least one account with at least one identity, since Shown and ShowIdentity
// index them unchecked.
void TAccountEditor::Show(const TAccounts& Accounts) {
    FBefore = Accounts;
    FEdited = Accounts;
    FAccount = 0;
    ShowAccounts();
    ShowAccount(0);
}

void TAccountEditor::ShowAccounts() {
    const QSignalBlocker quiet(F.cbAccount);
    F.cbAccount->clear();
    for (const TAccount& account : FEdited.Items)
        F.cbAccount->addItem(account.Name.empty() ? tr("Default account")
                                                  : QString::fromStdString(account.Name));
    F.cbAccount->setCurrentIndex(FAccount);
}

void TAccountEditor::ShowAccount(int Index) {
    FAccount = Index;
    const TAccount& account = Shown();
    const TAppSettings& s = account.Settings;
    F.eSMTP->setText(QString::fromStdString(s.SmtpHost));
    F.ePort->setText(QString::number(s.SmtpPort));
    F.cbSecurity->setCurrentIndex(SecurityIndex(SecurityFromText(s.Security)));
    F.eUserName->setText(QString::fromStdString(s.UserName));
    F.ePasswordCommand->setText(QString::fromStdString(s.PasswordCommand));
    F.eCAFile->setText(QString::fromStdString(s.CAFile));
    // The stored text is matched trimmed and in lower case, so " PLAIN" finds "plain". An unlisted
    // method is appended with its own text as data; with only the nine known methods listed, it
    // gets index 9.
    const int method = F.cbAuth->findData(QString::fromStdString(LowerCase(Trim(s.Auth))));
    if (method < 0) // a method written by hand stays chosen
        F.cbAuth->addItem(QString::fromStdString(s.Auth), QString::fromStdString(s.Auth));
    F.cbAuth->setCurrentIndex(method < 0 ? F.cbAuth->count() - 1 : method);
    F.eOrg->setText(QString::fromStdString(s.Organization));
    F.btnRemoveAccount->setEnabled(Index > 0);
    FIdentity = 0;
    ShowIdentities();
    // Sent last, when the server fields already hold the new account's values for the slots to
    // read.
    emit serverShown();
}

void TAccountEditor::ShowIdentities() {
    {
        const QSignalBlocker quiet(F.lstIdentities);
        F.lstIdentities->clear();
        for (const TIdentity& identity : Shown().Identities)
            F.lstIdentities->addItem(IdentityText(identity));
        F.lstIdentities->setCurrentRow(FIdentity);
    }
    // The row handler did not run while the signals were blocked, so the fields are filled by this
    // call.
    ShowIdentity(FIdentity);
}

void TAccountEditor::ShowIdentity(int Index) {
    FIdentity = Index;
    const TIdentity& identity = Shown().Identities[static_cast<std::size_t>(Index)];
    F.eName->setText(QString::fromStdString(identity.SenderName));
    F.eReply->setText(QString::fromStdString(identity.Email));
    F.eReplyTo->setText(QString::fromStdString(identity.ReplyTo));
    F.mmoSignature->setPlainText(QString::fromStdString(identity.Signature));
    F.eSigningKey->setText(QString::fromStdString(identity.SigningKey));
    // The account's own identity is the account: it goes only with it.
    F.btnRemoveIdentity->setEnabled(Index > 0);
}

TAppSettings TAccountEditor::ServerSettings() const {
    // Starts from the stored settings so that keys the server page has no field for, such as the
    // sender's name, are kept.
    TAppSettings edited = FEdited.Items[static_cast<std::size_t>(FAccount)].Settings;
    edited.SmtpHost = TrimmedText(*F.eSMTP);
    edited.SmtpPort = PortFieldValue(*F.ePort, " (Mail Server page)");
    // An unknown mode from the file stays as it was.
    if (const std::optional<TmsSecurity> chosen = SecurityAt(F.cbSecurity->currentIndex()))
        edited.Security = SecurityText(*chosen);
    edited.UserName = TrimmedText(*F.eUserName);
    edited.PasswordCommand = TrimmedText(*F.ePasswordCommand);
    edited.CAFile = TrimmedText(*F.eCAFile);
    edited.Auth = F.cbAuth->currentData().toString().toStdString();
    edited.Organization = TrimmedText(*F.eOrg);
    // Runs after the fields are in, so the hook sees the edited values and has the last word on
    // them.
    if (OnTakeServer)
        OnTakeServer(edited);
    return edited;
}

void TAccountEditor::TakeServer() {
    TAccount& account = Shown();
    // ServerSettings builds a separate copy, so a port that cannot be read throws before the
    // account is touched.
    account.Settings = ServerSettings();
}

void TAccountEditor::TakeIdentity() {
    TAccount& account = Shown();
    // FIdentity must still be the identity the fields were filled from; otherwise one identity's
    // text would overwrite another's.
    TIdentity& identity = account.Identities[static_cast<std::size_t>(FIdentity)];
    identity.SenderName = TrimmedText(*F.eName);
    identity.Email = TrimmedText(*F.eReply);
    identity.ReplyTo = TrimmedText(*F.eReplyTo);
    identity.Signature = F.mmoSignature->toPlainText().toStdString();
    identity.SigningKey = TrimmedText(*F.eSigningKey);
    // The account's own identity is kept in the account's keys.
    if (FIdentity == 0) {
        account.Settings.SenderName = identity.SenderName;
        account.Settings.Email = identity.Email;
        account.Settings.ReplyTo = identity.ReplyTo;
        account.Settings.Signature = identity.Signature;
        account.Settings.SigningKey = identity.SigningKey;
    }
    if (QListWidgetItem* row = F.lstIdentities->item(FIdentity))
        row->setText(IdentityText(identity));
}

// The list itself is returned, not a copy: SaveAccounts gives new identities their section names
// in the list it is passed.
TAccounts& TAccountEditor::Edited() {
    TakeIdentity();
    TakeServer();
    return FEdited;
}

void TAccountEditor::cbAccountChange(int Index) {
    if (Index == FAccount)
        return;
    try {
        TakeIdentity();
        TakeServer();
    } catch (...) {
        // The account stays shown until its fields can be taken.
        const QSignalBlocker quiet(F.cbAccount);
        F.cbAccount->setCurrentIndex(FAccount);
        throw;
    }
    ShowAccount(Index);
}

void TAccountEditor::lstIdentitiesChange(int Row) {
    if (Row < 0 || Row == FIdentity)
        return;
    TakeIdentity();
    ShowIdentity(Row);
}

void TAccountEditor::AddAccount() {
    const std::string name = Trim(AskAccountName(&FDialog).toStdString());
    if (name.empty())
        return;
    // The name becomes part of a section header, "[account NAME]", which a line break or "]" would
    // cut short.
    if (FindAccount(FEdited, name) || HasLineBreak(name) || name.find(']') != std::string::npos) {
        ErrorBox(&FDialog, tr("There is an account called \"%1\" already, or the name cannot "
                              "be used. Choose another name.")
                               .arg(QString::fromStdString(name)));
        return;
    }
    // Taken before the list grows, so a bad port stops here with no half-made account added.
    TakeIdentity();
    TakeServer();
    TAppSettings settings = DefaultAppSettings();
    // Cleared before DefaultAccountOnly copies the address into the account's own identity.
    // SaveAccounts refuses the account until an address is entered.
    settings.Email.clear();
    TAccounts fresh = DefaultAccountOnly(settings);
    fresh.Items[0].Name = name;
    FEdited.Items.push_back(std::move(fresh.Items[0]));
    FAccount = static_cast<int>(FEdited.Items.size()) - 1;
    ShowAccounts();
    ShowAccount(FAccount);
    F.pcSettings->setCurrentWidget(F.tsServer);
    F.eSMTP->setFocus();
}

void TAccountEditor::RemoveAccount() {
    if (FAccount == 0)
        return;
    // Its identities are stored inside it and go too; their sections in the file stay until
    // SaveAccounts compares the lists.
    FEdited.Items.erase(FEdited.Items.begin() + FAccount);
    FAccount = 0;
    ShowAccounts();
    ShowAccount(0);
}

void TAccountEditor::AddIdentity() {
    // Taken first because the new identity copies the account's own, which may be the one being
    // edited.
    TakeIdentity();
    TAccount& account = Shown();
    TIdentity identity = account.Identities.front();
    // An empty name marks an identity with no section yet; SaveAccounts gives it one. The address
    // and signing key are not inherited from the account, so they start empty.
    identity.Name.clear();
    identity.Email.clear();
    identity.SigningKey.clear();
    account.Identities.push_back(std::move(identity));
    FIdentity = static_cast<int>(account.Identities.size()) - 1;
    ShowIdentities();
    F.pcSettings->setCurrentWidget(F.tsUser);
    F.eReply->setFocus();
}

void TAccountEditor::RemoveIdentity() {
    if (FIdentity == 0)
        return;
    TAccount& account = Shown();
    account.Identities.erase(account.Identities.begin() + FIdentity);
    FIdentity = 0;
    ShowIdentities();
}

} // namespace tarvo
