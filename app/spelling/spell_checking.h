// Spelling in the compose window: the body and the subject checked while the user types, the
// suggestions, "Add to Dictionary" and "Ignore" in their context menus, and the Spelling menu
// (on or off, the language) whose choice is kept for the sender's address.
#pragma once

#include "app/spelling/speller.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>

class QActionGroup;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace tarvo {

class TSpellHighlighter;

class TSpellChecking : public QObject {
    Q_OBJECT

public:
    // SettingsFile keeps the choices, WordsFile the user's own words. Nothing is loaded until
    // a field first holds text.
    TSpellChecking(QPlainTextEdit* Body, QLineEdit* Subject, std::string SettingsFile,
                   QObject* Parent, QString WordsFile = TPersonalWords::DefaultFileName());
    ~TSpellChecking() override;

    // The Spelling menu, filled each time it opens.
    QMenu* Menu() const { return FMenu; }
    // Mail goes out from Address now: its language, else the desktop's, is used.
    void SetSender(const QString& Address);

    // The context menus, as a right click at At (in the field's or the body's viewport's
    // coordinates) opens them.
    std::unique_ptr<QMenu> BodyMenu(QPoint At);
    std::unique_ptr<QMenu> SubjectMenu(QPoint At);

    TSpeller& Speller() { return FSpeller; }
    TSpellHighlighter& Highlighter() { return *FHighlighter; }
    // Loads the checkers and the language now, if checking is on; what a field's first text
    // does a moment later.
    void Start();
    // The language used for Address when it is chosen from the menu.
    void ChooseLanguage(const QString& Language);
    void SetWanted(bool Wanted);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void StartSoon();
    // The installed languages, found once.
    void ListLanguages();
    void FillMenu();
    // The language for the sender among those installed.
    QString LanguageForSender(const QStringList& Installed) const;
    void UseLanguage(const QString& Language);
    void CheckSubject();
    // The suggestions, Add to Dictionary and Ignore for Word on top of Menu; Replace puts a
    // suggestion in its place.
    void AddWordActions(QMenu& Menu, const QString& Word,
                        const std::function<void(const QString&)>& Replace);
    void AddOrIgnore(const QString& Word, bool ForGood);
    void Recheck();

    QPlainTextEdit* FBody;
    QLineEdit* FSubject;
    std::string FSettingsFile;
    TSpeller FSpeller;
    TSpellHighlighter* FHighlighter;
    QMenu* FMenu;
    QString FSender;
    bool FWanted = true;
    bool FStarted = false;
    bool FStartDue = false;
    bool FListed = false;
    QStringList FInstalled;
    QActionGroup* FLanguages = nullptr; // the menu's, made anew each time it opens
};

} // namespace tarvo
