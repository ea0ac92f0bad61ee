// The windows' own colours against their backgrounds (WCAG 2.1 AA: 4.5:1 for text, 3:1 for a
// control's marks), in light and dark palettes, those of a theme that meets it kept as they are.
#include "app/desktop_services/readable_colours.h"
#include "apptest.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

using namespace tarvo;

Q_DECLARE_METATYPE(QPalette)

namespace {

// Window, text, base, placeholder, link, visited link, highlight, highlighted text.
QPalette Palette(const char* Window, const char* Text, const char* Base, QColor Placeholder,
                 const char* Link, const char* Visited, const char* Highlight, const char* Chosen) {
    QPalette p{QColor(QLatin1String(Window))};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(QLatin1String(Text)));
    p.setColor(QPalette::Button, QColor(QLatin1String(Window)));
    p.setColor(QPalette::Base, QColor(QLatin1String(Base)));
    p.setColor(QPalette::PlaceholderText, Placeholder);
    p.setColor(QPalette::Link, QColor(QLatin1String(Link)));
    p.setColor(QPalette::LinkVisited, QColor(QLatin1String(Visited)));
    p.setColor(QPalette::Highlight, QColor(QLatin1String(Highlight)));
    p.setColor(QPalette::HighlightedText, QColor(QLatin1String(Chosen)));
    return p;
}

// What the eye gets of a colour drawn with its alpha on Background.
QColor Seen(const QColor& Colour, const QColor& Background) {
    const double a = Colour.alphaF();
    return QColor::fromRgbF(
        float(Background.redF() + (Colour.redF() - Background.redF()) * a),
        float(Background.greenF() + (Colour.greenF() - Background.greenF()) * a),
        float(Background.blueF() + (Colour.blueF() - Background.blueF()) * a));
}

// Every pair the windows draw meets its ratio in Palette; the failures, else empty.
QString Failures(const QPalette& Palette) {
    QStringList failed;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const TColourPair& pair : WindowColourPairs()) {
            const QColor background = Palette.color(group, pair.Background);
            const double ratio =
                ContrastRatio(Seen(Palette.color(group, pair.Foreground), background), background);
            if (ratio < pair.Ratio)
                failed << QStringLiteral("role %1 on %2: %3")
                              .arg(int(pair.Foreground))
                              .arg(int(pair.Background))
                              .arg(ratio);
        }
    return failed.join(QStringLiteral("; "));
}

} // namespace

class TestReadableColours : public QObject {
    Q_OBJECT

private slots:
    // WCAG's own figures.
    void contrastRatio() {
        QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(ContrastRatio(Qt::white, Qt::white), 1.0);
        QVERIFY(qAbs(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) - 4.48) < 0.01);
        QVERIFY(qAbs(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) - 4.54) < 0.01);
    }

    void everyPairReadable_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("readableBefore"); // the palette needs no change
        // Half-transparent placeholders (4.0:1), magenta visited links (2.7:1), white on the
        // selection (3.7:1).
        QTest::newRow("the style's light palette")
            << QApplication::style()->standardPalette() << false;
        QTest::newRow("a dark theme")
            << Palette("#2b2b2b", "#e6e6e6", "#1e1e1e", QColor(0x90, 0x90, 0x90), "#8ab4f8",
                       "#c58af9", "#2f6bc4", "#ffffff")
            << true;
        // As above, white on a brighter selection blue: 4.2:1.
        QTest::newRow("a dark theme's bright selection")
            << Palette("#2b2b2b", "#e6e6e6", "#1e1e1e", QColor(0x90, 0x90, 0x90), "#8ab4f8",
                       "#c58af9", "#3d7ad6", "#ffffff")
            << false;
        // Half-transparent placeholders, the web's magenta visited links, a pale selection.
        QTest::newRow("a poor light theme")
            << Palette("#efefef", "#000000", "#ffffff", QColor(0, 0, 0, 128), "#0000ff", "#ff00ff",
                       "#cce8ff", "#ffffff")
            << false;
        // Light-theme links left on a dark window, a selection as dark as the list.
        QTest::newRow("a poor dark theme")
            << Palette("#202020", "#dddddd", "#181818", QColor(0x55, 0x55, 0x55), "#0000ff",
                       "#551a8b", "#202a40", "#808080")
            << false;
    }
    void everyPairReadable() {
        QFETCH(QPalette, palette);
        QFETCH(bool, readableBefore);
        QCOMPARE(Failures(palette).isEmpty(), readableBefore);
        const QPalette readable = ReadablePalette(palette);
        QVERIFY2(Failures(readable).isEmpty(), qPrintable(Failures(readable)));
        // What was readable stays the theme's.
        for (const TColourPair& pair : WindowColourPairs()) {
            const QColor background = palette.color(pair.Background);
            const QColor before = palette.color(pair.Foreground);
            if (ContrastRatio(Seen(before, background), background) >= pair.Ratio &&
                readable.color(pair.Background) == background)
                QCOMPARE(readable.color(pair.Foreground), before);
        }
    }

    // A palette set while the program runs (a theme switched to dark) is made readable too.
    void theApplicationKeepsItsColoursReadable() {
        const QPalette kept = QApplication::palette();
        QApplication::setPalette(Palette("#202020", "#dddddd", "#181818", QColor(0x55, 0x55, 0x55),
                                         "#0000ff", "#551a8b", "#202a40", "#808080"));
        const QString failures = Failures(QApplication::palette());
        QApplication::setPalette(kept);
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }
};

TARVO_APP_TEST(TestReadableColours)
#include "test_readable_colours.moc"
