/*
 * Turns the sections of a settings file into accounts with identities, and writes edits back.
 * ReadAccounts puts the "settings" section first, adds each "account NAME" section, then attaches
 * the "identity NAME" sections to the accounts they name. The first identity of an account is
 * built from the account's own settings; inheritance, section names and saving rely on it being
 * there. SaveAccounts needs both the edited list and the list as read: it checks, erases the
 * sections that are gone, then writes. For the further identities it writes only keys whose value
 * changed.
 */
#include "app/settings/accounts.h"

#include "mail/message/address_lists.h"
#include "mail/message/message_parts.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "platform/strutils.h"

#include <algorithm>
#include <optional>

namespace tarvo {

namespace {

// The name after Kind in a section's name ("account work" is Kind "account", name "work");
// nothing for a section of another kind.
std::optional<std::string> NameOfKind(std::string_view Section, std::string_view Kind) {
    if (Section.size() < Kind.size() || !SameText(Section.substr(0, Kind.size()), Kind))
        return std::nullopt;
    const std::string_view rest = Section.substr(Kind.size());
    // Only a blank may follow the kind, so "accounts" is no account section. A bare "account"
    // gives an empty name rather than nothing, which lets ReadAccounts report it.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
        return std::nullopt;
    return std::string(TrimView(rest));
}

// The address alone of a text that may carry a name ("Ann <ann@x>"); as it stands when it is
// no mailbox, so a malformed setting still matches itself.
std::string BareAddress(std::string_view Text) {
    try {
        TmsMailAddress mailbox;
        TypedMailbox(Text, mailbox);
        return mailbox.Address();
    } catch (const EInvalidAddress&) {
        return std::string(TrimView(Text));
    }
}

// The empty name marks an account's own identity: IdentitySection and IdentityNamed go by it.
// SettingsAs copies the same fields back, so a field added here belongs there too.
TIdentity OwnIdentity(const TAppSettings& Settings) {
    return {.Name = {},
            .Email = Settings.Email,
            .SenderName = Settings.SenderName,
            .ReplyTo = Settings.ReplyTo,
            .Signature = Settings.Signature,
            .Sign = Settings.Sign,
            .Encrypt = Settings.Encrypt,
            .SigningKey = Settings.SigningKey,
            .Autocrypt = Settings.Autocrypt};
}

TAccount ReadAccount(const std::string& FileName, const std::string& Section, std::string Name,
                     const std::function<std::string()>& DefaultSender) {
    TAccount account{.Name = std::move(Name),
                     .Settings = ReadSettingsSection(FileName, Section, DefaultSender),
                     .Identities = {}};
    account.Identities.push_back(OwnIdentity(account.Settings));
    return account;
}

void ReadIdentity(const TIniFile& Ini, const std::string& Section, std::string Name,
                  TAccounts& Into) {
    const std::string where = "[" + Section + "] in " + Ini.FileName();
    const std::string accountName = Ini.ReadString(Section, "account", "");
    // Without an account key the name is empty, which matches the default account, whose name is
    // empty too.
    auto account = std::find_if(Into.Items.begin(), Into.Items.end(),
                                [&](const TAccount& a) { return SameText(a.Name, accountName); });
    if (account == Into.Items.end())
        throw Exception(where + " names no account '" + accountName + "'");
    const TIdentity& own = account->Identities.front();
    // Missing keys take the value of the account's own identity, apart from email and signingkey,
    // which are not inherited and default to empty.
    TIdentity identity{.Name = std::move(Name),
                       .Email = Ini.ReadString(Section, "email", ""),
                       .SenderName = Ini.ReadString(Section, "sendername", own.SenderName),
                       .ReplyTo = Ini.ReadString(Section, "replyto", own.ReplyTo),
                       .Signature = own.Signature,
                       .Sign = Ini.ReadInteger(Section, "sign", own.Sign),
                       .Encrypt = Ini.ReadInteger(Section, "encrypt", own.Encrypt),
                       .SigningKey = Ini.ReadString(Section, "signingkey", ""),
                       .Autocrypt = Ini.ReadInteger(Section, "autocrypt", own.Autocrypt)};
    // A value in the file is one line, so getting the default "\n" back means that the key is
    // missing. A key that is present but empty replaces the inherited signature instead of keeping
    // it.
    if (const std::string signature = Ini.ReadString(Section, "signature", "\n"); signature != "\n")
        identity.Signature = SignatureFromValue(signature);
    if (identity.Email.empty())
        throw Exception(where + " has no email");
    // The reference own points into this vector, and push_back may move its elements, so own must
    // not be used after this line.
    account->Identities.push_back(std::move(identity));
}

} // namespace

TAccounts ReadAccounts(const std::string& FileName,
                       const std::function<std::string()>& DefaultSender) {
    const TIniFile ini(FileName);
    const std::vector<std::string> sections = ini.SectionNames();
    // Looked up once however many accounts lack an address: it may ask the name servers.
    std::optional<std::string> sender;
    const std::function<std::string()> defaultSender = [&] {
        if (!sender)
            sender = DefaultSender();
        return *sender;
    };
    TAccounts accounts;
    // The default account is the first item, where AccountForAddress falls back to it.
    accounts.Items.push_back(ReadAccount(FileName, "settings", {}, defaultSender));
    for (const std::string& section : sections) {
        std::optional<std::string> name = NameOfKind(section, "account");
        if (!name)
            continue;
        // An empty name would make the account indistinguishable from the default one.
        if (name->empty())
            throw Exception("[" + section + "] in " + FileName + " needs a name: [account NAME]");
        accounts.Items.push_back(ReadAccount(FileName, section, std::move(*name), defaultSender));
    }
    // After every account, so an identity may come before its account's section.
    for (const std::string& section : sections) {
        if (std::optional<std::string> name = NameOfKind(section, "identity"))
            ReadIdentity(ini, section, std::move(*name), accounts);
    }
    return accounts;
}

TAccounts DefaultAccountOnly(const TAppSettings& Settings) {
    TAccounts accounts;
    accounts.Items.push_back(
        {.Name = {}, .Settings = Settings, .Identities = {OwnIdentity(Settings)}});
    return accounts;
}

// An empty name finds the default account. The pointer goes into Accounts and lasts only until
// Items changes.
const TAccount* FindAccount(const TAccounts& Accounts, std::string_view Name) {
    const auto it = std::find_if(Accounts.Items.begin(), Accounts.Items.end(),
                                 [Name](const TAccount& a) { return SameText(a.Name, Name); });
    return it == Accounts.Items.end() ? nullptr : &*it;
}

const TIdentity* FindIdentity(const TAccount& Account, std::string_view Address) {
    const std::string wanted = BareAddress(Address);
    const auto it = std::find_if(
        Account.Identities.begin(), Account.Identities.end(), [&wanted](const TIdentity& i) {
            // An empty address matches nothing, not even a new identity whose address is still
            // empty.
            return !wanted.empty() && SameText(BareAddress(i.Email), wanted);
        });
    return it == Account.Identities.end() ? nullptr : &*it;
}

const TAccount& AccountForAddress(const TAccounts& Accounts, std::string_view Address) {
    for (const TAccount& account : Accounts.Items) {
        if (FindIdentity(account, Address))
            return account;
    }
    // Needs at least one account; ReadAccounts and DefaultAccountOnly both give one.
    return Accounts.Items.front();
}

TAppSettings SettingsAs(const TAccount& Account, const TIdentity& Identity) {
    TAppSettings settings = Account.Settings;
    settings.Email = Identity.Email;
    settings.SenderName = Identity.SenderName;
    settings.ReplyTo = Identity.ReplyTo;
    settings.Signature = Identity.Signature;
    settings.Sign = Identity.Sign;
    settings.Encrypt = Identity.Encrypt;
    settings.SigningKey = Identity.SigningKey;
    settings.Autocrypt = Identity.Autocrypt;
    return settings;
}

// An identity named "ann@x" gives "identity ann@x". A new identity still without a name would give
// the account's own section, so SaveAccounts names it before it is written.
std::string IdentitySection(const TAccount& Account, const TIdentity& Identity) {
    if (!Identity.Name.empty())
        return "identity " + Identity.Name;
    return Account.Name.empty() ? "settings" : "account " + Account.Name;
}

namespace {

// Writes a key only where the file reads another value now (Current): what the user left
// as it was, a key inherited from the account included, stays out of the file.
void WriteChanged(TIniFile& Ini, const std::string& Section, std::string_view Key,
                  const std::string& Value, const std::string& Current) {
    if (Value != Current)
        Ini.WriteString(Section, Key, Value);
}

// Searches across all accounts because an identity's section name carries no account. Empty names
// are skipped, or an account's own identity could be taken for the match.
const TIdentity* IdentityNamed(const TAccounts& Accounts, std::string_view Name) {
    for (const TAccount& account : Accounts.Items)
        for (const TIdentity& identity : account.Identities)
            if (!identity.Name.empty() && SameText(identity.Name, Name))
                return &identity;
    return nullptr;
}

// The identity of Before that Identity was read as: the same section, or the same account's own.
const TIdentity* Counterpart(const TAccounts& Before, const TAccount& Account,
                             const TIdentity& Identity) {
    // A null result means that Before has no such identity or account. SaveSecureChoices then
    // writes nothing, while WriteIdentity compares with the inherited values instead.
    if (!Identity.Name.empty())
        return IdentityNamed(Before, Identity.Name);
    const TAccount* account = FindAccount(Before, Account.Name);
    return account ? &account->Identities.front() : nullptr;
}

void WriteChoices(TIniFile& Ini, const std::string& Section, const TIdentity& Identity,
                  const TIdentity& Current) {
    WriteChanged(Ini, Section, "sign", std::to_string(Identity.Sign), std::to_string(Current.Sign));
    WriteChanged(Ini, Section, "encrypt", std::to_string(Identity.Encrypt),
                 std::to_string(Current.Encrypt));
}

// A section name of its own for a new identity: its address, numbered when that is taken.
std::string NewIdentityName(const TAccounts& Accounts, const TIdentity& Identity) {
    const std::string base = BareAddress(Identity.Email);
    std::string name = base;
    // With "ann@x" and "ann@x 2" taken, the loop runs twice and gives "ann@x 3". Identities named
    // earlier in the same save count as taken, so two new ones with one address get different
    // sections.
    for (int n = 2; IdentityNamed(Accounts, name); ++n)
        name = base + " " + std::to_string(n);
    return name;
}

void CheckIdentity(const TAccount& Account, const TIdentity& Identity) {
    const std::string where =
        Account.Name.empty() ? "the default account" : "the account '" + Account.Name + "'";
    if (Trim(Identity.Email).empty())
        throw Exception("An identity of " + where + " has no e-mail address");
    CheckAppSettings(SettingsAs(Account, Identity));
}

// Current: the identity as the file held it; nullptr for a new one, whose keys stand against
// what it would inherit from the account's own.
void WriteIdentity(TIniFile& Ini, const TAccount& Account, const TIdentity& Identity,
                   const TIdentity* Current) {
    const std::string section = IdentitySection(Account, Identity);
    const TIdentity& own = Account.Identities.front();
    // Mirrors the defaults ReadIdentity uses; if the two differed, a key could be left out here
    // and read back as another value.
    const TIdentity inherited{.Name = {},
                              .Email = {},
                              .SenderName = own.SenderName,
                              .ReplyTo = own.ReplyTo,
                              .Signature = own.Signature,
                              .Sign = own.Sign,
                              .Encrypt = own.Encrypt,
                              .SigningKey = {},
                              .Autocrypt = own.Autocrypt};
    const TIdentity& base = Current ? *Current : inherited;
    // The "\n" equals no account name, so a new identity always gets its account key, even an
    // empty one for the default account. For an existing identity the file's own text is compared.
    WriteChanged(Ini, section, "account", Account.Name,
                 Current ? Ini.ReadString(section, "account", "") : "\n");
    WriteChanged(Ini, section, "email", Identity.Email, base.Email);
    WriteChanged(Ini, section, "sendername", Identity.SenderName, base.SenderName);
    WriteChanged(Ini, section, "replyto", Identity.ReplyTo, base.ReplyTo);
    WriteChanged(Ini, section, "signature", SignatureValue(Identity.Signature),
                 SignatureValue(base.Signature));
    WriteChanged(Ini, section, "signingkey", Identity.SigningKey, base.SigningKey);
    WriteChanged(Ini, section, "autocrypt", std::to_string(Identity.Autocrypt),
                 std::to_string(base.Autocrypt));
    WriteChoices(Ini, section, Identity, base);
}

} // namespace

void SaveSecureChoices(const std::string& FileName, const TAccounts& Accounts) {
    // The file is read again only where there is something of its own to write.
    const bool defaultAlone =
        Accounts.Items.size() == 1 && Accounts.Items[0].Identities.size() == 1;
    if (Accounts.Items.empty() || defaultAlone)
        return;
    // The sender lookup is replaced by one that gives an empty text, as only the sign and encrypt
    // values are compared here.
    const TAccounts current = ReadAccounts(FileName, [] { return std::string(); });
    TIniFile ini(FileName);
    for (const TAccount& account : Accounts.Items)
        for (const TIdentity& identity : account.Identities) {
            const bool defaultsOwn = account.Name.empty() && identity.Name.empty();
            const TIdentity* was = Counterpart(current, account, identity);
            // No counterpart means the file has no section for it yet, and writing two keys alone
            // would leave an incomplete one.
            if (!defaultsOwn && was)
                WriteChoices(ini, IdentitySection(account, identity), identity, *was);
        }
}

void SaveAccounts(const std::string& FileName, TAccounts& Edited, const TAccounts& Before) {
    // These checks run before the first write, so an identity they reject leaves the file as it
    // was.
    for (const TAccount& account : Edited.Items)
        for (const TIdentity& identity : account.Identities)
            if (!account.Name.empty() || !identity.Name.empty()) // the default's: SaveAppSettings
                CheckIdentity(account, identity);
    TIniFile ini(FileName);
    // Erasing comes before writing: an identity removed and added again with the same address can
    // get the same section name, and erasing later would delete the new keys.
    for (const TAccount& account : Before.Items) {
        const bool kept = FindAccount(Edited, account.Name) != nullptr;
        for (const TIdentity& identity : account.Identities)
            if (!identity.Name.empty() && (!kept || !IdentityNamed(Edited, identity.Name)))
                ini.EraseSection(IdentitySection(account, identity));
        if (!kept)
            ini.EraseSection(IdentitySection(account, account.Identities.front()));
    }
    for (TAccount& account : Edited.Items) {
        // The default account's own keys are SaveAppSettings'.
        if (!account.Name.empty())
            SaveSettingsSection(FileName, IdentitySection(account, account.Identities.front()),
                                SettingsAs(account, account.Identities.front()));
        // Starts at 1 because item 0 is the account's own identity, whose keys are in the
        // account's section.
        for (std::size_t i = 1; i < account.Identities.size(); ++i) {
            TIdentity& identity = account.Identities[i];
            // Looked up before the name is given. Afterwards the new name could match a removed
            // identity in Before, and only the differences from it would be written to a section
            // already erased.
            const TIdentity* was =
                identity.Name.empty() ? nullptr : Counterpart(Before, account, identity);
            if (identity.Name.empty())
                identity.Name = NewIdentityName(Edited, identity);
            WriteIdentity(ini, account, identity, was);
        }
    }
}

} // namespace tarvo
