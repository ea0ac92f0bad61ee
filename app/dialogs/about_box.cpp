/*
 * Fills the designed about box with the program's icon, version and title font, and gives both
 * links the opener they call. The work is done in the constructor; OK just accepts.
 */
#include "app/dialogs/about_box.h"

#include "app/application.h"
#include "app/desktop_services/screen.h"
#include "app/program_version.h"

#include <QGuiApplication>

namespace tarvo {

TAboutForm::TAboutForm(QWidget* Owner, const TShellOpener& Opener) : QDialog(Owner) {
    setupUi(this);
    setFont(WindowFont());
    // Fixes the size the design gave, so it must follow setupUi.
    setFixedSize(size());
    imgIcon->setPixmap(ProgramIcon().pixmap(32, 32));
    Label7->setText(tr("Version: %1").arg(QLatin1String(ProgramVersion)));

    QFont title(QStringLiteral("Times New Roman"));
    title.setStyleHint(QFont::Serif);
    title.setItalic(true);
    // Twice the desktop's size, whatever that is.
    title.setPointSizeF(QGuiApplication::font().pointSizeF() * 2);
    Label1->setFont(title);

    for (TBvURLLabel* link : {BvURLLabel1, BvURLLabel2}) {
        link->SetOpener(Opener);
        link->setAccessibleDescription(tr("Enter opens it; the context menu copies it."));
    }
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, &TAboutForm::btnOKClick));
    // Centred last, when the size is final.
    CentreOnScreen(*this);
}

void TAboutForm::btnOKClick() {
    accept();
}

} // namespace tarvo
