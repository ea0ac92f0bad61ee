// The address dialog: its design, and Edit of a mail address, which opens it in the program.
#include "app/dialogs/address_dialog.h"
#include "apptest.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Only the press is sent, with no release. sendEvent runs the handlers before it returns, so a
// dialog the key closes is already closed on the next line.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// allWidgets also holds hidden widgets, so a dialog that was closed but not destroyed still
// counts.
int AddressDialogsAlive() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<TMailAddressDlg*>(widget) != nullptr ? 1 : 0;
    return count;
}

// What one Edit did while Action played the user in its dialog.
struct TEdited {
    std::string Name, Address; // the address after Edit
    bool Acted = false;        // a modal address dialog came up
    bool StayedOpen = false;   // it was still open after Action
    int DialogsAlive = 0;      // address dialogs left once Edit returned
};

// Runs Edit on a copy of Original while Action plays the user in the dialog it shows.
TEdited EditWith(const TmsMailAddress& Original, std::function<void(TMailAddressDlg&)> Action) {
    TEdited edited;
    TmsMailAddress address;
    // The edit works on a copy, so the Ann constant below stays the same for every test.
    address.Assign(Original);
    // Set up before Edit, which does not return while its dialog is open. The lambda holds edited
    // and Action by reference, so it has to run before this function ends.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TMailAddressDlg*>(modal);
        // Any other modal window is closed to let Edit return; Acted then stays false and
        // CheckEditRan reports it.
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        edited.Acted = true;
        Action(*dialog);
        edited.StayedOpen = dialog->isVisible();
        // An Action that left the dialog open would keep Edit waiting. StayedOpen is stored first,
        // so this rescue does not hide the failure.
        if (edited.StayedOpen)
            dialog->reject();
    });
    address.Edit();
    edited.Name = address.Name();
    edited.Address = address.Address();
    // Counts every address dialog in the process, so a test must not have one of its own alive
    // while it calls EditWith.
    edited.DialogsAlive = AddressDialogsAlive();
    return edited;
}

// A failed check here returns from this function alone, and the calling test goes on to its own
// comparisons. Acted comes first because StayedOpen and DialogsAlive also keep their passing
// defaults when no dialog appeared.
void CheckEditRan(const TEdited& Edited) {
    QVERIFY2(Edited.Acted, "no modal address dialog appeared");
    QVERIFY2(!Edited.StayedOpen, "the dialog stayed open");
    QCOMPARE(Edited.DialogsAlive, 0); // Edit destroys its dialog
}

// The address comes first, then the name.
const TmsMailAddress Ann("ann@x", "Ann Lee");

} // namespace

class TestAddressDialog : public QObject {
    Q_OBJECT

private slots:
    void designAndTabOrder() {
        TMailAddressDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Address"));
        // The design's words, each with an access key.
        QCOMPARE(dialog.Label2->text(), QStringLiteral("&Name"));
        QCOMPARE(dialog.Label1->text(), QStringLiteral("&Address"));
        QCOMPARE(dialog.OKButton->text(), QStringLiteral("&OK"));
        QVERIFY(dialog.OKButton->isDefault());
        QCOMPARE(dialog.CancelButton->text(), QStringLiteral("&Cancel"));
        QCOMPARE(dialog.Bevel1->frameShape(), QFrame::Box);
        QVERIFY(dialog.Bevel1->isAncestorOf(dialog.NameEdit));
        QVERIFY(dialog.Bevel1->isAncestorOf(dialog.AddressEdit));
        // The joined string is empty only if both parts are.
        QCOMPARE(dialog.MailAddress().Name() + dialog.MailAddress().Address(), std::string());

        dialog.show();
        QVERIFY2(dialog.minimumSize() == dialog.maximumSize(), "the border does not resize");

        std::vector<QWidget*> order;
        QWidget* widget = dialog.NameEdit;
        // The focus chain is a ring that also holds widgets Tab skips, such as labels. The limit
        // of 20 steps ends the walk if fewer than four tab stops turn up.
        for (int i = 0; i < 20 && order.size() < 4; ++i, widget = widget->nextInFocusChain()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                order.push_back(widget);
        }
        QVERIFY(order == (std::vector<QWidget*>{dialog.NameEdit, dialog.AddressEdit,
                                                dialog.OKButton, dialog.CancelButton}));
    }

