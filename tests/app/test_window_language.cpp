// The windows in the desktop's language or the settings' one: the program's texts (the forms'
// and those of tr() in the classes), Qt's own buttons, and the locale of numbers.
#include "app/desktop_services/window_language.h"
#include "app/settings/settings_dialog.h"
#include "apptest.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

QStringList MenuTitles(const TMainForm& Form) {
    QStringList titles;
    for (const QAction* menu : Form.menuBar()->actions())
        titles << menu->text();
    return titles;
}

// Where a label's text is painted: the first and the last column of its picture that differ
// from the background.
std::pair<int, int> InkColumns(QLabel& Label) {
    const QImage picture = Label.grab().toImage();
    const QRgb background = picture.pixel(0, 0);
    int first = picture.width(), last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

struct TDirectionKept {
    ~TDirectionKept() { QGuiApplication::setLayoutDirection(Kept); }
    Qt::LayoutDirection Kept = QGuiApplication::layoutDirection();
};

// Puts the default locale back, whatever the test installed.
struct TLocaleKept {
    ~TLocaleKept() { QLocale::setDefault(Kept); }
    QLocale Kept;
};

} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT

private slots:
    void windowsSpeakTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("send");    // a form's text
        QTest::addColumn<QString>("message"); // the menu a class adds through tr()
        QTest::addColumn<QString>("cancel");  // Qt's own button
        QTest::addColumn<QString>("number");
        QTest::newRow("German") << "de"
                                << "&Senden"
                                << "Nachri&cht"
                                << "Abbrechen"
                                << "1.234,5";
        QTest::newRow("Austrian German") << "de_AT"
                                         << "&Senden"
                                         << "Nachri&cht"
                                         << "Abbrechen" << QString::fromUtf8("1\u00a0234,5");
        QTest::newRow("French") << "fr"
                                << "&Envoyer"
                                << "Messa&ge"
                                << "Annuler" << QString::fromUtf8("1\u202f234,5");
        QTest::newRow("Spanish") << "es"
                                 << "&Enviar"
                                 << "&Mensaje"
                                 << "Cancelar"
                                 << "1234,5";
        QTest::newRow("Finnish") << "fi"
                                 << "&Lähetä"
                                 << "&Viesti"
                                 << "Peru" << QString::fromUtf8("1\u00a0234,5");
    }
    void windowsSpeakTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, send);
        QFETCH(QString, message);
        QFETCH(QString, cancel);
        QFETCH(QString, number);
        const TLocaleKept locale;
        const TTranslations translations = InstallTranslations(UiLocale(language));
        QVERIFY(translations.Program);
        QVERIFY(translations.QtOwn);

        TComposeFixture compose;
        QCOMPARE(compose.Form->btnSend->text(), send);
        QVERIFY2(MenuTitles(*compose.Form).contains(message),
                 qPrintable(MenuTitles(*compose.Form).join(QStringLiteral(" | "))));
        const QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), number);
    }

    // Under a right-to-left layout the attachment total and the status lines stand on the
    // right, though their text is Latin; left to right they stay on the left.
    void linesFollowTheLayout_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void linesFollowTheLayout() {
        QFETCH(bool, rightToLeft);
        const TDirectionKept kept;
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        TComposeFixture compose;
        compose.Form->resize(800, 500);
        compose.Show();
        compose.Form->AttachFiles({QString::fromStdString(compose.Dir.Write("a.txt", "a"))});
        QList<QLabel*> lines =
            compose.Form->findChildren<QLabel*>(QStringLiteral("lblAttachTotal"));
        for (QStatusBar* bar : compose.Form->findChildren<QStatusBar*>())
            for (QLabel* line : bar->findChildren<QLabel*>())
                if (line->isVisible() && !line->text().isEmpty())
                    lines << line;
        QVERIFY(lines.size() >= 3); // the total, the line indicator, the program's line
        for (QLabel* line : std::as_const(lines)) {
            const auto [first, last] = InkColumns(*line);
            QVERIFY2(last >= 0, qPrintable(line->text()));
            const int middle = line->width() / 2;
            QVERIFY2(rightToLeft ? first > middle : last < middle, qPrintable(line->text()));
        }
    }

    // A language without a translation, and the translations gone again: English.
    void otherwiseEnglish() {
        const TLocaleKept locale;
        { const TTranslations translations = InstallTranslations(UiLocale(QStringLiteral("de"))); }
        const TTranslations none = InstallTranslations(UiLocale(QStringLiteral("ja")));
        QVERIFY(!none.Program);
        TComposeFixture compose;
        QCOMPARE(compose.Form->btnSend->text(), QStringLiteral("&Send"));
        QVERIFY(MenuTitles(*compose.Form).contains(QStringLiteral("Messa&ge")));
    }

    // The settings dialog offers the languages carried, in their own names; the choice goes
    // into the file, the desktop's as an empty one, and a code written by hand stays.
    void settingsChooseTheLanguage() {
        TComposeFixture compose;
        compose.Show(); // reads the settings file, which OK then writes
        compose.Form->FSettings.Language = "pt_BR";
        TSettingsForm dialog(*compose.Form);
        dialog.FormShow();
        QStringList names;
        for (int i = 0; i < dialog.cbLanguage->count(); ++i)
            names << dialog.cbLanguage->itemText(i);
        // The desktop's, English, the four translations and the hand-written code.
        QCOMPARE(names.size(), 7);
        for (const char* name : {"The desktop's language", "Deutsch", "Français", "Suomi", "pt_BR"})
            QVERIFY2(names.contains(QString::fromUtf8(name)), qPrintable(names.join(u'|')));
        QCOMPARE(dialog.cbLanguage->currentData().toString(), QStringLiteral("pt_BR"));

        dialog.cbLanguage->setCurrentIndex(dialog.cbLanguage->findText(QStringLiteral("Deutsch")));
        dialog.btnOKClick();
        QCOMPARE(ReadAppSettings(compose.ConfigFile()).Language, "de");
        dialog.FormShow();
        dialog.cbLanguage->setCurrentIndex(0);
        dialog.btnOKClick();
        QCOMPARE(ReadAppSettings(compose.ConfigFile()).Language, "");
    }
};

TARVO_APP_TEST(TestWindowLanguage)
#include "test_window_language.moc"
