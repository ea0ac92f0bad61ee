/*
 * Shows a modal question that lists the files a mailto: link names, one a line, and tells the
 * caller whether the user agreed to attach them.
 */
#include "app/compose/link_attachments_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace tarvo {

bool ConfirmLinkAttachments(QWidget* Parent, const QStringList& Files) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Confirm"),
                    QObject::tr("A mailto: link asks to attach these files:\n\n%1\n\n"
                                "Attach them to the message?")
                        .arg(Files.join(QLatin1Char('\n'))),
                    QMessageBox::NoButton, Parent);
    // A file name is outside text: never read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* attach = box.addButton(QObject::tr("&Attach"), QMessageBox::YesRole);
    QPushButton* skip = box.addButton(QObject::tr("&Don't attach"), QMessageBox::NoRole);
    box.setDefaultButton(skip);
    box.setEscapeButton(skip);
    box.exec();
    // Custom buttons make exec()'s return value opaque, so the clicked button itself is compared;
    // closing the box any other way gives false.
    return box.clickedButton() == attach;
}

} // namespace tarvo
