// The OAuth2 part of an account's settings, for the settings dialog and the first start: the
// provider, the client registered with it, and "Sign in…", which opens the provider's page in
// the browser and waits for it to come back (Cancel while it waits).
#pragma once

#include "app/oauth/oauth_tokens.h"
#include "app/settings/app_settings.h"

#include <QGroupBox>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo {

class TOAuthSignInBox : public QGroupBox {
    Q_OBJECT

public:
    // Account gives the account as edited so far (its server and user name).
    TOAuthSignInBox(std::function<TAppSettings()> Account, TOAuthTokenKeeper& Tokens,
                    TOAuthOpener Open, QWidget* Parent = nullptr);

    void Show(const TOAuthSettings& Settings);
    // The settings as edited; endpoints of the account's own (set in the file) stay.
    TOAuthSettings Edited() const;
    // Signs in, or cancels the sign-in that waits for the browser.
    void btnSignInClick();
    // Picks the provider of a server proposal, when the table knows it for the domain.
    void ProposeProvider(const std::string& Provider);

    // How long the browser may take: time to type a password and a second factor.
    int TimeoutSeconds = 300;

    QComboBox* cbProvider;
    QLineEdit* eClientId;
    QLineEdit* eClientSecret;
    QPushButton* btnSignIn;
    QLabel* lblSignIn;

private:
    void UpdateControls();
    void SignIn();

    std::function<TAppSettings()> FAccount;
    TOAuthTokenKeeper& FTokens;
    TOAuthOpener FOpen;
    TOAuthSettings FShown;
    bool FWaiting = false;
};

} // namespace tarvo
