// The about box: name, description, version and two links to the maker.
#pragma once

#include "app/desktop_services/desktop_open.h"
#include "ui_about_box.h"

#include <QDialog>

namespace tarvo {

class TAboutForm : public QDialog, public Ui::AboutForm {
    Q_OBJECT

public:
    // The links open through Opener.
    TAboutForm(QWidget* Owner, const TShellOpener& Opener);

    void btnOKClick();
};

} // namespace tarvo
