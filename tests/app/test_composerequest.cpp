// The compose window filled from the command line: mailto: links, --attach files, and the box
// that must be answered before a link's files are attached.
#include "apptest.h"

#include <QMessageBox>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

QStringList Entries(const TAttachmentList& list) {
    return list.Paths();
}

} // namespace

class TestComposeRequest : public QObject {
    Q_OBJECT

private slots:
    void fillsTheFieldsFromLinks() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        // Recipients of both links are joined, but the first link's subject stays and "ignored" is
        // dropped. "CC" and "Subject" show that the case of a header name does not matter, and
        // x-unknown is passed over without an error.
        form.FillFields(ReadComposeRequest(
            {QStringLiteral("mailto:ann@example.org,bob@example.net?CC=carl@example.com"
                            "&bcc=dora@example.com&Subject=Caf%C3%A9%20%E2%82%AC"
                            "&body=Hello%2C%0D%0Aworld&x-unknown=1"),
             QStringLiteral("mailto:erik@example.org?subject=ignored")},
            false));
        QCOMPARE(form.eTo->text(),
                 QStringLiteral("ann@example.org, bob@example.net, erik@example.org"));
        QCOMPARE(form.eCc->text(), QStringLiteral("carl@example.com"));
        QCOMPARE(form.eBcc->text(), QStringLiteral("dora@example.com"));
        // Percent escapes are decoded as UTF-8 bytes: %C3%A9 gives one é and %E2%82%AC one euro
        // sign.
        QCOMPARE(form.eSubject->text(), QString::fromUtf8("Caf\u00e9 \u20ac"));
        // The link's %0D%0A becomes a single line break in the editor, not two.
        QCOMPARE(form.mmoMain->toPlainText(), QStringLiteral("Hello,\nworld"));
        QCOMPARE(form.cbAttach->count(), 0);
    }

    void attachesCommandLineFilesAtOnceAndLinkFilesOnlyWhenAgreed() {
        for (const bool agree : {true, false}) {
            TComposeFixture compose;
            compose.Show();
            TMainForm& form = *compose.Form;
            const QString own = QString::fromStdString(compose.Dir.File("own.txt"));
            const QString proposed = QString::fromStdString(compose.Dir.File("id_rsa"));
            TBoxSeen seen;
            // Armed first, because FillFields does not return until the box is answered.
            AnswerNextBox(seen,
                          agree ? QStringLiteral("&Attach") : QStringLiteral("&Don't attach"));
            // With true as the second argument plain words are taken as files to attach. The
            // link's own path is percent-encoded so that no character in it can end the attach
            // value early.
            form.FillFields(
                ReadComposeRequest({QStringLiteral("relative.txt"), own,
                                    QStringLiteral("mailto:ann@example.org?attach=") +
                                        QString::fromUtf8(QUrl::toPercentEncoding(proposed)) +
                                        QStringLiteral("&attach=https://example.org/x")},
                                   true));
            QVERIFY(seen.Shown);
            QCOMPARE(seen.Caption, QStringLiteral("Confirm"));
            QCOMPARE(seen.Icon, int(QMessageBox::Question));
            // Only the link's local file is listed; the command line's files are the user's.
            QVERIFY2(seen.Text.contains(QLatin1Char('\n') + proposed + QLatin1Char('\n')),
                     qPrintable(seen.Text));
            QVERIFY(!seen.Text.contains(own));
            QVERIFY(!seen.Text.contains(QStringLiteral("https:")));
            // A relative name is resolved against the working directory, so the list holds an
            // absolute path.
            const QString relative = QFileInfo(QStringLiteral("relative.txt")).absoluteFilePath();
            // The command line's files come first in the order given, and refusing the box drops
            // only the link's file.
            QCOMPARE(Entries(*form.cbAttach),
                     agree ? QStringList({relative, own, proposed}) : QStringList({relative, own}));
        }
    }

    // Enter does not attach, and a file name is never read as markup.
    void theBoxDefaultsToNotAttaching() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        // Starts as AutoText so that the comparison below fails if no message box was seen.
        Qt::TextFormat format = Qt::AutoText;
        WhenModal([&format](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                format = box->textFormat();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // The link has no recipient, and its value decodes to /tmp/<b>x</b>, a valid path that
        // looks like markup.
        form.FillFields(ReadComposeRequest(
            {QStringLiteral("mailto:?attach=%2Ftmp%2F%3Cb%3Ex%3C%2Fb%3E")}, false));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(form.cbAttach->count(), 0);
    }

    // With false as the second argument a bare word is an error, thrown while the arguments are
    // read and so before a form is involved.
    void refusesAWordThatIsNoLinkWithoutAttach() {
        QVERIFY_THROWS_EXCEPTION(EMailtoError,
                                 ReadComposeRequest({QStringLiteral("notes.txt")}, false));
    }
};

TARVO_APP_TEST(TestComposeRequest)
#include "test_composerequest.moc"
