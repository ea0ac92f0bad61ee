/*
 * Goes through a window's labels and gives a combo box that is a label's buddy the label's text,
 * without its shortcut marks, as accessible name.
 */
#include "app/desktop_services/accessible_names.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace tarvo {

namespace {

// "&Security:" as it is read: "Security"; "&&" stands for one "&".
QString SpokenText(QString Text) {
    // The pairs are set aside as \x01 so that removing the single marks spares them: "R&&D &name:"
    // ends as "R&D name".
    Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    Text.remove(QLatin1Char('&'));
    Text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    Text = Text.trimmed();
    if (Text.endsWith(QLatin1Char(':')))
        Text.chop(1);
    return Text.trimmed();
}

} // namespace

void NameByLabels(QWidget& Window) {
    for (const QLabel* label : Window.findChildren<QLabel*>()) {
        // Null for a label with no buddy, or with one that is not a combo box.
        auto* combo = qobject_cast<QComboBox*>(label->buddy());
        if (combo == nullptr || !combo->accessibleName().isEmpty())
            continue;
        const QString name = SpokenText(label->text());
        combo->setAccessibleName(name);
        combo->view()->setAccessibleName(name);
    }
}

} // namespace tarvo
