// Spelling while typing: the words a line has to check, the underlines the body gets, the
// context menu's suggestions, Add to Dictionary and Ignore, the language kept per sender, and
// the real dictionaries (Hunspell's en_US, Voikko's Finnish) where they are installed.
#include "app/compose/body_editor.h"
#include "app/spelling/spell_checking.h"
#include "app/spelling/spell_highlighter.h"
#include "app/spelling/speller.h"
#include "app/spelling/word_splitter.h"
#include "apptest.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// The fixtures folder is joined on by the preprocessor as adjacent string literals, so the macro
// has to expand to a plain string literal.
const QString TestDictionaries = QStringLiteral(TARVO_FIXTURES_DIR "/spelling");

// Sets an environment variable for the life of this object, then puts the old value back.
struct TEnvironment {
    // The initialisers read the old value and whether it existed before the body changes anything.
    // A null Value removes the variable, while an empty but non-null one sets it to the empty
    // string.
    TEnvironment(const char* Name, const QString& Value)
        : FName(Name), FOld(qgetenv(Name)), FWasSet(qEnvironmentVariableIsSet(Name)) {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, Value.toUtf8());
    }
    // FWasSet tells a variable that was set but empty from one that was absent, so the first goes
    // back as empty and the second is removed again.
    ~TEnvironment() {
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    // Only the pointer is kept and the destructor still reads it, so the name must outlive the
    // object; the callers pass string literals.
    const char* FName;
    QByteArray FOld;
    bool FWasSet;
};

// The underlined words of the editor, in the order they stand.
QStringList Underlined(const QPlainTextEdit& Editor) {
    // The underlines are read from each block's layout, where a syntax highlighter puts its
    // formats, not from the document's own character formats. A block that has not been checked
    // yet therefore adds nothing, and range.start counts from the start of its block.
    QStringList words;
    for (QTextBlock block = Editor.document()->begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length);
    return words;
}

