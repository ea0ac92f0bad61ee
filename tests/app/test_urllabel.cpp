// The hyperlink label: cursor, colours, underline, click and its "Copy" menu.
#include "app/desktop_services/screen.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/url_label.h"
#include "apptest.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// A shown label that records what it opens and what its OnClick saw.
struct TLinkFixture {
    // QTest::qWaitForWindowExposed lets the window reach the screen first, so mouse events sent by
    // a test meet a visible, laid-out label.
    TLinkFixture() {
        Window.resize(200, 60);
        // The window is the label's Qt parent and deletes it, so the fixture keeps a plain pointer
        // and never frees it.
        Link = new TBvURLLabel(&Window);
        Link->setGeometry(10, 10, 150, 20);
        // Stands in for the real opening of a link, so no browser or mail program starts.
        // Returning true reports the opening as done. It writes to the same Events list as
        // OnClick, which lets a test check the order of the two.
        Link->SetOpener([this](const QUrl& url) {
            Opened << url;
            Events << QStringLiteral("open");
            return true;
        });
        Link->OnClick = [this](TBvURLLabel*) { Events << QStringLiteral("OnClick"); };
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
    }
    // Sends the event straight to the label, so the result does not depend on where the real
    // pointer is. The label sits at (10, 10) in the window, so its local point (5, 5) is (15, 15)
    // there.
    void Enter() {
        QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QCoreApplication::sendEvent(Link, &enter);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(Link, &leave);
    }

    QWidget Window;
    TBvURLLabel* Link = nullptr;
    // Opened keeps the targets, Events the order of the calls; a click that runs OnClick without
    // opening anything shows up in Events alone.
    QList<QUrl> Opened;
    QStringList Events;
};

} // namespace

class TestURLLabel : public QObject {
    Q_OBJECT

private slots:
    // The links take the palette's link colours, so a dark theme keeps them readable.
    void linkColoursFollowThePalette() {
        // The palette is set on the parent before the label exists, so the label must pick up the
        // inherited colours while it is being constructed. The two link colours differ, which
        // would expose a mix-up of FontColor and ClickedColor.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        dark.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
        QWidget parent;
        parent.setPalette(dark);
        TBvURLLabel link(&parent);
        QCOMPARE(link.FontColor(), QColor(0x8a, 0xb4, 0xf8));
        QCOMPARE(link.ClickedColor(), QColor(0xc5, 0x8a, 0xf9));
    }

    void newLabel() {
        TLinkFixture fixture;
        TBvURLLabel* link = fixture.Link;
        // Compared with the label's own palette and not with fixed colours, so the test holds
        // under whatever theme the desktop has.
        QCOMPARE(link->FontColor(), link->palette().color(QPalette::Link));
        QCOMPARE(link->ClickedColor(), link->palette().color(QPalette::LinkVisited));
        QVERIFY(link->Underlined());
        QVERIFY(link->StaticUnderline());
        // A new label already has a caption and a target, and they are the same text; the next
        // check rules out that both are merely empty.
        QCOMPARE(link->text(), link->URLTarget());
        QVERIFY(!link->URLTarget().isEmpty());

        // Both labels show the one hand cursor of table entry 5.
        TBvURLLabel second(&fixture.Window);
        QCOMPARE(ScreenCursor(crHandPoint).shape(), Qt::PointingHandCursor);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(second.cursor().shape(), Qt::PointingHandCursor);
    }

    // Pressed: ClickedColor; released over the label: OnClick, then the target opens, then the
    // colour returns.
    void leftClick() {
        TLinkFixture fixture;
        TBvURLLabel* link = fixture.Link;
        link->SetURLTarget(QStringLiteral("mailto:ann@example.org"));
        // Dark green is set by hand so that the check after the release can tell the label's own
        // colour coming back from a reset to the palette's link colour.
        link->SetFontColor(QColor(Qt::darkGreen));
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(link->FontColor(), link->ClickedColor());
        // The press alone must open nothing; opening belongs to the release.
        QVERIFY(fixture.Opened.isEmpty());
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fixture.Events, (QStringList{"OnClick", "open"}));
        QCOMPARE(fixture.Opened, QList<QUrl>{QUrl(QStringLiteral("mailto:ann@example.org"))});
        QCOMPARE(link->FontColor(), QColor(Qt::darkGreen));

