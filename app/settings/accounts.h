// The accounts and identities of the settings file. [settings] is the default account; each
// "[account NAME]" section is another, with the same keys read by the same rules (a missing
// key takes its default, never the default account's value: a password command or a user
// name must not follow into another server's account). "[identity NAME]" sections give an
// account more sender identities: account= names it (empty or missing: the default account),
// email= is required, sendername=, replyto= and signature= fall back to the account's own, and
// so do sign= and encrypt= (the window's toggles as last left with it); signingkey= does not: a
// key belongs to an address, so an identity without one signs with the key of its own address.
#pragma once

#include "app/settings/app_settings.h"

#include <cstdint>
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
    int32_t Sign = 0;
    int32_t Encrypt = 0;
    std::string SigningKey; // empty: the key of Email
    int32_t Autocrypt = 0;  // the Autocrypt header on what this identity sends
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

// The default account alone, as Settings has it.
TAccounts DefaultAccountOnly(const TAppSettings& Settings);

// The account called Name (in any letter case); nullptr when there is none.
const TAccount* FindAccount(const TAccounts& Accounts, std::string_view Name);

// The identity of Account whose address is Address (in any letter case; either may carry a
// name, "Ann <ann@x>", which is not compared); nullptr for none.
const TIdentity* FindIdentity(const TAccount& Account, std::string_view Address);

// The first account that has an identity of Address; the default account when none has.
const TAccount& AccountForAddress(const TAccounts& Accounts, std::string_view Address);

// Account's settings as Identity sends: its address, name, Reply-To, signature, Sign and
// Encrypt choices and signing key.
TAppSettings SettingsAs(const TAccount& Account, const TIdentity& Identity);

// The section Identity's keys live in: "settings", "account NAME" or "identity NAME".
std::string IdentitySection(const TAccount& Account, const TIdentity& Identity);

// Writes the Sign and Encrypt choices of every identity but the default account's own (which
// SaveAppSettings writes) where they differ from what the file reads now; every other line
// stays. EIniFileException "Unable to write to %s".
void SaveSecureChoices(const std::string& FileName, const TAccounts& Accounts);

// The accounts as the account editor leaves them, written over Before (the accounts as they
// were read): the sections of the accounts and identities that are gone are removed (an
// account's identities with it), every other account's and identity's keys written as
// SaveSettingsSection writes them; a new identity (Name empty) gets a section named after its
// address. The default account's keys are SaveAppSettings'. Every line of the file the
// accounts do not own stays as it was. Exception naming the account or identity that cannot be
// stored (CheckAppSettings, an identity without an address), before the file is touched.
void SaveAccounts(const std::string& FileName, TAccounts& Edited, const TAccounts& Before);

} // namespace tarvo
