// The compose window: layout and resizing, tab order, the line indicator, the attachment list,
// the priority menu and the Help menu.
#include "app/dialogs/about_box.h"
#include "app/dialogs/url_label.h"
#include "apptest.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace tarvo;
using namespace tarvo::test;

namespace {

QList<QWidget*> Fields(TMainForm& form) {
    return {form.eTo, form.eCc, form.eBcc, form.eSubject, form.cbAttach};
}

QList<bool> Checks(TMainForm& form) {
    return {form.mnLow->isChecked(), form.mnNormal->isChecked(), form.mnHigh->isChecked()};
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    // The body shows at least 20 lines at the opening size; the fields and the body take what a
    // larger window gives; at the minimum size every field still shows.
    void opensWithTwentyBodyLinesAndResizes() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Tarvo"));
        const int lineHeight = QFontMetrics(form.mmoMain->font()).lineSpacing();
        QVERIFY2(form.mmoMain->viewport()->height() >= TMainForm::OpeningBodyLines * lineHeight,
                 qPrintable(QStringLiteral("%1 px for lines of %2 px")
                                .arg(form.mmoMain->viewport()->height())
                                .arg(lineHeight)));
        const auto inWindow = [&form](QWidget* w) {
            return QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
        };
        QVERIFY(inWindow(form.mmoMain).bottom() < inWindow(form.sbStatus).top());
        QVERIFY(inWindow(form.cbAttach).bottom() < inWindow(form.mmoMain).top());

        const QSize field = form.eTo->size();
        const QSize body = form.mmoMain->size();
        form.resize(form.size() + QSize(100, 100));
        QTRY_COMPARE(form.mmoMain->size(), body + QSize(100, 100));
        for (QWidget* f : Fields(form))
            QCOMPARE(f->width(), field.width() + 100);

        form.resize(1, 1);
        QTRY_COMPARE(form.size(), form.minimumSize());
        QVERIFY(!form.minimumSize().isEmpty());
        for (QWidget* f : Fields(form)) {
            // The attachment list keeps its few rows; the fields their one line.
            QCOMPARE(f->height(), f == form.cbAttach ? f->minimumHeight() : f->sizeHint().height());
            QVERIFY(f->width() >= f->minimumSizeHint().width());
            QVERIFY(inWindow(f).right() < form.width());
        }
        QVERIFY(form.mmoMain->height() >= form.mmoMain->minimumHeight());
        QVERIFY(form.mmoMain->viewport()->height() >= 3 * lineHeight);
        QVERIFY(inWindow(form.mmoMain).bottom() < inWindow(form.sbStatus).top());
    }

    // The size and place are kept in the settings file and come back at the next start.
    void sizeAndPlaceAreRemembered() {
        const std::string text = "[settings]\r\n";
        TComposeFixture compose(&text);
        compose.Show();
        const QSize larger = compose.Form->size() + QSize(120, 80);
        compose.Form->resize(larger);
        QTRY_COMPARE(compose.Form->size(), larger);
        compose.Form->close();
        const std::string ini = ReadFileBytes(compose.ConfigFile());
        QVERIFY(ini.find("[window]") != std::string::npos);

        TMainForm again(compose.ConfigFile());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTRY_COMPARE(again.size(), larger);
    }