        // Released away from the label: no click, but the colour returns.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
        // x = 400 lies far outside the label, which is 150 wide. Opened therefore stays at the one
        // entry from the first click, while the colour must still return, or the label would look
        // pressed for good.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(400, 5));
        QCOMPARE(fixture.Opened.size(), 1);
        QCOMPARE(link->FontColor(), QColor(Qt::darkGreen));
    }

    void blankTargetOpensNothing() {
        // A null string and one made of blanks, tabs and line ends must behave alike. Each pass
        // builds its own fixture, so Events starts empty and the comparison also proves that
        // OnClick ran exactly once.
        for (const QString& target : {QString(), QStringLiteral(" \t\r\n ")}) {
            TLinkFixture fixture;
            fixture.Link->SetURLTarget(target);
            QTest::mouseClick(fixture.Link, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(fixture.Events, QStringList{"OnClick"});
            QVERIFY(fixture.Opened.isEmpty());
        }
    }

    // The right button keeps the colour and opens the menu with "Copy", which copies the
    // caption, not the target.
    void rightButtonAndCopy() {
        TLinkFixture fixture;
        TBvURLLabel* link = fixture.Link;
        // Caption and target differ only by "mailto:", so the clipboard text at the end shows
        // which of the two was copied.
        link->setText(QStringLiteral("ann@example.org"));
        link->SetURLTarget(QStringLiteral("mailto:ann@example.org"));
        QTest::mousePress(link, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(link->FontColor(), link->palette().color(QPalette::Link));
        QTest::mouseRelease(link, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(fixture.Opened.isEmpty());

        // The menu is asked for with an event of its own, which carries the point in the label and
        // the same point on the screen.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                               link->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(link, &menu);
        // Retries until the menu is visible, since it need not be up by the time sendEvent
        // returns.
        QTRY_VERIFY(link->Popup()->isVisible());
        QCOMPARE(link->Popup()->actions(), QList<QAction*>{link->CopyItem()});
        QCOMPARE(link->CopyItem()->text(), QStringLiteral("&Copy address"));
        link->Popup()->close();

        // Known text goes in first, so the check below cannot pass on something the clipboard
        // already held.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        link->CopyItem()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ann@example.org"));
    }

    void underlineRules() {
        TLinkFixture fixture;
        TBvURLLabel* link = fixture.Link;
        // With the static underline off, the line follows the pointer: absent at rest, drawn on
        // entering, gone on leaving.
        link->SetStaticUnderline(false);
        QVERIFY(!link->Underlined());
        fixture.Enter();
        QVERIFY(link->Underlined());
        fixture.Leave();
        QVERIFY(!link->Underlined());

        link->SetStaticUnderline(true);
        QVERIFY(link->Underlined());
        // With the static underline on, leaving must not take the line away, as it did a moment
        // ago.
        fixture.Leave();
        QVERIFY(link->Underlined());

        // Setting the value it already has leaves the font alone.
        QFont plain = link->font();
        // The underline is removed from the font behind the label's back. The setter is then given
        // the true it already holds and must return without touching the font, so Underlined(),
        // which follows the font, stays false.
        plain.setUnderline(false);
        link->setFont(plain);
        link->SetStaticUnderline(true);
        QVERIFY(!link->Underlined());
    }

    void aboutBoxContent() {
        // Declared before the box, so the list outlives the opener that holds a reference to it.
        QList<QUrl> opened;
        TAboutForm box(nullptr, [&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        QCOMPARE(box.windowTitle(), QStringLiteral("About Tarvo"));
        QCOMPARE(box.Label1->text(), QStringLiteral("Tarvo"));
        QVERIFY(box.Label1->font().italic());
        // QCOMPARE compares floating-point values with a tolerance, so doubling the size needs no
        // exact match.
        QCOMPARE(box.Label1->font().pointSizeF(), 2 * QGuiApplication::font().pointSizeF());
        QCOMPARE(box.Label2->text(), QStringLiteral("Writes one e-mail and sends it over SMTP."));
        // The version macro is joined to the text at compile time, so it has to be a string
        // literal.
        QCOMPARE(box.Label7->text(), QStringLiteral("Version: " TARVO_PROJECT_VERSION));
        QCOMPARE(box.Label5->text(), QStringLiteral("E-mail:"));
        QCOMPARE(box.Label6->text(), QStringLiteral("Website:"));
        QCOMPARE(box.imgIcon->pixmap().size(), QSize(32, 32));
        // Equal minimum and maximum sizes mean that the user cannot resize the box.
        QCOMPARE(box.minimumSize(), box.maximumSize());

        // The design's caption and target replace the new label's defaults.
        QCOMPARE(box.BvURLLabel1->URLTarget(), QStringLiteral("mailto:") + box.BvURLLabel1->text());
        QCOMPARE(box.BvURLLabel2->URLTarget(), box.BvURLLabel2->text());
        for (TBvURLLabel* link : {box.BvURLLabel1, box.BvURLLabel2}) {
            QVERIFY(link->StaticUnderline() && link->Underlined());
            QCOMPARE(link->FontColor(), link->palette().color(QPalette::Link));
            QCOMPARE(link->ClickedColor(), link->palette().color(QPalette::LinkVisited));
        }

        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.BvURLLabel2, Qt::LeftButton, {}, QPoint(3, 3));
        // Exactly one entry proves that the opener passed to the form reached this label and that
        // one click opens once.
        QCOMPARE(opened, QList<QUrl>{QUrl(box.BvURLLabel2->URLTarget())});
        QTest::mouseClick(box.btnOK, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        // The box lives on the stack and is only hidden by OK, so its result can still be read.
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
};

TARVO_APP_TEST(TestURLLabel)
#include "test_urllabel.moc"
