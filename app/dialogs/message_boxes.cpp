/*
 * Builds the program's modal message boxes and turns the button pressed into a bool or an enum.
 * The boxes with one button go through RunOkBox; the questions go through Ask, which sets the
 * keys, and AskAmong, which turns the button into an index. AskToRecover sets up its own box, as
 * its first button may be left out. Texts are shown as plain text throughout.
 */
#include "app/dialogs/message_boxes.h"

#include "app/application.h"
#include "app/desktop_services/error_text.h"
#include "mail/core/errors.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tarvo {

namespace {

void RunOkBox(QWidget* parent, const QString& caption, QMessageBox::Icon icon,
              const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    // Left to itself, Qt would show a text that looks like HTML as rich text, and an error's text
    // may hold angle brackets.
    box.setTextFormat(Qt::PlainText);
    // As the escape button, OK also answers Esc and the title bar's close.
    box.setEscapeButton(box.addButton(QObject::tr("OK"), QMessageBox::AcceptRole));
    box.exec();
}

// Tells a close by the title bar from the No button, which Qt would take it for.
class TConfirmBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool ClosedByFrame() const { return FClosedByFrame; }

protected:
    void closeEvent(QCloseEvent* Event) override {
        // Must be read before the base class handles the event, which then sets the escape button
        // as the clicked one. Esc clicks the No button itself, so it does not count as a close by
        // the frame.
        if (!clickedButton())
            FClosedByFrame = true;
        QMessageBox::closeEvent(Event);
    }

private:
    bool FClosedByFrame = false;
};

} // namespace

