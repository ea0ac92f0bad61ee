// An error's text in the windows' language, made from its facts when it is shown. The mail
// components' own texts stay English (tarvo-cli prints them); a fact with no text of its own
// here (a server's reply, a file's name in a general error) is shown as the raiser wrote it.
#pragma once

#include "mail/core/errors.h"

#include <QCoreApplication>
#include <QString>
#include <exception>

namespace tarvo {

class TErrorText {
    Q_DECLARE_TR_FUNCTIONS(TErrorText)

public:
    // What Facts say, for the windows; ErrorText's counterpart.
    static QString Of(const TmsErrorFacts& Facts);
    // The reason a system call gave (errno), else the raiser's detail.
    static QString SystemReason(const TmsErrorFacts& Facts);
};

// TErrorText::Of the facts of Error.
QString ShownErrorText(const std::exception& Error);

} // namespace tarvo
