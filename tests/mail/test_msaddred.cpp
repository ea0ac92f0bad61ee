/*
 * Drives the modal address dialog as a user would and checks what comes back. EditWith copies an
 * address, arms a TDialogUser and calls Edit, which blocks until the dialog ends; the timer in
 * TDialogUser fires inside that wait, finds the dialog and runs the test's action on it. The
 * action has to end the dialog, otherwise the helper records a failure and rejects it. Two tests
 * work on a dialog object directly, without Edit.
 */
#include "mail/msaddred.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Plays the user: once Edit shows its dialog modally, runs Action on it. Gives up (and closes
// any address dialog) after a bounded number of looks.
class TDialogUser {
public:
    // The timer runs before any dialog exists and does its work once Edit handles events, so
    // create the object before calling Edit. The lambda holds this; the connection ends with
    // FTimer, a member.
    explicit TDialogUser(std::function<void(TMailAddressDlg&)> Action)
        : FAction(std::move(Action)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
        FTimer.start(5);
    }
    bool Acted() const { return FActed; }

private:
    void Look() {
        auto* dialog = qobject_cast<TMailAddressDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // 400 looks, 5 ms apart, wait about two seconds. Without the bound, an open dialog
            // that never became the active modal widget would block Edit for good.
            if (++FLooks >= 400)
                GiveUp();
            return;
        }
        // Stopped before the action, so events handled during it cannot fire the timer and run the
        // action twice.
        FTimer.stop();
        FActed = true;
        FAction(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    }

    // Searches the top-level widgets, because the dialog may be open without being the active
    // modal widget.
    void GiveUp() {
        FTimer.stop();
        ADD_FAILURE() << "no modal address dialog appeared";
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<TMailAddressDlg*>(widget))
                dialog->reject();
        }
    }

    std::function<void(TMailAddressDlg&)> FAction;
    QTimer FTimer;
    int FLooks = 0;
    bool FActed = false;
};

// The event goes straight to the widget, whatever has the focus. A line edit leaves Enter and Esc
// unaccepted, so they pass on to its parents and reach the dialog.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Counts hidden dialogs too: one that was closed but not destroyed still shows up here.
int AddressDialogsAlive() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<TMailAddressDlg*>(widget) != nullptr ? 1 : 0;
    return count;
}

// Runs Edit on a copy of Original while Action plays the user; returns the result.
TmsMailAddress EditWith(const TmsMailAddress& Original,
                        std::function<void(TMailAddressDlg&)> Action) {
    TmsMailAddress address;
    address.Assign(Original);
    // Must stand before Edit, which returns only after the dialog has ended.
    TDialogUser user(std::move(Action));
    address.Edit();
    EXPECT_TRUE(user.Acted());
    EXPECT_EQ(AddressDialogsAlive(), 0) << "Edit destroys its dialog";
    return TmsMailAddress(address.Address(), address.Name());
}

const TmsMailAddress Ann("ann@x", "Ann Lee");

} // namespace

TEST(AddressDialog, DesignAndTabOrder) {
    TMailAddressDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Address");
    EXPECT_EQ(dialog.Label2->text(), "Name");
    EXPECT_EQ(dialog.Label1->text(), "Address");
    EXPECT_EQ(dialog.OKButton->text(), "OK");
    EXPECT_TRUE(dialog.OKButton->isDefault());
    EXPECT_EQ(dialog.CancelButton->text(), "Cancel");
    EXPECT_EQ(dialog.Bevel1->frameShape(), QFrame::Box);
    EXPECT_TRUE(dialog.Bevel1->isAncestorOf(dialog.NameEdit));
    EXPECT_TRUE(dialog.Bevel1->isAncestorOf(dialog.AddressEdit));
    EXPECT_EQ(dialog.MailAddress().Name() + dialog.MailAddress().Address(), "");

    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the border does not resize";

    // The focus chain is circular and also holds widgets that Tab skips, such as labels. The walk
    // therefore filters by focus policy and stops at four hits or after 20 steps.
    std::vector<QWidget*> order;
    QWidget* widget = dialog.NameEdit;
    for (int i = 0; i < 20 && order.size() < 4; ++i, widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget);
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{dialog.NameEdit, dialog.AddressEdit, dialog.OKButton,
                                            dialog.CancelButton}));
}

TEST(AddressDialog, LoadAddressShowsACopy) {
    TMailAddressDlg dialog;
    TmsMailAddress address("zo\xc3\xab@x", "Zo\xc3\xab"); // UTF-8 bytes
    dialog.LoadAddress(address);
    EXPECT_EQ(dialog.NameEdit->text(), QString::fromUtf8("Zo\xc3\xab"));
    EXPECT_EQ(dialog.AddressEdit->text(), QString::fromUtf8("zo\xc3\xab@x"));
    EXPECT_EQ(dialog.MailAddress().Name(), "Zo\xc3\xab");
    dialog.NameEdit->setText("Other");
    // The click accepts a dialog that was never shown or executed; the result code is set all the
    // same.
    dialog.OKButton->click();
    EXPECT_EQ(address.Name(), "Zo\xc3\xab") << "the given address is not kept";
    EXPECT_EQ(dialog.MailAddress().Name(), "Other");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(AddressDialog, OKTakesTheTextsWholeAsTheyStand) {
    // Longer than 255 characters, so a name cut to a one-byte length would be noticed.
    const std::string longName(300, 'n');
    const TmsMailAddress edited = EditWith(Ann, [&](TMailAddressDlg& dialog) {
        EXPECT_EQ(dialog.NameEdit->text(), "Ann Lee");
        EXPECT_EQ(dialog.AddressEdit->text(), "ann@x");
        dialog.NameEdit->setText(QString::fromStdString(longName));
        dialog.AddressEdit->setText("  bob@x\t");
        dialog.OKButton->click();
    });
    EXPECT_EQ(edited.Name(), longName);
    EXPECT_EQ(edited.Address(), "  bob@x\t");
}

// Empty texts are a valid result: OK overwrites the old name and address and is not taken for a
// cancel.
TEST(AddressDialog, OKWithEmptyFieldsEmptiesTheAddress) {
    const TmsMailAddress edited = EditWith(Ann, [](TMailAddressDlg& dialog) {
        dialog.NameEdit->clear();
        dialog.AddressEdit->clear();
        PressKey(dialog.AddressEdit, Qt::Key_Return); // Enter presses the default button
    });
    EXPECT_EQ(edited.Name(), "");
    EXPECT_EQ(edited.Address(), "");
}

TEST(AddressDialog, CancelEscAndCloseLeaveTheAddressUnchanged) {
    const std::vector<std::pair<const char*, std::function<void(TMailAddressDlg&)>>> endings = {
        {"Cancel", [](TMailAddressDlg& d) { d.CancelButton->click(); }},
        {"Esc", [](TMailAddressDlg& d) { PressKey(d.NameEdit, Qt::Key_Escape); }},
        {"close box", [](TMailAddressDlg& d) { d.close(); }},
    };
    for (const auto& [title, end] : endings) {
        // Both fields are changed before the dialog ends, so a field written through to the
        // address while typing would fail here.
        const TmsMailAddress edited = EditWith(Ann, [&end](TMailAddressDlg& dialog) {
            dialog.NameEdit->setText("Changed");
            dialog.AddressEdit->setText("changed@x");
            end(dialog);
        });
        EXPECT_EQ(edited.Name(), "Ann Lee") << title;
        EXPECT_EQ(edited.Address(), "ann@x") << title;
    }
}
