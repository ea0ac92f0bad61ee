// Completion of the address fields from the addresses used before: the book that keeps them
// and the completer that offers them for the piece under the cursor.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace tarvo {

class EInvalidAddress;
class TmsMessage;

// The addresses used before, with their names, most recent first: one address a line as one
// types it ("Ann Lee <ann@example.org>"), kept in $XDG_DATA_HOME/tarvo/addresses and written
// atomically, so a crash never leaves half a file.
class TAddressBook {
public:
    explicit TAddressBook(QString FileName = DefaultFileName());
    static QString DefaultFileName();

    // The entries read from the file (none when it is missing or unreadable).
    QStringList Load() const;
    // Puts the recipients of Message first, each address once (the newest name wins), and
    // writes the file. Exception "Unable to write to %s" when it cannot.
    void Remember(const TmsMessage& Message) const;

    static constexpr int MaxEntries = 1000;

private:
    QString FFileName;
};

// Offers the entries that contain what is typed of the piece under Field's cursor (an
// address list: pieces end at "," or ";"), and puts the one chosen in that piece's place.
// Choosing only edits the field.
class TAddressCompleter : public QObject {
    Q_OBJECT

public:
    TAddressCompleter(QLineEdit* Field, QStringListModel* Entries);
    QCompleter* Completer() const { return FCompleter; }

private:
    void Typed();
    void Chosen(const QString& Entry);

    QLineEdit* FField;
    QCompleter* FCompleter;
};

// The piece of Text under the cursor at Position: where it begins (after the separator before
// it and its blanks) and where it ends (at the next separator or the end).
struct TPieceSpan {
    int Start = 0;
    int End = 0;
};
TPieceSpan PieceAt(const QString& Text, int Position);

// Focuses Field and selects the piece an EInvalidAddress names.
void SelectInvalidPiece(QLineEdit& Field, const EInvalidAddress& Error);

} // namespace tarvo
