// The compose window's From selector: every account's identities, the default account's own
// first, each as "Name <address>" and, where there are several accounts, the account's name.
#pragma once

#include "app/settings/accounts.h"

#include <QComboBox>
#include <string_view>

namespace tarvo {

// An identity by its place in TAccounts: Items[Account].Identities[Identity].
struct TIdentityChoice {
    int Account = 0;
    int Identity = 0;
    friend bool operator==(const TIdentityChoice&, const TIdentityChoice&) = default;
};

// The choice of Accounts whose account is called Account and whose identity has Address; the
// identity of Address in any account when that account has none; else the default's own.
TIdentityChoice FindChoice(const TAccounts& Accounts, std::string_view Account,
                           std::string_view Address);

class TFromSelector : public QComboBox {
    Q_OBJECT

public:
    explicit TFromSelector(QWidget* Parent = nullptr);

    // Lists the identities of Accounts, choosing the default account's own.
    void ShowAccounts(const TAccounts& Accounts);
    TIdentityChoice Chosen() const;
    // Chooses an identity without the change being announced (a draft shown, a new message).
    void Choose(TIdentityChoice Choice);
};

// An identity as a list shows it: "Name <address>" (its address as it stands when it is none).
QString IdentityText(const TIdentity& Identity);

} // namespace tarvo