    void tabOrderAndAccessKeys() {
        const std::string noTabs = "[settings]\r\nwtabs=0\r\n";
        TComposeFixture compose(&noTabs);
        compose.Show();
        TMainForm& form = *compose.Form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.eTo->setFocus();
        QStringList order{form.focusWidget()->objectName()};
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            order << form.focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"eTo", "eCc", "eBcc", "eSubject", "cbAttach", "mmoMain",
                                     "btnSend", "btnSendLater", "btnAttach", "Settings"}));

        QTest::keyClick(&form, Qt::Key_U, Qt::AltModifier);
        QCOMPARE(form.focusWidget(), form.eSubject);
        QTest::keyClick(&form, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(form.focusWidget(), form.eBcc);
        // Alt+T is the To field's alone; the Tools menu has its own key.
        QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(form.focusWidget(), form.eTo);
        QCOMPARE(form.mnuTools->title(), QStringLiteral("T&ools"));
    }

    // The desktop's fonts at the desktop's sizes: its fixed-pitch font for the fields and the
    // body, its general font elsewhere.
    void fontsOfTheFields() {
        TComposeFixture compose;
        TMainForm& form = *compose.Form;
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QList<QWidget*> fixedPitch = Fields(form).mid(0, 4);
        fixedPitch << form.mmoMain;
        for (QWidget* field : fixedPitch) {
            QCOMPARE(field->font().family(), fixed.family());
            QCOMPARE(field->font().pointSizeF(), fixed.pointSizeF());
        }
        QCOMPARE(form.Label1->font().pointSizeF(), QGuiApplication::font().pointSizeF());
        QCOMPARE(form.Label1->font().pixelSize(), -1);
    }

    // Tool bar pictures come from the icon theme, else from the style: never none.
    void toolBarIcons() {
        TComposeFixture compose;
        for (QToolButton* button : {compose.Form->btnSend, compose.Form->btnAttach,
                                    compose.Form->Settings, compose.Form->btnPriority})
            QVERIFY(!button->icon().isNull());
    }

    // The body wraps at the window's width, and a scroll bar comes once the text is longer
    // than the body shows.
    void bodyWrapsAndScrolls() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        QCOMPARE(form.mmoMain->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(form.mmoMain->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!form.mmoMain->verticalScrollBar()->isVisible());
        QStringList lines;
        for (int i = 1; i <= 80; ++i)
            lines << QStringLiteral("line %1").arg(i);
        form.mmoMain->setPlainText(lines.join(QLatin1Char('\n')));
        QTRY_VERIFY(form.mmoMain->verticalScrollBar()->isVisible());
        QVERIFY(form.mmoMain->verticalScrollBar()->maximum() > 0);
    }

    // The caret's place among the lines as typed, however they wrap on screen: the line and
    // the column, after typing, clicking and keys.
    void lineIndicator() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        QCOMPARE(form.LineIndicatorText(), QStringLiteral("Line 1, column 1"));

        form.mmoMain->setFocus();
        QTest::keyClicks(form.mmoMain, QStringLiteral("first"));
        QCOMPARE(form.LineIndicatorText(), QStringLiteral("Line 1, column 6"));
        QTest::keyClick(form.mmoMain, Qt::Key_Return);
        QCOMPARE(form.LineIndicatorText(), QStringLiteral("Line 2, column 1"));

        // A paragraph several times wider than the body, on the second line.
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("word%1").arg(i);
        form.mmoMain->insertPlainText(words.join(QLatin1Char(' ')));
        const QTextBlock paragraph = form.mmoMain->document()->findBlockByNumber(1);
        QVERIFY(paragraph.layout()->lineCount() >= 3);

        const auto clickAt = [&form](int position) {
            QTextCursor caret(form.mmoMain->document());
            caret.setPosition(position);
            const QPoint at = form.mmoMain->cursorRect(caret).center();
            QTest::mouseClick(form.mmoMain->viewport(), Qt::LeftButton, {}, at);
        };
        const int secondDisplayed = paragraph.layout()->lineAt(1).textStart();
        clickAt(paragraph.position() + 1);
        QCOMPARE(form.LineIndicatorText(), QStringLiteral("Line 2, column 2"));
        clickAt(paragraph.position() + secondDisplayed + 1);
        QCOMPARE(form.LineIndicatorText(),
                 QStringLiteral("Line 2, column %1").arg(secondDisplayed + 2));
        // Down moves to the next line on screen, the same line as typed.
        QTest::keyClick(form.mmoMain, Qt::Key_Down);
        QVERIFY(form.LineIndicatorText().startsWith(QStringLiteral("Line 2, column ")));
        QTest::keyClick(form.mmoMain, Qt::Key_End, Qt::ControlModifier);
        // Shift+Enter ends a line too.
        QTest::keyClick(form.mmoMain, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(form.mmoMain, QStringLiteral("ab"));
        QCOMPARE(form.LineIndicatorText(), QStringLiteral("Line 3, column 3"));
        QCOMPARE(form.mmoMain->TypedLines().size(), 3);
        QTest::keyClick(form.mmoMain, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(form.LineIndicatorText(), QStringLiteral("Line 1, column 1"));

        // A wider window wraps into fewer lines on screen.
        const int end = form.mmoMain->document()->characterCount() - 1;
        const int narrow = form.mmoMain->LineFromChar(end);
        const int width = form.mmoMain->width();
        form.resize(form.width() + 400, form.height());
        QTRY_COMPARE(form.mmoMain->width(), width + 400);
        QVERIFY(form.mmoMain->LineFromChar(end) < narrow);
    }

    // Files chosen are appended in order, one row each with its name, size and type icon, the
    // first row current; a file chosen again is listed again; cancel changes nothing. Remove
    // takes the chosen rows, Delete too; Enter or a double click opens a file; the total
    // under the list is shown whole, however narrow the window.
    void attachmentList() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        const QString a =
            QString::fromStdString(compose.Dir.Write("a.txt", std::string(1000, 'a')));
        const QString b = QString::fromStdString(compose.Dir.Write("b.pdf", "%PDF"));
        compose.Files = {a, b, "/data/c.png"};
        QTest::mouseClick(form.btnAttach, Qt::LeftButton);
        QCOMPARE(form.cbAttach->Paths(), compose.Files);
        QCOMPARE(form.cbAttach->currentRow(), 0);
        QCOMPARE(form.cbAttach->item(0)->text(), QStringLiteral("a.txt (1,000 bytes)"));
        QCOMPARE(form.cbAttach->item(0)->toolTip(), a);
        QCOMPARE(form.cbAttach->item(2)->text(), QStringLiteral("c.png (missing)"));
        QVERIFY(!form.cbAttach->item(1)->icon().isNull());
        auto* total = form.findChild<QLabel*>(QStringLiteral("lblAttachTotal"));
        QVERIFY(total && total->isVisible());
        QCOMPARE(total->text(), QStringLiteral("3 files, 1,004 bytes"));

        compose.Files = {"/data/d.txt", a};
        form.mnAddFiles->trigger();
        QCOMPARE(form.cbAttach->Paths(), (QStringList{a, b, "/data/c.png", "/data/d.txt", a}));
        compose.Files.clear();
        form.btnAttachClick();
        QCOMPARE(form.cbAttach->count(), 5);

        // The chosen rows go, wherever they stand.
        form.cbAttach->clearSelection();
        form.cbAttach->item(1)->setSelected(true);
        form.cbAttach->item(3)->setSelected(true);
        form.mnDelThisFile->trigger();
        QCOMPARE(form.cbAttach->Paths(), (QStringList{a, "/data/c.png", a}));
        form.cbAttach->setFocus();
        form.cbAttach->setCurrentRow(1);
        QTest::keyClick(form.cbAttach, Qt::Key_Delete);
        QCOMPARE(form.cbAttach->Paths(), (QStringList{a, a}));

        // Opened in the desktop's program for its type.
        const QRect row = form.cbAttach->visualItemRect(form.cbAttach->item(0));
        // A double click as the window system delivers it: a click, then the second press.
        QTest::mouseClick(form.cbAttach->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(form.cbAttach->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(compose.Opened, std::vector<QUrl>{QUrl::fromLocalFile(a)});
        form.cbAttach->setCurrentRow(1);
        QTest::keyClick(form.cbAttach, Qt::Key_Return);
        QCOMPARE(compose.Opened.size(), std::size_t{2});

        form.resize(form.minimumSizeHint());
        QTRY_VERIFY(total->width() >= total->minimumSizeHint().width());
        QVERIFY(total->heightForWidth(total->width()) <= total->height());

        form.mnDelAllFiles->trigger();
        QCOMPARE(form.cbAttach->count(), 0);
        QVERIFY(!total->isVisible());
    }

    // Right-clicking the list opens its menu; the remove items need an entry.
    void attachmentMenu() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        for (const bool listed : {false, true}) {
            if (listed)
                form.cbAttach->AddPaths({QStringLiteral("/data/a.txt")});
            const QPoint at = form.cbAttach->viewport()->rect().topLeft() + QPoint(4, 4);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                                    form.cbAttach->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(form.cbAttach->viewport(), &click);
            QTRY_VERIFY(form.ppmAttach->isVisible());
            QVERIFY(form.mnAddFiles->isEnabled());
            QCOMPARE(form.mnDelAllFiles->isEnabled(), listed);
            QCOMPARE(form.mnDelThisFile->isEnabled(), listed);
            form.ppmAttach->close();
        }
        QCOMPARE(form.ppmAttach->actions().value(1)->isSeparator(), true);
    }

    void priorityMenu() {
        TComposeFixture compose;
        TMainForm& form = *compose.Form;
        QCOMPARE(form.btnPriority->menu(), form.ppmPriority);
        QCOMPARE(form.btnPriority->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(form.ppmPriority->actions(),
                 (QList<QAction*>{form.mnLow, form.mnNormal, form.mnHigh}));
        QCOMPARE(Checks(form), (QList<bool>{false, true, false}));
        form.mnHigh->trigger();
        QCOMPARE(Checks(form), (QList<bool>{false, false, true}));
        form.mnLow->trigger();
        QCOMPARE(Checks(form), (QList<bool>{true, false, false}));
        form.mnLow->trigger(); // the checked item stays checked
        QCOMPARE(Checks(form), (QList<bool>{true, false, false}));
        form.mnNormalClick();
        QCOMPARE(Checks(form), (QList<bool>{false, true, false}));
    }

    // The Help menu opens the help page and the three addresses through the window's opener.
    void helpMenu() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        form.Content1->trigger();
        form.ContactAuthor1->trigger();
        form.BrevikHomePage1->trigger();
        form.TarvoHomePage1->trigger();
        QCOMPARE(compose.Opened.size(), std::size_t{4});
        const QUrl help = compose.Opened[0];
        QVERIFY(help.isLocalFile());
        QCOMPARE(QFileInfo(help.toLocalFile()).fileName(), QStringLiteral("tarvo-help.html"));
        QVERIFY(QFileInfo(help.toLocalFile()).isFile());
        QCOMPARE(compose.Opened[1].scheme(), QStringLiteral("mailto"));
        QCOMPARE(compose.Opened[2].scheme(), QStringLiteral("https"));
        QCOMPARE(compose.Opened[3].scheme(), QStringLiteral("https"));
        QVERIFY(compose.Opened[2] != compose.Opened[3]);
    }

    // With no program to open them, the help page and the addresses say so in a box.
    void helpWithoutABrowser_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("help") << "Content1"
                              << "The help page could not be opened";
        QTest::newRow("mail") << "ContactAuthor1"
                              << "No mail program was found to write to ";
        QTest::newRow("web") << "TarvoHomePage1"
                             << "No web browser was found to open https://";
    }
    void helpWithoutABrowser() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        TComposeFixture compose;
        compose.Show();
        compose.OpenerFinds = false;
        TBoxSeen seen;
        AnswerNextBox(seen);
        compose.Form->findChild<QAction*>(item)->trigger();
        QVERIFY(seen.Shown);
        QCOMPARE(seen.Caption, QStringLiteral("Error"));
        QVERIFY2(seen.Text.startsWith(text), qPrintable(seen.Text));
    }

    // What a screen reader and the keyboard need: the caret starts in To, the body has a
    // name, the priority is in the menu bar, the about box's links take the focus and Enter.
    void accessibility() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        QTRY_COMPARE(form.focusWidget(), form.eTo);
        QCOMPARE(form.mmoMain->accessibleName(), QStringLiteral("Message text"));
        QStringList menus;
        QMenu* priority = nullptr;
        for (QAction* top : form.mmMain->actions()) {
            menus << top->text();
            if (top->menu())
                for (QAction* item : top->menu()->actions())
                    if (item->menu() == form.ppmPriority)
                        priority = item->menu();
        }
        QCOMPARE(menus, (QStringList{"&Program", "Messa&ge", "T&ools", "&Help"}));
        QVERIFY(priority);
        QCOMPARE(priority->title(), QStringLiteral("P&riority"));

        TAboutForm box(&form, [&compose](const QUrl& Url) {
            compose.Opened.push_back(Url);
            return true;
        });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QList<TBvURLLabel*> links = box.findChildren<TBvURLLabel*>();
        QCOMPARE(links.size(), 2);
        for (TBvURLLabel* link : links) {
            QCOMPARE(link->focusPolicy(), Qt::StrongFocus);
            link->setFocus();
            QTest::keyClick(link, Qt::Key_Return);
            QCOMPARE(compose.Opened.back(), QUrl(link->URLTarget()));
        }
    }

    // "&About" shows the box modally and destroys it afterwards; its links use the opener.
    void aboutBox() {
        TComposeFixture compose;
        compose.Show();
        TMainForm& form = *compose.Form;
        bool seen = false;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<TAboutForm*>(modal);
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("About Tarvo"));
            QTest::mouseClick(box->BvURLLabel1, Qt::LeftButton);
            QTest::mouseClick(box->btnOK, Qt::LeftButton);
        });
        form.About1->trigger();
        QVERIFY(seen);
        QVERIFY(form.findChildren<TAboutForm*>().isEmpty());
        QCOMPARE(compose.Opened.size(), std::size_t{1});
        QCOMPARE(compose.Opened[0].scheme(), QStringLiteral("mailto"));
    }

    void statusBars() {
        TComposeFixture compose;
        TMainForm& form = *compose.Form;
        QVERIFY(!form.sbStatus->isSizeGripEnabled());
        QVERIFY(!form.sbMain->isSizeGripEnabled());
        QVERIFY(!form.BottomBarText().isEmpty());
    }
};

TARVO_APP_TEST(TestMainForm)
#include "test_compose_window.moc"
