/*
 * Turns a typed mail address into a server proposal and stores the result as the owner's settings.
 * A change of the address restarts a timer; when it runs out, ProposeServer fills the server
 * fields from the table or with a guess, which a later DNS answer may replace. FDomain and
 * FServerEdited decide whether a proposal may still be shown, so a slow answer can't overwrite
 * newer input. Test and Save both read the fields through EditedSettings, and Save alone puts them
 * into the owner's settings.
 */
#include "app/settings/first_start_dialog.h"

#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/desktop_services/accessible_names.h"
#include "app/desktop_services/screen.h"
#include "app/oauth/sign_in_box.h"
#include "app/settings/settings_dialog.h"
#include "app/settings/smtp_settings.h"
#include "platform/strutils.h"

#include <QTimer>

namespace tarvo {

namespace {
std::string TrimmedText(const QLineEdit& field) {
    return Trim(field.text().toStdString());
}
} // namespace

TFirstStartForm::TFirstStartForm(TMainForm& Owner) : QDialog(&Owner), FOwner(Owner) {
    setupUi(this);
    // The box gets a callback instead of a copy, so it sees the fields as they stand when it asks.
    gbOAuth = new TOAuthSignInBox([this] { return EditedSettings(); }, Owner.Tokens(),
                                  Owner.SignInOpener(), this);
    FieldsLayout->addRow(gbOAuth);
    setFont(WindowFont());
    NameByLabels(*this);
    const TAppSettings& s = Owner.AppSettings();
    // Who the account says it is, rather than the program's name the defaults hold.
    const std::string fullName = DefaultSenderName();
    eName->setText(QString::fromStdString(fullName.empty() ? s.SenderName : fullName));
    eServer->setText(QString::fromStdString(s.SmtpHost));
    ePort->setText(QString::number(s.SmtpPort));
    cbSecurity->setCurrentIndex(SecurityIndex(SecurityFromText(s.Security)));

    FProposeDelay = new QTimer(this);
    FProposeDelay->setSingleShot(true);
    FProposeDelay->setInterval(400);
    connect(FProposeDelay, &QTimer::timeout, this, Guarded(this, &TFirstStartForm::ProposeServer));
    // Starting a running timer restarts it, so a domain typed without a 400 ms pause leads to one
    // proposal, not one for each letter.
    connect(eAddress, &QLineEdit::textChanged, FProposeDelay, qOverload<>(&QTimer::start));
    // textEdited, unlike textChanged, isn't emitted by setText, so the fields ShowProposal fills
    // don't count as edited by the user. The same holds for activated and setCurrentIndex below.
    for (QLineEdit* field : {eServer, ePort})
        connect(field, &QLineEdit::textEdited, this, [this] { FServerEdited = true; });
    connect(cbSecurity, &QComboBox::activated, this, [this] { FServerEdited = true; });
    connect(btnTest, &QPushButton::clicked, this, Guarded(this, &TFirstStartForm::btnTestClick));
    connect(btnSave, &QPushButton::clicked, this, Guarded(this, &TFirstStartForm::btnSaveClick));
    connect(btnSkip, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(*this);
}

void TFirstStartForm::ProposeServer() {
    const std::string domain = AddressDomain(TrimmedText(*eAddress));
    if (domain.empty() || FServerEdited || domain == FDomain)
        return;
    // Set before the lookup starts, because the callback compares against it and may run before
    // SrvLookup returns.
    FDomain = domain;
    if (const std::optional<TServerProposal> known = KnownProvider(domain)) {
        ShowProposal(*known);
        return;
    }
    ShowProposal(GuessedServer(domain));
    SrvLookup(this, QString::fromStdString("_submission._tcp." + domain),
              [this, domain](std::optional<TSrvRecord> record) {
                  // If the address moved from a.example to b.example meanwhile, FDomain is
                  // b.example and the late answer for a.example is dropped.
                  if (record && domain == FDomain && !FServerEdited)
                      ShowProposal(FromSrvRecord(*record));
              });
}

void TFirstStartForm::ShowProposal(const TServerProposal& Proposal) {
    eServer->setText(QString::fromStdString(Proposal.Host));
    ePort->setText(QString::number(Proposal.Port));
    cbSecurity->setCurrentIndex(SecurityIndex(SecurityFromText(Proposal.Security)));
    // The large providers and most others log in with the whole address.
    eUserName->setText(eAddress->text().trimmed());
    lblProposal->setText(tr("Server proposed from %1.").arg(Proposal.Source));
    gbOAuth->ProposeProvider(Proposal.OAuthProvider);
}

TAppSettings TFirstStartForm::EditedSettings() const {
    TAppSettings edited = FOwner.AppSettings();
    edited.SenderName = TrimmedText(*eName);
    edited.Email = TrimmedText(*eAddress);
    edited.SmtpHost = TrimmedText(*eServer);
    edited.SmtpPort = PortFieldValue(*ePort, "");
    edited.Security = SecurityText(SecurityAt(cbSecurity->currentIndex()).value_or(secNone));
    edited.UserName = TrimmedText(*eUserName);
    edited.OAuth = gbOAuth->Edited();
    return edited;
}

void TFirstStartForm::btnTestClick() {
    TestConnection(this, FOwner, EditedSettings(), CheckSetUp);
}

void TFirstStartForm::btnSaveClick() {
    // A bad port raises inside EditedSettings, before the assignment, so the owner's settings and
    // file stay as they were and the dialog isn't accepted.
    FOwner.FSettings = EditedSettings();
    FOwner.WriteSettings();
    accept();
}

void RunFirstStart(TMainForm& Owner) {
    TFirstStartForm dialog(Owner);
    dialog.exec();
}

} // namespace tarvo
