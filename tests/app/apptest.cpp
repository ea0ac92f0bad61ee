#include "apptest.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tarvo::test {

namespace {
std::vector<TTestFactory>& Registry() {
    static std::vector<TTestFactory> tests;
    return tests;
}
} // namespace

int RegisterAppTest(TTestFactory Factory) {
    Registry().push_back(std::move(Factory));
    return static_cast<int>(Registry().size());
}

const std::vector<TTestFactory>& AppTests() {
    return Registry();
}

void WhenModal(std::function<void(QWidget* Modal)> Action) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, Action = std::move(Action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 200)
            return;
        poll->stop();
        poll->deleteLater();
        if (modal)
            Action(modal);
        else
            qWarning("no modal window came up");
    });
    poll->start();
}

void AnswerNextBox(TBoxSeen& Seen, const QString& Press) {
    WhenModal([&Seen, Press](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        Seen.Shown = true;
        Seen.Caption = box->windowTitle();
        Seen.Text = box->text();
        Seen.Icon = box->icon();
        QAbstractButton* press = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            Seen.Buttons << button->text();
            if (!press && (Press.isEmpty() || button->text() == Press))
                press = button;
        }
        if (press)
            press->click();
        else
            box->close();
    });
}

TComposeFixture::TComposeFixture(const std::string* Ini) {
    if (Ini)
        Dir.Write("tarvo.ini", *Ini);
    Form = std::make_unique<TMainForm>(ConfigFile());
    Form->SetShellOpener([this](const QUrl& url) { Opened.push_back(url); });
    Form->odMain = [this](QWidget*) { return Files; };
}

void TComposeFixture::Show() {
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

} // namespace tarvo::test
