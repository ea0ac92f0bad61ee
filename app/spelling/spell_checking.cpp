/*
 * Ties one speller to a multi-line body and a one-line subject. The first change to either field
 * queues Start, which lists the dictionaries and picks a language for the sender. From then on a
 * highlighter checks the body, while CheckSubject marks the subject after each change. Changes of
 * language go through UseLanguage, which gives the highlighter its checker or takes it away. The
 * event filter replaces both fields' context menus with the standard one plus corrections and the
 * Spelling menu.
 */
#include "app/spelling/spell_checking.h"

#include "app/application.h"
#include "app/spelling/line_edit_marks.h"
#include "app/spelling/spell_highlighter.h"
#include "app/spelling/spelling_settings.h"
#include "app/spelling/word_splitter.h"
#include "platform/exceptions.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

namespace tarvo {

namespace {

constexpr int MaxSuggestions = 6;

// "English (United States)", "suomi": as its speakers name it.
QString LanguageName(const QString& Code) {
    const QLocale locale(Code);
    // QLocale falls back to the C locale for a code it does not know; the bare code is shown then.
    if (locale.language() == QLocale::C)
        return Code;
    // The language's own name, not that of the country's variant ("español de España").
    QString name = QLocale(locale.language()).nativeLanguageName();
    // Some languages write their own name in lower case: "français" is shown as "Français".
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    if (Code.contains(QLatin1Char('_')))
        name += QStringLiteral(" (%1)").arg(locale.nativeTerritoryName());
    return name;
}

// A settings file that cannot be read keeps checking on, as by default.
bool ReadWanted(const std::string& File) {
    try {
        return SpellingWanted(File);
    } catch (const Exception&) {
        return true;
    }
}

} // namespace

TSpellChecking::TSpellChecking(QPlainTextEdit* Body, QLineEdit* Subject, std::string SettingsFile,
                               QObject* Parent, QString WordsFile)
    : QObject(Parent), FBody(Body), FSubject(Subject), FSettingsFile(std::move(SettingsFile)),
      FSpeller(std::move(WordsFile)), FHighlighter(new TSpellHighlighter(Body)),
      FMenu(new QMenu(tr("Spe&lling"))) {
    FWanted = ReadWanted(FSettingsFile);
    connect(FBody, &QPlainTextEdit::textChanged, this, &TSpellChecking::StartSoon);
    connect(FSubject, &QLineEdit::textChanged, this, [this] {
        StartSoon();
        CheckSubject();
    });
    connect(FMenu, &QMenu::aboutToShow, this, &TSpellChecking::FillMenu);
    // A scrolling text edit receives context menu events on its viewport, so the filter goes
    // there; the line edit receives them itself.
    FBody->viewport()->installEventFilter(this);
    FSubject->installEventFilter(this);
}

TSpellChecking::~TSpellChecking() {
    // The menu was made without a parent, so nothing else deletes it. FLanguages is its child and
    // goes with it.
    delete FMenu;
}

void TSpellChecking::StartSoon() {
    // FStartDue keeps fast typing from queuing a second start while one is waiting.
    if (FStarted || FStartDue || !FWanted)
        return;
    FStartDue = true;
    // After the keystroke has shown: the first load takes a moment.
    QTimer::singleShot(0, this, [this] {
        FStartDue = false;
        Start();
    });
}

void TSpellChecking::Start() {
    // Tested again because checking may have been turned off since the timer was set, and because
    // Start can also be called directly.
    if (FStarted || !FWanted)
        return;
    FStarted = true;
    ListLanguages();
    UseLanguage(LanguageForSender(FInstalled));
}

void TSpellChecking::ListLanguages() {
    // A flag rather than a test for an empty list, so a system without dictionaries is not
    // searched again.
    if (!FListed)
        FInstalled = FSpeller.Languages();
    FListed = true;
}

QString TSpellChecking::LanguageForSender(const QStringList& Installed) const {
    QString kept;
    try {
        kept = SpellingLanguageFor(FSettingsFile, FSender);
    } catch (const Exception&) {
        // An unreadable settings file: the desktop's language, as for a sender never seen.
    }
    // The kept language may have been uninstalled since, or none was kept; both fall through to
    // the desktop's.
    if (Installed.contains(kept))
        return kept;
    return DefaultSpellingLanguage(Installed, QLocale());
}

void TSpellChecking::UseLanguage(const QString& Language) {
    // With checking off, the speller is not even asked to load the language. If loading fails, the
    // old checker is removed too, so no text is judged by the wrong language.
    if (FWanted && FSpeller.SetLanguage(Language))
        FHighlighter->SetChecker([this](const QString& Word) { return FSpeller.IsCorrect(Word); });
    else
        FHighlighter->SetChecker(nullptr);
    CheckSubject();
}

void TSpellChecking::SetSender(const QString& Address) {
    FSender = Address;
    // Before the start the address is only noted; Start looks up its language later.
    if (FStarted)
        UseLanguage(LanguageForSender(FInstalled));
}

void TSpellChecking::ChooseLanguage(const QString& Language) {
    // Put to use before it is stored, so a failure to store still leaves the language in effect.
    UseLanguage(Language);
    RememberSpellingLanguage(FSettingsFile, FSender, Language);
}

void TSpellChecking::SetWanted(bool Wanted) {
    // Set first, because UseLanguage and Start both test it. FStarted stays true while checking is
    // off, so turning it on again only picks the language anew, and a first turning on does the
    // full start.
    FWanted = Wanted;
    SetSpellingWanted(FSettingsFile, Wanted);
    if (!Wanted) {
        FHighlighter->SetChecker(nullptr);
        CheckSubject();
    } else if (FStarted) {
        UseLanguage(LanguageForSender(FInstalled));
    } else {
        Start();
    }
}

void TSpellChecking::CheckSubject() {
    // Sending no words clears underlines left from before checking went off or a language failed
    // to load.
    if (!FWanted || !FSpeller.Ready()) {
        MarkMisspelt(*FSubject, {});
        return;
    }
    MarkMisspelt(*FSubject, MisspeltWords(FSubject->text(), [this](const QString& Word) {
        return FSpeller.IsCorrect(Word);
    }));
}

// A word added or ignored changes no text, so no textChanged signal arrives and both fields have
// to be checked explicitly.
void TSpellChecking::Recheck() {
    FHighlighter->Recheck();
    CheckSubject();
}

void TSpellChecking::FillMenu() {
    FMenu->clear();
    QAction* check = FMenu->addAction(tr("&Check Spelling While Typing"));
    check->setCheckable(true);
    check->setChecked(FWanted);
    // Connected after setChecked, so showing the current state does not itself count as the user's
    // choice and write the settings.
    connect(check, &QAction::toggled, this,
            Guarded([this, check] { SetWanted(check->isChecked()); }));
    FMenu->addSeparator();
    ListLanguages(); // the user asks which there are, whether checking is on or not
    if (!FSpeller.Available() || FInstalled.isEmpty()) {
        // Said here, once, and nowhere else: the fields are left as they are.
        FMenu
            ->addAction(!FSpeller.Available() ? tr("Spell checking is not available")
                                              : tr("No dictionary installed"))
            ->setEnabled(false);
        return;
    }
    // The group is a child of the menu, which clear() does not remove; without this, one more
    // would pile up at each opening.
    delete FLanguages;
    FLanguages = new QActionGroup(FMenu);
    for (const QString& code : FInstalled) {
        QAction* language = FMenu->addAction(LanguageName(code));
        language->setCheckable(true);
        language->setChecked(code == FSpeller.Language());
        // While checking is off the languages stay listed but cannot be chosen.
        language->setEnabled(FWanted);
        language->setData(code);
        FLanguages->addAction(language);
        connect(language, &QAction::triggered, this,
                Guarded([this, code] { ChooseLanguage(code); }));
    }
}

void TSpellChecking::AddOrIgnore(const QString& Word, bool ForGood) {
    if (ForGood)
        FSpeller.AddToDictionary(Word);
    else
        FSpeller.Ignore(Word);
    Recheck();
}

void TSpellChecking::AddWordActions(QMenu& Menu, const QString& Word,
                                    const std::function<void(const QString&)>& Replace) {
    // Everything is inserted before this same entry, so it appears in the order of the calls:
    // suggestions, separator, add and ignore, separator, then the standard entries. In an empty
    // menu this is null and the actions are appended.
    QAction* first = Menu.actions().value(0);
    const auto add = [&](QAction* Action) { Menu.insertAction(first, Action); };
    const QStringList suggestions = FSpeller.Suggestions(Word, MaxSuggestions);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(suggestion, &Menu);
        // Replace and the suggestion are captured by value, since the slot runs after this method
        // has returned.
        connect(action, &QAction::triggered, this, [Replace, suggestion] { Replace(suggestion); });
        add(action);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(tr("No suggestions"), &Menu);
        none->setEnabled(false);
        add(none);
    }
    Menu.insertSeparator(first);
    auto* keep = new QAction(tr("&Add to Dictionary"), &Menu);
    connect(keep, &QAction::triggered, this, Guarded([this, Word] { AddOrIgnore(Word, true); }));
    auto* ignore = new QAction(tr("&Ignore"), &Menu);
    connect(ignore, &QAction::triggered, this, Guarded([this, Word] { AddOrIgnore(Word, false); }));
    add(keep);
    add(ignore);
    Menu.insertSeparator(first);
}

