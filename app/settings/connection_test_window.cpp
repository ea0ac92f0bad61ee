/*
 * Runs a single trial session with a mail server in a dialog and shows its log and result. The
 * constructor prepares the client and the timer but connects to nothing; the first show event
 * queues RunCheck, which stays in the client's check until the session ends while the timer keeps
 * copying new log lines to the window. FRunning decides what closing means: during the session it
 * cancels the client, afterwards it closes the dialog.
 */
#include "app/settings/connection_test_window.h"

#include "app/application.h"
#include "app/desktop_services/screen.h"
#include "app/desktop_services/window_language.h"
#include "app/settings/smtp_settings.h"

#include <QShowEvent>
#include <QTimer>

namespace tarvo {

namespace {

// The security mode by the name the settings dialog shows for it.
QString SecurityName(const TAppSettings& s) {
    // A mode that is not recognised is shown as "none".
    switch (SecurityFromText(s.Security).value_or(secNone)) {
    case secStartTLS:
        return QStringLiteral("STARTTLS");
    case secImplicitTLS:
        return QStringLiteral("TLS");
    case secNone:
        break;
    }
    return TConnectionForm::tr("none");
}

QString ServerLine(const TAppSettings& s) {
    QString line = TConnectionForm::tr("Testing %1, port %2, security %3")
                       .arg(QString::fromStdString(s.SmtpHost))
                       .arg(s.SmtpPort)
                       .arg(SecurityName(s));
    if (!s.UserName.empty())
        line += TConnectionForm::tr(", user %1").arg(QString::fromStdString(s.UserName));
    return line;
}

} // namespace

// The parameter is moved from in the initialiser list, so the body reads FSettings only.
TConnectionForm::TConnectionForm(QWidget* Parent, TAppSettings Settings,
                                 const std::string& Password, const TClientSetUp& SetUp)
    : QDialog(Parent), FSettings(std::move(Settings)) {
    setupUi(this);
    setFont(WindowFont());
    mmoTranscript->setFont(FixedPitchFont());
    mmoTranscript->setAccessibleName(tr("What the server and Tarvo said"));
    QFont bold = lblVerdict->font();
    bold.setBold(true);
    lblVerdict->setFont(bold);
    lblServer->setText(ServerLine(FSettings));
    for (QLabel* line : {lblServer, lblVerdict, lblAdvice})
        AlignWithLayout(*line);

    // The caller's SetUp runs after the settings, the password and the log switch are in place, so
    // it can override any of them. The callback captures this, which is sound because the client
    // is a member and ends with the window.
    ApplySmtpSettings(FClient, FSettings);
    FClient.SetPassword(Password);
    FClient.SetLogLines(true);
    FClient.OnConnected = [this](TComponent*) { ShowConnection(); };
    if (SetUp)
        SetUp(FClient);

    // The session's waits keep the event queue going, so the transcript grows as it runs.
    FTranscriptTimer = new QTimer(this);
    FTranscriptTimer->setInterval(100);
    connect(FTranscriptTimer, &QTimer::timeout, this, [this] { ShowTranscript(); });
    connect(btnClose, &QPushButton::clicked, this, Guarded(this, &TConnectionForm::btnCloseClick));
}

void TConnectionForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. FStarted holds the window to one session even if it is hidden and shown again.
    if (Event->spontaneous() || FStarted)
        return;
    FStarted = true;
    CentreOnScreen(*this);
    // Once exec() is running, so Cancel and the repaints get through during the session.
    QTimer::singleShot(0, this, Guarded(this, &TConnectionForm::RunCheck));
}

// Does not return until the session is over. FRunning has to be set before the check, as clicks
// handled during it choose between cancelling and closing by that flag.
void TConnectionForm::RunCheck() {
    FRunning = true;
    lblVerdict->setText(tr("Testing\u2026"));
    FTranscriptTimer->start();
    FOutcome = RunConnectionCheck(FClient);
    FTranscriptTimer->stop();
    FRunning = false;
    // Picks up the lines logged since the last tick of the timer, which may be up to 100 ms of
    // them.
    ShowTranscript();
    ShowVerdict();
}

void TConnectionForm::ShowTranscript() {
    const TStringList& log = FClient.Log();
    for (; FShownLines < log.Count(); ++FShownLines) {
        const std::string_view line = log[FShownLines];
        mmoTranscript->appendPlainText(
            QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
}

// The address the server's name led to, once (the event comes twice per connection).
void TConnectionForm::ShowConnection() {
    if (FConnectionShown)
        return;
    FConnectionShown = true;
    // Brings the transcript up to date first, so that the address stands after the lines logged
    // before the connection was made.
    ShowTranscript();
    mmoTranscript->appendPlainText(
        tr("Connected to %1").arg(QString::fromStdString(FClient.ConnectedTo())));
}

void TConnectionForm::ShowVerdict() {
    FVerdict = ConnectionVerdict(FOutcome, FSettings);
    lblVerdict->setText(FVerdict.Summary());
    lblAdvice->setText(FVerdict.Advice);
    btnClose->setText(tr("&Close"));
    // The wrapped verdict needs more height than the empty labels had.
    resize(size().expandedTo(sizeHint()));
}

void TConnectionForm::btnCloseClick() {
    if (FRunning)
        FClient.Cancel();
    else
        accept();
}

// Esc and the close box come through here. During a session the dialog stays open, so the client
// is not destroyed while RunCheck is still using it, and the verdict can be shown.
void TConnectionForm::reject() {
    if (FRunning)
        FClient.Cancel();
    else
        QDialog::reject();
}

} // namespace tarvo