// Separators are left out, so an index into this list matches one into Menu.actions() only as long
// as no separator comes before it.
QStringList Texts(const QMenu& Menu) {
    QStringList texts;
    for (const QAction* action : Menu.actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// The text must match exactly, with the ampersand of the shortcut included. The result belongs to
// the menu and is null when nothing matches; callers that trigger it directly rely on the entry
// being there.
QAction* Action(const QMenu& Menu, const QString& Text) {
    for (QAction* action : Menu.actions())
        if (action->text() == Text)
            return action;
    return nullptr;
}

// Where Word stands in the body, in its viewport's coordinates.
QPoint PlaceOf(const QPlainTextEdit& Editor, const QString& Word) {
    // The search takes the first match from the top, ignores case and also matches inside longer
    // words, so Word has to be in the text and distinct enough. One position past its start lies
    // inside the word, not on the boundary with the blank before it.
    QTextCursor cursor = Editor.document()->find(Word);
    cursor.setPosition(cursor.selectionStart() + 1);
    return Editor.cursorRect(cursor).center();
}

// A body editor on screen checked with the test dictionary.
struct TCheckedBody {
    // The fixed size limits how many blocks are on screen, which the counts in
    // typingChecksTheChangedBlockAlone depend on. The text is in place and the editor shown before
    // Start, and the events are then run so that the first underlines are there when a test
    // begins.
    explicit TCheckedBody(const QString& Text, const std::string& WordsFile)
        : Dictionaries("TARVO_DICTIONARY_DIR", TestDictionaries),
          Checking(&Body, &Subject, Settings.File("tarvo.ini"), nullptr,
                   QString::fromStdString(WordsFile)) {
        Body.resize(500, 300);
        Body.setPlainText(Text);
        Body.show();
        Checking.Start();
        QCoreApplication::processEvents();
    }
    // Members are built in this order, whatever the initialiser list says: the variable is set
    // before Checking exists, and Checking comes last because it is given the two editors and a
    // path in Settings. Destruction runs backwards, so Checking goes before the widgets it points
    // to.
    TEnvironment Dictionaries;
    TempDir Settings;
    TMemo Body;
    QLineEdit Subject;
    TSpellChecking Checking;
};

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, once per row. Tests of the checking alone use TCheckedBody or a bare TSpeller; those that
// involve the message form or its settings file use TComposeFixture.
class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void wordsToCheck_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "Hello, world!" << QStringList{"Hello", "world"};
        QTest::newRow("quoted") << "> teh quoted line" << QStringList{};
        QTest::newRow("quoted after blanks") << "  >> teh" << QStringList{};
        // A quote mark counts only when it is the first thing on the line after blanks. This line
        // is checked, and a and b drop out for being single letters.
        QTest::newRow("quote mark later") << "a > b wrds" << QStringList{"wrds"};
        QTest::newRow("address") << "mail anna@exmple.com now" << QStringList{"mail", "now"};
        QTest::newRow("address in brackets") << "<anna@exmple.com>, ok" << QStringList{"ok"};
        // The link is skipped up to the next blank, with its query and the full stop after it, so
        // neither pth nor wrd is reported.
        QTest::newRow("link") << "see https://exmple.com/pth?q=wrd." << QStringList{"see"};
        QTest::newRow("link in parentheses") << "(www.exmple.org) and" << QStringList{"and"};
        QTest::newRow("mailto") << "mailto:anna at" << QStringList{"at"};
        // Both the straight and the curly apostrophe hold a word together when letters stand on
        // each side, and the word keeps the one it was typed with. At the edge of a word they are
        // quotation marks and fall away.
        QTest::newRow("apostrophes")
            << "don't l\u2019homme 'quoted'" << QStringList{"don't", "l\u2019homme", "quoted"};
        QTest::newRow("hyphens") << "well-known -dash- end-"
                                 << QStringList{"well-known", "dash", "end"};
        QTest::newRow("non-ASCII")
            << "caf\u00e9 \u00e4iti \u041f\u0440\u0438\u0432\u0435\u0442"
            << QStringList{"caf\u00e9", "\u00e4iti", "\u041f\u0440\u0438\u0432\u0435\u0442"};
        // The accent is a character of its own after the e, so the word is five UTF-16 units long
        // and must not be cut after the fourth.
        QTest::newRow("combining mark") << "cafe\u0301 ok" << QStringList{"cafe\u0301", "ok"};
        QTest::newRow("mark with no letter") << "\u0301ab" << QStringList{"ab"};
        // Each of these letters takes two UTF-16 units. The span has to cover all four units
        // without splitting a pair, while the single x is dropped.
        QTest::newRow("outside the BMP")
            << "\U0001D49C\U0001D49E x" << QStringList{"\U0001D49C\U0001D49E"};
        // A digit or an underscore touching the letters rules out the whole run: ab_c does not
        // leave ab behind, nor 3rd leave rd.
        QTest::newRow("digits and one letter") << "mp3 3rd a I x2 ab_c" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void wordsToCheck() {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QStringList found;
        // Start and Length are used as QString positions, so they count UTF-16 units, not visible
        // characters.
        for (const TWordSpan& word : WordsToCheck(line))
            found << line.mid(word.Start, word.Length);
        QCOMPARE(found, words);
    }

    void defaultLanguage_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("chosen");
        // The order matters to two rows: de_CH gets de_AT and es_ES gets en_GB because each is the
        // first of its language in this list.
        const QStringList many{"de_AT", "de_DE", "en_GB", "en_US", "fi", "fr"};
        QTest::newRow("language and country") << many << "de_DE"
                                              << "de_DE";
        // The list has no fi_FI, so the country is dropped and the bare fi matches.
        QTest::newRow("language alone") << many << "fi_FI"
                                        << "fi";
        QTest::newRow("same language, other country") << many << "de_CH"
                                                      << "de_AT";
        QTest::newRow("French of Canada") << many << "fr_CA"
                                          << "fr";
        QTest::newRow("none of the language: English") << many << "es_ES"
                                                       << "en_GB";
        QTest::newRow("no English: the first") << QStringList{"fr", "sv_SE"} << "es_ES"
                                               << "fr";
        QTest::newRow("nothing installed") << QStringList{} << "de_DE"
                                           << "";
    }
    void defaultLanguage() {
        QFETCH(QStringList, installed);
        QFETCH(QString, desktop);
        QFETCH(QString, chosen);
        QCOMPARE(DefaultSpellingLanguage(installed, QLocale(desktop)), chosen);
    }

    // The dictionary is in ISO 8859-1: words go to it converted and its suggestions come back.
    void highlighterMarksExactlyTheMisspeltWords() {
        const TempDir data;
        TCheckedBody body(QStringLiteral("hello wrld, the caf\u00e9 is na\u00efve and well-known\n"
                                         "> quoted wrongg\n"
                                         "mail anna@exmple.com or https://exmple.com/wrongg\n"
                                         "\u0153uvre messages don't"),
                          data.File("words"));
        // No language was chosen and the settings file is new, so this is the default picked from
        // the test folder.
        QCOMPARE(body.Checking.Speller().Language(), QStringLiteral("xx_TEST"));
        QCOMPARE(Underlined(body.Body), (QStringList{"wrld", "and", "mail", "or", "\u0153uvre"}));
        QVERIFY(body.Checking.Speller()
                    .Suggestions(QStringLiteral("cafe"), 6)
                    .contains(QStringLiteral("caf\u00e9")));
    }

    void typingChecksTheChangedBlockAlone() {
        const TempDir data;
        QString text;
        // Every line ends in a line feed, so the document has 5000 lines of text and one empty
        // block after them.
        for (int i = 0; i < 5000; ++i)
            text += QStringLiteral("hello world %1 wrld\n").arg(i);
        TCheckedBody body(text, data.File("words"));
        TSpellHighlighter& highlighter = body.Checking.Highlighter();
        // Taking the count also resets it: after one key press the next call gives 1, not this
        // number plus one. The bound of 100 is loose, since the number of lines that fit depends
        // on the font.
        const int onScreen = highlighter.TakeCheckedCount();
        QVERIFY2(onScreen > 0 && onScreen < 100, qPrintable(QString::number(onScreen)));
        // The cursor still stands at the start of the text, so the key changes the first block,
        // which is on screen.
        QTest::keyClick(&body.Body, Qt::Key_X);
        QCoreApplication::processEvents();
        QCOMPARE(highlighter.TakeCheckedCount(), 1);
        // A block changed out of sight is checked once it shows, and only the blocks shown are.
        QTextCursor last(body.Body.document()->lastBlock().previous());
        // The last block is the empty one after the final line feed, so the one before it is the
        // line numbered 4999, far below the visible part.
        last.insertText(QStringLiteral("teh "));
        QCOMPARE(highlighter.TakeCheckedCount(), 0);
        // Scrolling to the end brings the changed line into view; the blocks between the top and
        // the bottom are passed over and must not be counted.
        body.Body.verticalScrollBar()->setValue(body.Body.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const int shown = highlighter.TakeCheckedCount();
        QVERIFY2(shown > 0 && shown < 100, qPrintable(QString::number(shown)));
        QVERIFY(Underlined(body.Body).contains(QStringLiteral("teh")));
    }

    void suggestionReplacesTheWord() {
        const TempDir data;
        TCheckedBody body(QStringLiteral("hello wrld"), data.File("words"));
        // The caller owns the menu and its actions, so it has to stay alive until the chosen
        // action has been triggered.
        const std::unique_ptr<QMenu> menu = body.Checking.BodyMenu(PlaceOf(body.Body, "wrld"));
        const QStringList texts = Texts(*menu);
        // The suggestions come first in the menu, which is why the action at index 0 below is the
        // one that puts in world.
        QCOMPARE(texts.value(0), QStringLiteral("world"));
        QVERIFY(texts.contains(body.Checking.tr("&Add to Dictionary")));
        QVERIFY(texts.contains(body.Checking.tr("&Ignore")));
        menu->actions().value(0)->trigger();
        QCOMPARE(body.Body.toPlainText(), QStringLiteral("hello world"));
        // The events are run so that the check of the changed block is done before the underlines
        // are read.
        QCoreApplication::processEvents();
        QCOMPARE(Underlined(body.Body), QStringList{});
        // A right word gets no spelling entries.
        const std::unique_ptr<QMenu> right = body.Checking.BodyMenu(PlaceOf(body.Body, "hello"));
        QVERIFY(!Texts(*right).contains(body.Checking.tr("&Add to Dictionary")));
    }

    void subjectMenuReplacesTheWord() {
        const TempDir data;
        TCheckedBody body(QString(), data.File("words"));
        body.Subject.setText(QStringLiteral("the mesage"));
        body.Subject.resize(300, 30);
        body.Subject.show();
        // The point falls within the second word: the width of the text up to the middle of
        // mesage, plus a few pixels for the field's inner margin.
        const int x = body.Subject.fontMetrics().horizontalAdvance(QStringLiteral("the mes")) + 4;
        const std::unique_ptr<QMenu> menu =
            body.Checking.SubjectMenu(QPoint(x, body.Subject.height() / 2));
        QAction* fix = Action(*menu, QStringLiteral("message"));
        QVERIFY2(fix, qPrintable(Texts(*menu).join(QLatin1Char('|'))));
        // Only the word under the point may change; the text before it stays as it was.
        fix->trigger();
        QCOMPARE(body.Subject.text(), QStringLiteral("the message"));
    }

    // Added words are kept in the user's list for good, written whole; ignored ones for the run.
    void addToDictionaryOutlivesTheRunAndIgnoreDoesNot() {
        const TempDir data;
        const std::string wordsFile = data.File("tarvo/words");
        {
            // The inner block destroys the first editor and its speller before the file is read,
            // so the second one below can know only what was written to disk.
            TCheckedBody body(QStringLiteral("Tarvo wrld kthx"), wordsFile);
            QCOMPARE(Underlined(body.Body), (QStringList{"Tarvo", "wrld", "kthx"}));
            // The menu is a temporary that lives to the end of the whole statement, so its action
            // is still valid when it is triggered. Holding on to the action for a later statement
            // would leave a dangling pointer.
            Action(*body.Checking.BodyMenu(PlaceOf(body.Body, "Tarvo")),
                   body.Checking.tr("&Add to Dictionary"))
                ->trigger();
            Action(*body.Checking.BodyMenu(PlaceOf(body.Body, "kthx")), body.Checking.tr("&Ignore"))
                ->trigger();
            Action(*body.Checking.BodyMenu(PlaceOf(body.Body, "wrld")),
                   body.Checking.tr("&Add to Dictionary"))
                ->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(Underlined(body.Body), QStringList{});
        }
        QFile file(QString::fromStdString(wordsFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The words stand one to a line in the order they were added, each with a line feed; kthx
        // was only ignored and must not be there.
        QCOMPARE(file.readAll(), QByteArray("Tarvo\nwrld\n"));
        // Nothing beside it: the list went in whole, not through a file left behind.
        QCOMPARE(QDir(QString::fromStdString(data.File("tarvo")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"words"});
        TCheckedBody again(QStringLiteral("Tarvo wrld kthx"), wordsFile);
        // The same list is read again, so the two added words pass, while the ignored one is
        // marked once more.
        QCOMPARE(Underlined(again.Body), QStringList{"kthx"});
    }

    void wordListThatCannotBeWrittenIsAnError() {
        const TempDir data;
        // A plain file takes the name of the folder, so the path below it can be neither created
        // nor read.
        const std::string blocker = data.Write("tarvo", "a file where the folder would be");
        TSpeller speller(QString::fromStdString(blocker + "/words"));
        QVERIFY_THROWS_EXCEPTION(Exception, speller.AddToDictionary(QStringLiteral("Tarvo")));
        // A list that cannot be read must not keep a speller from being built or from loading its
        // language; it merely has no added words.
        TSpeller again(QString::fromStdString(blocker + "/words"));
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR", TestDictionaries);
        QVERIFY(again.SetLanguage(QStringLiteral("xx_TEST")));
        QVERIFY(!again.IsCorrect(QStringLiteral("Tarvo")));
    }

    // The language chosen is kept for the sender's address; the file's other lines stay.
    void languageIsKeptPerSender() {
        // The variable can name several folders, separated by colons. With the real en_US among
        // them, the default language may differ from xx_TEST, which makes the change from one
        // sender to the next visible.
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR",
                                  QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic"))
                                      ? TestDictionaries + QStringLiteral(":/usr/share/hunspell")
                                      : TestDictionaries);
        const std::string ini = "[settings]\nsmtp=mail.example.com\n; a comment of the user's\n";
        TComposeFixture fixture(&ini);
        TSpellChecking& spelling = fixture.Form->Spelling();
        // The sender is given in mixed case here, while the choice is looked up below under the
        // address in lower case.
        spelling.SetSender(QStringLiteral("Anna@Example.com"));
        spelling.Start();
        const QString first = spelling.Speller().Language();
        QVERIFY(!first.isEmpty());
        spelling.ChooseLanguage(QStringLiteral("xx_TEST"));
        QCOMPARE(QString::fromStdString(
                     TIniFile(fixture.ConfigFile()).ReadString("spelling", "anna@example.com", "")),
                 QStringLiteral("xx_TEST"));
        spelling.SetSender(QStringLiteral("bo@example.org"));
        // The second sender has no choice of its own, so the language must fall back to the
        // default for the desktop's locale and not stay at the one chosen for the first.
        QCOMPARE(spelling.Speller().Language(),
                 DefaultSpellingLanguage(spelling.Speller().Languages(), QLocale()));
        spelling.SetSender(QStringLiteral("anna@example.com"));
        QCOMPARE(spelling.Speller().Language(), QStringLiteral("xx_TEST"));
        QFile file(QString::fromStdString(fixture.ConfigFile()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are compared, because reading through TIniFile would not show whether the
        // user's comment survived.
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("; a comment of the user's"));
        QVERIFY(text.contains("smtp=mail.example.com"));
    }

    // Underlines are no edit: an opened message stays unmodified, with nothing to undo.
    void underlinesLeaveTheMessageUnmodified() {
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR", TestDictionaries);
        TComposeFixture fixture;
        // The form has to be on screen, since only visible blocks are checked.
        fixture.Show();
        TMessageFields fields;
        fields.Subject = "the mesage";
        fields.Body.Add("hello wrld");
        fixture.Form->ShowFields(fields);
        // This waits until the underline has appeared. Without it the checks below could pass
        // merely because nothing had been marked yet.
        QTRY_COMPARE(Underlined(*fixture.Form->mmoMain), QStringList{"wrld"});
        QVERIFY(!fixture.Form->Modified());
        // The underlines live in the block layouts and not in the document, so they must leave no
        // step on its undo stack.
        QVERIFY(!fixture.Form->mmoMain->document()->isUndoAvailable());
        QCOMPARE(fixture.Form->eSubject->text(), QStringLiteral("the mesage"));
        QVERIFY(!fixture.Form->eSubject->isUndoAvailable());
    }

    void menuSaysWhenNoDictionaryIsInstalled() {
        const TempDir empty;
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR", QString::fromStdString(empty.Path()));
        TComposeFixture fixture;
        fixture.Form->mmoMain->setPlainText(QStringLiteral("wrld teh"));
        TSpellChecking& spelling = fixture.Form->Spelling();
        spelling.Start();
        QMenu* menu = spelling.Menu();
        // The menu is never opened here, so the signal that comes before opening is sent by hand
        // to bring its entries up to date.
        emit menu->aboutToShow();
        QAction* note = Action(*menu, spelling.tr("No dictionary installed"));
        QVERIFY(note);
        QVERIFY(!note->isEnabled());
        QCOMPARE(Underlined(*fixture.Form->mmoMain), QStringList{});
        // Turning it off is kept.
        Action(*menu, spelling.tr("&Check Spelling While Typing"))->trigger();
        // The fallback is 1, so a 0 can only have come from the file.
        QCOMPARE(TIniFile(fixture.ConfigFile()).ReadInteger("spelling", "check", 1), 0);
    }

    // Off from the start, the menu still lists the languages, and turning it on checks at once.
    void checkingTurnedOffAndOnAgain() {
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR", TestDictionaries);
        const std::string ini = "[spelling]\ncheck=0\n";
        TComposeFixture fixture(&ini);
        fixture.Show();
        fixture.Form->mmoMain->setPlainText(QStringLiteral("hello wrld"));
        QCoreApplication::processEvents();
        // The events have been run and the form is on screen, so the missing underline is due to
        // the setting and not to a check still waiting.
        QCOMPARE(Underlined(*fixture.Form->mmoMain), QStringList{});
        TSpellChecking& spelling = fixture.Form->Spelling();
        QMenu* menu = spelling.Menu();
        emit menu->aboutToShow();
        QAction* language = Action(*menu, QStringLiteral("xx_TEST"));
        QVERIFY2(language, qPrintable(Texts(*menu).join(QLatin1Char('|'))));
        // The language is listed while checking is off, but it cannot be picked.
        QVERIFY(!language->isEnabled());
        QAction* check = Action(*menu, spelling.tr("&Check Spelling While Typing"));
        QVERIFY(!check->isChecked());
        check->trigger();
        // No events are run between the trigger and this line, so turning it on has to mark the
        // visible text within the call itself.
        QCOMPARE(Underlined(*fixture.Form->mmoMain), QStringList{"wrld"});
        QCOMPARE(TIniFile(fixture.ConfigFile()).ReadInteger("spelling", "check", 0), 1);
        // The menu is brought up to date again and the entry looked up afresh, so the test does
        // not depend on the earlier action still being in it.
        emit menu->aboutToShow();
        Action(*menu, spelling.tr("&Check Spelling While Typing"))->trigger();
        QCOMPARE(Underlined(*fixture.Form->mmoMain), QStringList{});
    }

    void installedHunspellDictionaries_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QStringList>("wrong");
        QTest::addColumn<QString>("suggested"); // for the first wrong word
        // doesn't is listed with both apostrophes, because the curly one must be accepted just as
        // the straight one is.
        QTest::newRow("English") << "en_US"
                                 << QStringList{"receive", "doesn't", "doesn\u2019t", "well-known",
                                                "naive"}
                                 << QStringList{"recieve", "teh", "wellknownn"} << "receive";
        // The first wrong word is the one whose suggestions are checked, so Strasse has to stay
        // ahead of Grüsse to go with Straße.
        QTest::newRow("German") << "de_DE" << QStringList{"Straße", "Grüße", "Fußgängerzone"}
                                << QStringList{"Strasse", "Grüsse"} << "Straße";
        QTest::newRow("French") << "fr_FR" << QStringList{"l'été", "déjà", "garçon"}
                                << QStringList{"deja", "garcon"} << "déjà";
    }
    void installedHunspellDictionaries() {
        QFETCH(QString, language);
        QFETCH(QStringList, right);
        QFETCH(QStringList, wrong);
        QFETCH(QString, suggested);
        // The skip applies to this row alone; the other languages are still tested where their
        // dictionaries exist.
        if (!QFile::exists(QStringLiteral("/usr/share/hunspell/%1.dic").arg(language)))
            QSKIP(qPrintable(language + QStringLiteral(" is not installed (hunspell-*)")));
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR", QStringLiteral("/usr/share/hunspell"));
        const TempDir data;
        TSpeller speller(QString::fromStdString(data.File("words")));
        QVERIFY(speller.Languages().contains(language));
        QVERIFY(speller.SetLanguage(language));
        for (const QString& word : right)
            QVERIFY2(speller.IsCorrect(word), qPrintable(word));
        for (const QString& word : wrong)
            QVERIFY2(!speller.IsCorrect(word), qPrintable(word));
        const QStringList suggestions = speller.Suggestions(wrong.value(0), 6);
        QVERIFY2(suggestions.contains(suggested), qPrintable(suggestions.join(QLatin1Char('|'))));
    }

    void finnishThroughVoikko() {
        // A null string removes the variable, so the speller looks where it would without any
        // override.
        TEnvironment dictionaries("TARVO_DICTIONARY_DIR", QString());
        const TempDir data;
        TSpeller speller(QString::fromStdString(data.File("words")));
        if (!speller.Languages().contains(QStringLiteral("fi")))
            QSKIP("voikko-fi is not installed");
        QVERIFY(speller.SetLanguage(QStringLiteral("fi")));
        // kissoillekin and Helsingissä are inflected forms, so the language has to be handled
        // through its endings and not just as a list of base words.
        for (const char* right : {"kissa", "äiti", "kissoillekin", "Helsingissä"})
            QVERIFY2(speller.IsCorrect(QString::fromUtf8(right)), right);
        for (const char* wrong : {"kisssa", "äitii"})
            QVERIFY2(!speller.IsCorrect(QString::fromUtf8(wrong)), wrong);
        QVERIFY(speller.Suggestions(QStringLiteral("kisssa"), 6).contains(QStringLiteral("kissa")));
    }
};

// The class is declared in a source file and not in a header, so the output of moc is included
// below it; without that its meta-object would be missing at link time.
TARVO_APP_TEST(TestSpelling)
#include "test_spelling.moc"