std::string ErrorBoxText(std::string_view Message) {
    std::string text(Message);
    // Letters and digits come after "." and get a stop: "failed" becomes "failed.", while "Stop!"
    // and "Done." stay. The cast lets the bytes of UTF-8 letters count as above it too; as signed
    // chars they would be negative.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

QString ApplicationErrorText(const std::exception& Error) {
    const TmsErrorFacts facts = ErrorFacts(Error);
    QString text = QString::fromStdString(ErrorBoxText(TErrorText::Of(facts).toStdString()));
    // The advice is added after ErrorBoxText has run, so the full stop ends the error's own text
    // and not this paragraph.
    if (facts.Kind == ekUnconfirmed)
        text += QObject::tr("\n\nBefore you send it again, check whether it arrived: ask a "
                            "recipient, or look for it among the mail your account has sent.");
    return text;
}

void ShowApplicationError(std::string_view Message) {
    RunOkBox(nullptr, QString::fromLatin1(ProgramTitle), QMessageBox::Critical,
             QString::fromStdString(ErrorBoxText(Message)));
}

void ShowApplicationError(const std::exception& Error) {
    RunOkBox(nullptr, QString::fromLatin1(ProgramTitle), QMessageBox::Critical,
             ApplicationErrorText(Error));
}

QString NoProgramText(const QUrl& Address) {
    // For mailto, path() is the address without the scheme or a query such as a subject.
    if (Address.scheme() == QLatin1String("mailto"))
        return QObject::tr("No mail program was found to write to %1.").arg(Address.path());
    if (Address.isLocalFile())
        return QObject::tr("No program was found to open %1.").arg(Address.toLocalFile());
    return QObject::tr("No web browser was found to open %1.").arg(Address.toString());
}

void ErrorBox(QWidget* Parent, const QString& Text) {
    RunOkBox(Parent, QObject::tr("Error"), QMessageBox::Critical, Text);
}

namespace {

// Asks Box's question (the text as it stands) with Buttons; Enter presses the first, Esc the
// last. Returns the buttons, in their order.
std::vector<QPushButton*>
Ask(QMessageBox& Box, std::initializer_list<std::pair<QString, QMessageBox::ButtonRole>> Buttons) {
    Box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> added;
    for (const auto& [text, role] : Buttons)
        added.push_back(Box.addButton(text, role));
    // Buttons must hold at least one entry, as front() and back() of an empty vector are
    // undefined.
    Box.setDefaultButton(added.front());
    Box.setEscapeButton(added.back());
    Box.exec();
    return added;
}

} // namespace

bool ConfirmBox(QWidget* Parent, const QString& Text) {
    TConfirmBox box(QMessageBox::Question, QObject::tr("Confirm"), Text, QMessageBox::NoButton,
                    Parent);
    const auto buttons = Ask(box, {{QObject::tr("&Yes"), QMessageBox::YesRole},
                                   {QObject::tr("&No"), QMessageBox::NoRole}});
    // After a close by the title bar, clickedButton() is No, the escape button, so the flag has to
    // be asked as well: closed by frame gives true, Esc or No gives false.
    return box.ClosedByFrame() || box.clickedButton() != buttons[1];
}

namespace {

// Asks Text with Buttons under Caption; the index of the button pressed, the last one's for Esc
// and a close by the title bar.
std::size_t AskAmong(QWidget* Parent, QMessageBox::Icon Icon, const QString& Caption,
                     const QString& Text,
                     std::initializer_list<std::pair<QString, QMessageBox::ButtonRole>> Buttons) {
    QMessageBox box(Icon, Caption, Text, QMessageBox::NoButton, Parent);
    const auto buttons = Ask(box, Buttons);
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // A button that is not found counts as the last one, so the index stays within the caller's
    // array.
    return pressed == buttons.end() ? buttons.size() - 1
                                    : static_cast<std::size_t>(pressed - buttons.begin());
}

} // namespace

TKeepAnswer AskToKeepChanges(QWidget* Parent, const QString& Text) {
    // In the order of the buttons below: Discard is index 1 and gives answers[1], kaDiscard. A
    // button moved or added must be matched here.
    constexpr TKeepAnswer answers[] = {kaSaveDraft, kaDiscard, kaCancel};
    return answers[AskAmong(Parent, QMessageBox::Question, QObject::tr("Confirm"), Text,
                            {{QObject::tr("&Save draft"), QMessageBox::AcceptRole},
                             {QObject::tr("&Discard"), QMessageBox::DestructiveRole},
                             {QObject::tr("&Cancel"), QMessageBox::RejectRole}})];
}

TKeepInOutboxAnswer AskToKeepInOutbox(QWidget* Parent, const QString& Text) {
    // Matches the buttons below by position, with the Esc answer last.
    constexpr TKeepInOutboxAnswer answers[] = {koKeep, koEdit, koCancel};
    return answers[AskAmong(Parent, QMessageBox::Warning, QObject::tr("Not sent"), Text,
                            {{QObject::tr("&Keep in the outbox"), QMessageBox::AcceptRole},
                             {QObject::tr("&Edit"), QMessageBox::ActionRole},
                             {QObject::tr("&Cancel"), QMessageBox::RejectRole}})];
}

TRecoveryAnswer AskToRecover(QWidget* Parent, const QString& Text, bool CanOpen) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Recover a message"), Text,
                    QMessageBox::NoButton, Parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* open =
        CanOpen ? box.addButton(QObject::tr("&Open"), QMessageBox::AcceptRole) : nullptr;
    QPushButton* keep = box.addButton(QObject::tr("&Keep among drafts"), QMessageBox::RejectRole);
    QPushButton* remove = box.addButton(QObject::tr("&Delete"), QMessageBox::DestructiveRole);
    // Without Open, Enter and Esc both keep the message, so no key pressed in haste deletes it.
    box.setDefaultButton(open != nullptr ? open : keep);
    box.setEscapeButton(keep);
    box.exec();
    // The null test matters when Open was not offered: a null clickedButton() would otherwise
    // equal the null pointer and be taken for Open. Whatever is neither Open nor Delete keeps the
    // message.
    return open != nullptr && box.clickedButton() == open ? raOpen
           : box.clickedButton() == remove                ? raDelete
                                                          : raKeep;
}

void InformationBox(QWidget* Parent, const QString& Text) {
    RunOkBox(Parent, QObject::tr("Information"), QMessageBox::Information, Text);
}

} // namespace tarvo