std::unique_ptr<QMenu> TSpellChecking::BodyMenu(QPoint At) {
    std::unique_ptr<QMenu> menu(FBody->createStandardContextMenu());
    const QTextCursor place = FBody->cursorForPosition(At);
    const QTextBlock block = place.block();
    const std::optional<TWordSpan> word = WordAt(block.text(), place.positionInBlock());
    if (FWanted && word) {
        const QString text = block.text().mid(word->Start, word->Length);
        if (!FSpeller.IsCorrect(text))
            AddWordActions(*menu, text, [this, block, word](const QString& Replacement) {
                // Word offsets count from the block, cursor positions from the document: in a
                // block at 120, a word at 5 of length 4 selects 125 to 129. The block's position
                // is read when the suggestion is chosen, and inserting replaces the selection.
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + word->Start);
                cursor.setPosition(block.position() + word->Start + word->Length,
                                   QTextCursor::KeepAnchor);
                cursor.insertText(Replacement);
            });
    }
    menu->addSeparator();
    // addMenu does not take ownership, so the shared Spelling menu outlives this temporary one.
    menu->addMenu(FMenu);
    return menu;
}

std::unique_ptr<QMenu> TSpellChecking::SubjectMenu(QPoint At) {
    std::unique_ptr<QMenu> menu(FSubject->createStandardContextMenu());
    const QString text = FSubject->text();
    const std::optional<TWordSpan> word = WordAt(text, FSubject->cursorPositionAt(At));
    if (FWanted && word) {
        const QString misspelt = text.mid(word->Start, word->Length);
        if (!FSpeller.IsCorrect(misspelt))
            AddWordActions(*menu, misspelt, [this, word](const QString& Replacement) {
                // insert replaces the selected text, so selecting the word first swaps it for the
                // suggestion.
                FSubject->setSelection(word->Start, word->Length);
                FSubject->insert(Replacement);
            });
    }
    menu->addSeparator();
    menu->addMenu(FMenu);
    return menu;
}

// Handles only context menu requests and leaves other events to the base class. The position is
// relative to the watched widget, which is what each menu builder expects.
bool TSpellChecking::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(Watched, Event);
    const auto* request = static_cast<QContextMenuEvent*>(Event);
    const std::unique_ptr<QMenu> menu =
        Watched == FSubject ? SubjectMenu(request->pos()) : BodyMenu(request->pos());
    // Blocks until the menu closes, so the menu and its actions live until a choice has been
    // handled. Returning true then keeps the widget from opening its own menu as well.
    menu->exec(request->globalPos());
    return true;
}

} // namespace tarvo
