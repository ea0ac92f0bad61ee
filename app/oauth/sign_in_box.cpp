/*
 * A group box for choosing an OAuth2 provider, entering the client and signing in. Show keeps the
 * settings it is given in FShown, and Edited lays the controls' values over that copy, so fields
 * without a control, such as the scope, survive an edit. Signing in runs inside the button's click
 * handler while the flow's own event loop goes on delivering events; FWaiting marks that time and
 * turns the same button into Cancel.
 */
#include "app/oauth/sign_in_box.h"

#include "app/application.h"
#include "app/settings/smtp_settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvo {

namespace {

QString Text(const std::string& Value) {
    return QString::fromStdString(Value);
}

// The combo's entries: no OAuth2, then the table's providers by the names the file stores.
const char* const ProviderNames[] = {"", "google", "microsoft"};

} // namespace

TOAuthSignInBox::TOAuthSignInBox(std::function<TAppSettings()> Account, TOAuthTokenKeeper& Tokens,
                                 TOAuthOpener Open, QWidget* Parent)
    : QGroupBox(tr("OAuth2 sign-in"), Parent), cbProvider(new QComboBox(this)),
      eClientId(new QLineEdit(this)), eClientSecret(new QLineEdit(this)),
      btnSignIn(new QPushButton(tr("Sign &in…"), this)), lblSignIn(new QLabel(this)),
      FAccount(std::move(Account)), FTokens(Tokens), FOpen(std::move(Open)) {
    setObjectName(QStringLiteral("gbOAuth"));
    cbProvider->setObjectName(QStringLiteral("cbProvider"));
    eClientId->setObjectName(QStringLiteral("eClientId"));
    eClientSecret->setObjectName(QStringLiteral("eClientSecret"));
    btnSignIn->setObjectName(QStringLiteral("btnSignIn"));
    // Keeps Enter in one of the dialog's fields from starting a sign-in.
    btnSignIn->setAutoDefault(false);
    lblSignIn->setWordWrap(true);
    // The entries must stand in the order of ProviderNames, because the combo's index is used to
    // look up the stored name there.
    cbProvider->addItem(tr("None: log in with a password"));
    cbProvider->addItem(QStringLiteral("Google"));
    cbProvider->addItem(QStringLiteral("Microsoft"));
    eClientSecret->setPlaceholderText(tr("secret, if any"));
    // ID and secret on one row: the dialogs they sit in leave no other access key free.
    eClientId->setAccessibleName(tr("Client ID"));
    eClientSecret->setAccessibleName(tr("Client secret"));
    eClientId->setPlaceholderText(tr("ID"));
    auto* client = new QHBoxLayout;
    client->addWidget(eClientId, 1);
    client->addWidget(eClientSecret, 1);
    auto* form = new QFormLayout(this);
    form->addRow(tr("P&rovider:"), cbProvider);
    form->addRow(tr("C&lient ID and secret:"), client);
    // For a row that holds a layout, QFormLayout sets no buddy by itself, and the label's access
    // key would lead nowhere.
    qobject_cast<QLabel*>(form->labelForField(client))->setBuddy(eClientId);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblSignIn, 1);
    buttons->addWidget(btnSignIn);
    form->addRow(buttons);
    connect(cbProvider, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(btnSignIn, &QPushButton::clicked, this,
            Guarded(this, &TOAuthSignInBox::btnSignInClick));
    UpdateControls();
}

void TOAuthSignInBox::Show(const TOAuthSettings& Settings) {
    FShown = Settings;
    // Stays at the first entry when the stored name matches none of the others.
    int index = 0;
    for (int i = 1; i < cbProvider->count(); ++i)
        if (Settings.Provider == ProviderNames[i])
            index = i;
    cbProvider->setCurrentIndex(index);
    eClientId->setText(Text(Settings.ClientId));
    eClientSecret->setText(Text(Settings.ClientSecret));
    lblSignIn->clear();
    // Called outright, since setCurrentIndex sends no signal when the index stays the same, though
    // FShown may have changed.
    UpdateControls();
}

TOAuthSettings TOAuthSignInBox::Edited() const {
    TOAuthSettings edited = FShown;
    // Index 0 alone does not tell a choice of None from a provider the combo cannot show. If
    // FShown holds "google" and None is picked, the provider becomes empty; if it holds a name
    // outside the table, that name stays.
    const int index = cbProvider->currentIndex();
    // A provider written into the file by hand, or endpoints of its own, stay unless changed.
    if (index > 0 || OAuthProviderNamed(FShown.Provider))
        edited.Provider = ProviderNames[index];
    edited.ClientId = eClientId->text().trimmed().toStdString();
    edited.ClientSecret = eClientSecret->text().trimmed().toStdString();
    return edited;
}

// A name the combo does not have leaves the selection as it is.
void TOAuthSignInBox::ProposeProvider(const std::string& Provider) {
    for (int i = 1; i < cbProvider->count(); ++i)
        if (Provider == ProviderNames[i])
            cbProvider->setCurrentIndex(i);
}

void TOAuthSignInBox::UpdateControls() {
    // FShown counts too, so that an account with a token URL of its own can edit its client and
    // sign in while the combo stands at None.
    const bool used = cbProvider->currentIndex() > 0 || FShown.Used();
    eClientId->setEnabled(used && !FWaiting);
    eClientSecret->setEnabled(used && !FWaiting);
    cbProvider->setEnabled(!FWaiting);
    // Does not depend on FWaiting, because during the wait this button is the way to cancel.
    btnSignIn->setEnabled(used);
    btnSignIn->setText(FWaiting ? tr("Cancel sign-&in") : tr("Sign &in…"));
}

void TOAuthSignInBox::btnSignInClick() {
    // This click arrives while an earlier one is still inside SignIn. Cancel ends that wait, and
    // the earlier call then resets the controls.
    if (FWaiting) {
        FTokens.Cancel();
        return;
    }
    SignIn();
}

void TOAuthSignInBox::SignIn() {
    // The values now in the controls replace the account's OAuth2 part, so a sign-in uses edits
    // that are not saved yet.
    TAppSettings account = FAccount();
    account.OAuth = Edited();
    // Must be set before the flow starts: clicks are handled during the call below, and a second
    // one would otherwise start another sign-in.
    FWaiting = true;
    UpdateControls();
    lblSignIn->setText(tr("Waiting for the browser…"));
    try {
        FTokens.SignIn(account, FOpen, TimeoutSeconds);
    } catch (const EOAuthError& e) {
        // The controls are reset before the rethrow, so the box can be used again when the error
        // is reported. A cancel is the user's own wish and ends with the label alone.
        FWaiting = false;
        UpdateControls();
        lblSignIn->setText(e.Kind() == ekCanceled ? tr("Not signed in: canceled.")
                                                  : tr("Not signed in."));
        if (e.Kind() != ekCanceled)
            throw;
        return;
    }
    FWaiting = false;
    UpdateControls();
    lblSignIn->setText(tr("Signed in as %1.").arg(Text(PasswordAccount(account))));
}

} // namespace tarvo
