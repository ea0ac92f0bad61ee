/*
 * Keeps the book of used addresses and completes address fields from it. Remember merges a
 * message's recipients with the entries Load reads and writes the result back. TAddressCompleter
 * reacts to typing and to a choice from the popup, and both paths ask PieceAt which part of the
 * field the cursor is in, so one address of a list can be completed without touching the others.
 */
#include "app/compose/address_completion.h"

#include "app/store/message_store.h"
#include "mail/message/address_lists.h"
#include "mail/message/message.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStringListModel>
#include <vector>

namespace tarvo {

namespace {

// The entries as addresses, in order.
void AddEntries(const QStringList& Entries, TmsAddressList& List) {
    for (const QString& entry : Entries) {
        const std::string text = entry.toStdString();
        const std::vector<TmsAddressPiece> pieces = SplitAddressList(text);
        // One entry stands for one address, so just its first piece is taken; an entry without
        // pieces adds nothing.
        if (!pieces.empty())
            List.Add(pieces.front().Address, pieces.front().Name);
    }
}

bool Listed(const std::vector<std::string>& Seen, const std::string& Address) {
    for (const std::string& seen : Seen)
        if (SameText(seen, Address))
            return true;
    return false;
}

} // namespace

TAddressBook::TAddressBook(QString FileName) : FFileName(std::move(FileName)) {}

QString TAddressBook::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tarvo/addresses");
}

// A missing file gives an empty list, which lets Remember start a new book. Blank lines do not
// count towards MaxEntries.
QStringList TAddressBook::Load() const {
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList entries;
    while (!file.atEnd() && entries.size() < MaxEntries) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty())
            entries << line;
    }
    return entries;
}

void TAddressBook::Remember(const TmsMessage& Message) const {
    TmsAddressList all;
    for (const TmsAddressList* list : {&Message.Recipients(), &Message.CC(), &Message.BCC()})
        for (int i = 0; i < list->Count(); ++i)
            all.Add(list->Items(i).Address(), list->Items(i).Name());
    // The old entries come after the message's own, and the loop below keeps the first of two
    // equal addresses. That puts new recipients on top and lets the newest name win.
    AddEntries(Load(), all);

    std::string text;
    std::vector<std::string> seen;
    // The limit counts addresses kept, not those looked at, so duplicates use up no room. When the
    // book is full, the entries at its end fall out.
    for (int i = 0; i < all.Count() && static_cast<int>(seen.size()) < MaxEntries; ++i) {
        const TmsMailAddress& address = all.Items(i);
        if (address.Address().empty() || Listed(seen, address.Address()))
            continue;
        seen.push_back(address.Address());
        text += FormatAddress(address) + '\n';
    }
    try {
        WriteFileAtomically(FFileName, text);
    } catch (const EFCreateError&) {
        throw Exception("Unable to write to " + FFileName.toStdString());
    }
}

// ---- The completer

TPieceSpan PieceAt(const QString& Text, int Position) {
    TPieceSpan span;
    bool quoted = false;
    int angles = 0;
    int comments = 0;
    span.End = static_cast<int>(Text.size());
    for (int i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (quoted) {
            // A backslash escapes the next character, so \" does not end the quoted part.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('('))
            ++comments;
        else if (c == QLatin1Char(')') && comments > 0)
            --comments;
        else if (c == QLatin1Char('<'))
            ++angles;
        else if (c == QLatin1Char('>') && angles > 0)
            --angles;
        else if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && angles == 0 && comments == 0) {
            // A cursor right after a comma belongs to the next piece, one right before it to the
            // piece that ends there.
            if (i < Position) {
                span.Start = i + 1;
            } else {
                span.End = i;
                break;
            }
        }
    }
    // Stopping at Position keeps Start from passing the cursor, so the length Typed computes is
    // not negative.
    while (span.Start < Position && Text[span.Start].isSpace())
        ++span.Start;
    return span;
}

TAddressCompleter::TAddressCompleter(QLineEdit* Field, QStringListModel* Entries)
    : QObject(Field), FField(Field), FCompleter(new QCompleter(Entries, this)) {
    // setWidget only ties the popup to the field. QLineEdit::setCompleter would complete the
    // field's whole text instead of one piece.
    FCompleter->setWidget(Field);
    FCompleter->setCompletionMode(QCompleter::PopupCompletion);
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    FCompleter->setFilterMode(Qt::MatchContains);
    // textEdited reports the user's edits but not setText, so the text Chosen puts in does not
    // open the popup again.
    connect(Field, &QLineEdit::textEdited, this, &TAddressCompleter::Typed);
    connect(FCompleter, qOverload<const QString&>(&QCompleter::activated), this,
            &TAddressCompleter::Chosen);
}

void TAddressCompleter::Typed() {
    const QString text = FField->text();
    const int cursor = FField->cursorPosition();
    const TPieceSpan span = PieceAt(text, cursor);
    const QString typed = text.mid(span.Start, cursor - span.Start).trimmed();
    // An empty prefix would match every entry, so the popup is hidden right after a separator.
    if (typed.isEmpty()) {
        FCompleter->popup()->hide();
        return;
    }
    FCompleter->setCompletionPrefix(typed);
    if (FCompleter->completionCount() == 0) {
        FCompleter->popup()->hide();
        return;
    }
    FCompleter->complete();
}

void TAddressCompleter::Chosen(const QString& Entry) {
    const QString text = FField->text();
    const TPieceSpan span = PieceAt(text, FField->cursorPosition());
    const QString after = text.mid(span.End);
    FField->setText(text.left(span.Start) + Entry + after);
    FField->setCursorPosition(static_cast<int>(span.Start + Entry.size()));
}

// ---- An invalid address

void SelectInvalidPiece(QLineEdit& Field, const EInvalidAddress& Error) {
    // The error counts bytes of UTF-8; the field counts UTF-16 units.
    const QByteArray bytes = Field.text().toUtf8();
    // Decoding the bytes before an offset and measuring the result gives the field's index: in
    // "Zoë, x" the x is at byte 6 but at unit 5, as ë takes two bytes.
    const auto units = [&bytes](std::size_t Bytes) {
        return static_cast<int>(
            QString::fromUtf8(bytes.left(static_cast<qsizetype>(Bytes))).size());
    };
    const int start = units(Error.Offset());
    Field.setFocus();
    Field.setSelection(start, units(Error.Offset() + Error.Length()) - start);
}

} // namespace tarvo
