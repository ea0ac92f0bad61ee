// The accounts and identities of the settings file. [settings] is the default account; each
// "[account NAME]" section is another, with the same keys read by the same rules (a missing
// key takes its default, never the default account's value: a password command or a user
// name must not follow into another server's account). "[identity NAME]" sections give an
// account more sender identities: account= names it (empty or missing: the default account),
// email= is required, sendername=, replyto= and signature= fall back to the account's own.
#pragma once

#include "app/settings/app_settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct TIdentity {
    std::string Name; // its section's name; "" for the account's own
    std::string Email;
    std::string SenderName;
    std::string ReplyTo;
    std::string Signature;
};

struct TAccount {
    std::string Name; // "" for the default account, [settings]
    TAppSettings Settings;
    std::vector<TIdentity> Identities; // the account's own first, then its sections in order
};

struct TAccounts {
    std::vector<TAccount> Items; // the default account first
};

// Every account and identity of the file. Exception naming the section and the file for an
// account without a name, an identity without an address or naming no account of the file,
// and for a key that cannot be read (ReadSettingsSection). DefaultSender as ReadAppSettings
// takes it, run for each account without an address.
TAccounts ReadAccounts(const std::string& FileName,
                       const std::function<std::string()>& DefaultSender = DefaultSenderAddress);

// The account called Name (in any letter case); nullptr when there is none.
const TAccount* FindAccount(const TAccounts& Accounts, std::string_view Name);

// The identity of Account whose address is Address (in any letter case; either may carry a
// name, "Ann <ann@x>", which is not compared); nullptr for none.
const TIdentity* FindIdentity(const TAccount& Account, std::string_view Address);

// The first account that has an identity of Address; the default account when none has.
const TAccount& AccountForAddress(const TAccounts& Accounts, std::string_view Address);

// Account's settings as Identity sends: its address, name, Reply-To and signature.
TAppSettings SettingsAs(const TAccount& Account, const TIdentity& Identity);

} // namespace tarvo
