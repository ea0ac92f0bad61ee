/*
 * Fills a combo box with one entry per identity of each account and converts between entries and
 * index pairs. Each entry carries its pair as a QPoint, x the account and y the identity, which
 * Chosen reads back and Choose searches for. The pairs are positions, so they hold only for the
 * account list they were made from.
 */
#include "app/compose/from_selector.h"

#include "mail/message/address_lists.h"
#include "mail/message/message_parts.h"

#include <QPoint>
#include <QSignalBlocker>

namespace tarvo {

TIdentityChoice FindChoice(const TAccounts& Accounts, std::string_view Account,
                           std::string_view Address) {
    if (Accounts.Items.empty())
        return {};
    const TAccount* account = FindAccount(Accounts, Account);
    // The named account counts only if it has the address; otherwise the address alone picks the
    // account.
    if (!account || !FindIdentity(*account, Address))
        account = &AccountForAddress(Accounts, Address);
    const TIdentity* identity = FindIdentity(*account, Address);
    if (!identity)
        return {};
    // Distances from the start of each list become the indexes: the third account's first identity
    // gives {2, 0}.
    return {static_cast<int>(account - Accounts.Items.data()),
            static_cast<int>(identity - account->Identities.data())};
}

QString IdentityText(const TIdentity& Identity) {
    TmsMailAddress mailbox;
    try {
        TypedMailbox(Identity.Email, mailbox);
    } catch (const EInvalidAddress&) {
        mailbox.SetAddress(Identity.Email); // shown as it stands; a send says what is wrong
    }
    // The sender's name wins over one the address carries, as in what is sent.
    if (!Identity.SenderName.empty())
        mailbox.SetName(Identity.SenderName);
    return QString::fromStdString(FormatAddress(mailbox));
}

TFromSelector::TFromSelector(QWidget* Parent) : QComboBox(Parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
}

void TFromSelector::ShowAccounts(const TAccounts& Accounts) {
    // Without this, clearing and refilling would signal index changes nobody chose.
    const QSignalBlocker quiet(this);
    clear();
    for (std::size_t a = 0; a < Accounts.Items.size(); ++a) {
        const TAccount& account = Accounts.Items[a];
        for (std::size_t i = 0; i < account.Identities.size(); ++i) {
            QString text = IdentityText(account.Identities[i]);
            // The account's name where it tells one server from another.
            if (Accounts.Items.size() > 1 && !account.Name.empty())
                text = tr("%1 (%2)").arg(text, QString::fromStdString(account.Name));
            addItem(text, QPoint(static_cast<int>(a), static_cast<int>(i)));
        }
    }
    setCurrentIndex(0);
}

TIdentityChoice TFromSelector::Chosen() const {
    // An empty list has no current data, which reads as (0, 0), the same as the first account's
    // first identity.
    const QPoint at = currentData().toPoint();
    return {at.x(), at.y()};
}

void TFromSelector::Choose(TIdentityChoice Choice) {
    const QSignalBlocker quiet(this);
    const int index = findData(QPoint(Choice.Account, Choice.Identity));
    setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace tarvo
