// The attachment list beyond the menu: files dropped from a file manager, sizes and the total,
// Delete, and the question before a send whose body speaks of a missing attachment.
#include "app/compose/attachment_reminder.h"
#include "apptest.h"

#include <QMimeData>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Drags Data over Target and drops it there, as a file manager does; whether it was taken.
bool DropOn(QWidget* Target, const QMimeData& Data) {
    const QPoint at = Target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &drop);
    return drop.isAccepted();
}

} // namespace

class TestAttachments : public QObject {
    Q_OBJECT

private slots:
    // Two files dropped on the body are attached, not typed in; the list shows their sizes and
    // the total; a drop on a field attaches as well.
    void dropOfTwoFiles() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        const std::string a = compose.Dir.Write("a.txt", std::string(1000, 'a'));
        const std::string b = compose.Dir.Write("b.bin", std::string(2048, 'b'));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                       QUrl::fromLocalFile(QString::fromStdString(b))});
        files.setText(QString::fromStdString(a + "\n" + b));
        QVERIFY(DropOn(form.mmoMain->viewport(), files));
        QCOMPARE(form.cbAttach->Paths(),
                 (QStringList{QString::fromStdString(a), QString::fromStdString(b)}));
        QCOMPARE(form.mmoMain->toPlainText(), QString());
        QVERIFY(form.Modified());
        QCOMPARE(TAttachmentList::Described(QString::fromStdString(b)),
                 QStringLiteral("b.bin (2.0 kB)"));
        QCOMPARE(form.cbAttach->TotalText(), QStringLiteral("2 files, 3.0 kB"));
        delete form.cbAttach->takeItem(1);
        QCOMPARE(form.cbAttach->TotalText(), QStringLiteral("1 file, 1,000 bytes"));
        form.AttachFiles({QString::fromStdString(b)});

        QVERIFY(DropOn(form.eSubject, files));
        QCOMPARE(form.cbAttach->count(), 4);
        QCOMPARE(form.eSubject->text(), QString());

        // Plain text is still dropped as text, and a remote address is no file.
        QMimeData text;
        text.setText(QStringLiteral("words"));
        text.setUrls({QUrl(QStringLiteral("https://example.org/x.pdf"))});
        DropOn(form.mmoMain->viewport(), text);
        QCOMPARE(form.cbAttach->count(), 4);
    }

    // Delete on the list removes the chosen entry.
    void deleteRemovesTheChosenFile() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        form.cbAttach->AddPaths({"/data/a.txt", "/data/b.txt"});
        form.cbAttach->setCurrentRow(1);
        form.cbAttach->setFocus();
        QTest::keyClick(form.cbAttach, Qt::Key_Delete);
        QCOMPARE(form.cbAttach->Paths(), QStringList{"/data/a.txt"});
        QCOMPARE(TAttachmentList::Described("/data/a.txt"), QStringLiteral("a.txt (missing)"));
    }

    void mentionsAttachment_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("mentions");
        QTest::newRow("attached") << "Please see the attached plan." << true;
        QTest::newRow("Attachment") << "Attachment: the plan" << true;
        QTest::newRow("enclosed") << "Enclosed you find it." << true;
        QTest::newRow("anbei") << "Anbei die Unterlagen." << true;
        QTest::newRow("Anhang") << "Im Anhang die Rechnung." << true;
        QTest::newRow("pièce jointe") << QString::fromUtf8("Voir la pi\xc3\xa8"
                                                           "ce jointe.")
                                      << true;
        QTest::newRow("adjunto") << "Te envío el archivo adjunto." << true;
        QTest::newRow("plain") << "See you tomorrow." << false;
        QTest::newRow("inside a word") << "The detachment left." << false;
        QTest::newRow("quoted only") << "Thanks!\n> I attached the plan." << false;
    }
    void mentionsAttachment() {
        QFETCH(QString, body);
        QFETCH(bool, mentions);
        QCOMPARE(MentionsAttachment(body), mentions);
    }
};

TARVO_APP_TEST(TestAttachments)
#include "test_attachments.moc"
