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

TIdentity OwnIdentity(const TAppSettings& Settings) {
    return {.Name = {},
            .Email = Settings.Email,
            .SenderName = Settings.SenderName,
            .ReplyTo = Settings.ReplyTo,
            .Signature = Settings.Signature};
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
    auto account = std::find_if(Into.Items.begin(), Into.Items.end(),
                                [&](const TAccount& a) { return SameText(a.Name, accountName); });
    if (account == Into.Items.end())
        throw Exception(where + " names no account '" + accountName + "'");
    const TIdentity& own = account->Identities.front();
    TIdentity identity{.Name = std::move(Name),
                       .Email = Ini.ReadString(Section, "email", ""),
                       .SenderName = Ini.ReadString(Section, "sendername", own.SenderName),
                       .ReplyTo = Ini.ReadString(Section, "replyto", own.ReplyTo),
                       .Signature = own.Signature};
    if (const std::string signature = Ini.ReadString(Section, "signature", "\n"); signature != "\n")
        identity.Signature = SignatureFromValue(signature);
    if (identity.Email.empty())
        throw Exception(where + " has no email");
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
    accounts.Items.push_back(ReadAccount(FileName, "settings", {}, defaultSender));
    for (const std::string& section : sections) {
        std::optional<std::string> name = NameOfKind(section, "account");
        if (!name)
            continue;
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

const TAccount* FindAccount(const TAccounts& Accounts, std::string_view Name) {
    const auto it = std::find_if(Accounts.Items.begin(), Accounts.Items.end(),
                                 [Name](const TAccount& a) { return SameText(a.Name, Name); });
    return it == Accounts.Items.end() ? nullptr : &*it;
}

const TIdentity* FindIdentity(const TAccount& Account, std::string_view Address) {
    const std::string wanted = BareAddress(Address);
    const auto it = std::find_if(
        Account.Identities.begin(), Account.Identities.end(), [&wanted](const TIdentity& i) {
            return !wanted.empty() && SameText(BareAddress(i.Email), wanted);
        });
    return it == Account.Identities.end() ? nullptr : &*it;
}

const TAccount& AccountForAddress(const TAccounts& Accounts, std::string_view Address) {
    for (const TAccount& account : Accounts.Items) {
        if (FindIdentity(account, Address))
            return account;
    }
    return Accounts.Items.front();
}

TAppSettings SettingsAs(const TAccount& Account, const TIdentity& Identity) {
    TAppSettings settings = Account.Settings;
    settings.Email = Identity.Email;
    settings.SenderName = Identity.SenderName;
    settings.ReplyTo = Identity.ReplyTo;
    settings.Signature = Identity.Signature;
    return settings;
}

} // namespace tarvo