    void loadAddressShowsACopy() {
        TMailAddressDlg dialog;
        TmsMailAddress address("zo\xc3\xab@x", "Zo\xc3\xab"); // UTF-8 bytes
        dialog.LoadAddress(address);
        QCOMPARE(dialog.NameEdit->text(), QString::fromUtf8("Zo\xc3\xab"));
        QCOMPARE(dialog.AddressEdit->text(), QString::fromUtf8("zo\xc3\xab@x"));
        // The loaded address can be read back before OK is pressed.
        QCOMPARE(dialog.MailAddress().Name(), std::string("Zo\xc3\xab"));
        dialog.NameEdit->setText(QStringLiteral("Other"));
        dialog.OKButton->click();
        QCOMPARE(address.Name(), std::string("Zo\xc3\xab")); // the given address is not kept
        QCOMPARE(dialog.MailAddress().Name(), std::string("Other"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void okTakesTheTextsWholeAsTheyStand() {
        // A length of 300 shows that no smaller limit cuts the name.
        const std::string longName(300, 'n');
        const TEdited edited = EditWith(Ann, [&](TMailAddressDlg& dialog) {
            // A comparison that fails in here leaves only the lambda, before OK is clicked;
            // EditWith then rejects the dialog and records StayedOpen.
            QCOMPARE(dialog.NameEdit->text(), QStringLiteral("Ann Lee"));
            QCOMPARE(dialog.AddressEdit->text(), QStringLiteral("ann@x"));
            dialog.NameEdit->setText(QString::fromStdString(longName));
            // The leading blanks and the trailing tab must survive, as OK does not trim.
            dialog.AddressEdit->setText(QStringLiteral("  bob@x\t"));
            dialog.OKButton->click();
        });
        CheckEditRan(edited);
        QCOMPARE(edited.Name, longName);
        QCOMPARE(edited.Address, std::string("  bob@x\t"));
    }

    void okWithEmptyFieldsEmptiesTheAddress() {
        const TEdited edited = EditWith(Ann, [](TMailAddressDlg& dialog) {
            dialog.NameEdit->clear();
            dialog.AddressEdit->clear();
            // The key goes to the field, not the button: a line edit passes Return on to its
            // dialog, which clicks the default button.
            PressKey(dialog.AddressEdit, Qt::Key_Return); // Enter presses the default button
        });
        CheckEditRan(edited);
        QCOMPARE(edited.Name, std::string());
        QCOMPARE(edited.Address, std::string());
    }

    void cancelEscAndCloseLeaveTheAddressUnchanged_data() {
        QTest::addColumn<int>("ending");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    // Both fields are changed first, so the old values at the end show that the ending discarded
    // the input. CheckEditRan also proves that each ending closed the dialog by itself, without
    // the reject in EditWith.
    void cancelEscAndCloseLeaveTheAddressUnchanged() {
        QFETCH(int, ending);
        const TEdited edited = EditWith(Ann, [ending](TMailAddressDlg& dialog) {
            dialog.NameEdit->setText(QStringLiteral("Changed"));
            dialog.AddressEdit->setText(QStringLiteral("changed@x"));
            if (ending == 0)
                dialog.CancelButton->click();
            else if (ending == 1)
                PressKey(dialog.NameEdit, Qt::Key_Escape);
            else
                dialog.close();
        });
        CheckEditRan(edited);
        QCOMPARE(edited.Name, std::string("Ann Lee"));
        QCOMPARE(edited.Address, std::string("ann@x"));
    }
};

TARVO_APP_TEST(TestAddressDialog)
#include "test_address_dialog.moc"
