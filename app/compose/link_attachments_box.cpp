#include "app/compose/link_attachments_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace tarvo {

bool ConfirmLinkAttachments(QWidget* Parent, const QStringList& Files) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QStringLiteral("A mailto: link asks to attach these files:\n\n") +
                        Files.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nAttach them to the message?"),
                    QMessageBox::NoButton, Parent);
    // A file name is outside text: never read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* attach = box.addButton(QStringLiteral("&Attach"), QMessageBox::YesRole);
    QPushButton* skip = box.addButton(QStringLiteral("&Don't attach"), QMessageBox::NoRole);
    box.setDefaultButton(skip);
    box.setEscapeButton(skip);
    box.exec();
    return box.clickedButton() == attach;
}

} // namespace tarvo
