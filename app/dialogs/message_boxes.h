// The program's message boxes: the error box of the top-level error handler, and the error,
// confirmation and information boxes of the commands.
#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

class QUrl;
class QWidget;

namespace tarvo {

// The text of the top-level error box: the message, with a full stop appended when its last
// character comes after "." in character order.
std::string ErrorBoxText(std::string_view Message);

// The top-level error box's text for Error: ErrorBoxText of its text in the windows' language,
// and for a message the server may have taken without saying so, what to check before sending
// it again.
QString ApplicationErrorText(const std::exception& Error);

// The top-level error box: the program's title as caption, an error icon and "OK".
void ShowApplicationError(std::string_view Message);
void ShowApplicationError(const std::exception& Error);

// The text of the box that says no program took Address: no browser, mail or file manager.
QString NoProgramText(const QUrl& Address);

// "Error", error icon, "OK".
void ErrorBox(QWidget* Parent, const QString& Text);
// "Confirm", question mark, "&Yes" (Enter) and "&No" (Esc). False only when the answer is No;
// closing the box by its title bar goes on as a Yes does.
bool ConfirmBox(QWidget* Parent, const QString& Text);
// "Information", information icon, "OK".
void InformationBox(QWidget* Parent, const QString& Text);

// What to do with unsent changes: "&Save draft" (Enter), "&Discard", "&Cancel" (Esc, and a
// close by the title bar).
enum TKeepAnswer { kaSaveDraft, kaDiscard, kaCancel };
TKeepAnswer AskToKeepChanges(QWidget* Parent, const QString& Text);

// A send failed for a reason that may pass: "&Keep in the outbox" (Enter), "&Edit", "&Cancel"
// (Esc, and a close by the title bar).
enum TKeepInOutboxAnswer { koKeep, koEdit, koCancel };
TKeepInOutboxAnswer AskToKeepInOutbox(QWidget* Parent, const QString& Text);

// What to do with a message left behind by a window that ended: "&Open" (Enter; offered while
// the window holds no other), "&Keep among drafts" (Esc, and a close by the title bar), or
// "&Delete".
enum TRecoveryAnswer { raOpen, raKeep, raDelete };
TRecoveryAnswer AskToRecover(QWidget* Parent, const QString& Text, bool CanOpen);

} // namespace tarvo
