// The compose window: the address fields, subject, attachment list, body and priority, the
// settings fields and the menus around them.
#pragma once

#include "AddressBook.h"
#include "AppSettings.h"
#include "BvAppConfig.h"
#include "ComposeRequest.h"
#include "MessageBuilder.h"
#include "PasswordStore.h"
#include "mail/msSmtp.h"
#include "mail/msmsg.h"
#include "shellopen.h"
#include "ui_uUtama.h"

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QStringListModel;

namespace tarvo {

class TIndicatorForm;

class TMainForm : public QMainWindow, public Ui::MainForm {
    Q_OBJECT

public:
    // ConfigFileName: the settings file, read when the window is first shown and written
    // whenever it closes.
    explicit TMainForm(std::string ConfigFileName, QWidget* Parent = nullptr);

    // The layout's numbers are made for a frame of this size around the window's client area;
    // the real frame is the window manager's and differs between desktops (and is absent
    // offscreen), so the outer size is always taken as the client area plus this frame.
    static constexpr QSize NominalFrame{8, 27};
    static constexpr QSize OpeningSize{544, 375};
    QSize OuterSize() const { return size() + NominalFrame; }

    std::string FAppDir; // the program's folder, with its trailing separator
    // The settings, one record: read from the settings file by FormShow, changed by the
    // settings dialog, written back by FormClose, read by the send command. The file's keys
    // and their defaults are parsed and written in one place only (AppSettings).
    TAppSettings FSettings;
    bool FSettingsReadable = false; // false: the settings file is never written

    TBvAppConfig acMain;
    // The message of the last send, rebuilt by every send, and the client that sends it.
    TmsMessage msgMain;
    TmsSMTPClient smtpMain;
    QMenu* ppmAttach = nullptr;
    QMenu* ppmPriority = nullptr;

    // The open-file dialog: returns the chosen files' full paths, none when canceled.
    using TFileChooser = std::function<QStringList(QWidget* Parent)>;
    TFileChooser odMain;
    // How the Help menu and the about box open addresses and the help page.
    void SetShellOpener(TShellOpener Opener) { FOpener = std::move(Opener); }
    // The progress window, made at start after this window; shown and hidden by the send,
    // which needs it. Its Cancel cancels the send.
    void SetIndicatorForm(TIndicatorForm* Form);
    TIndicatorForm* IndicatorForm() const { return FIndicatorForm; }

    // The settings as they stand.
    const TAppSettings& AppSettings() const { return FSettings; }
    // The program is asked to stop (a kill, a hang-up, the desktop session ending): a send in
    // progress is canceled, as its Cancel button would, without the box that says so.
    void CancelForShutdown();
    // The login passwords of this run: the keyring's, else asked in the password dialog.
    TPasswordKeeper& Passwords() { return FPasswords; }
    // The password for Server's login, empty without a user name; nothing when the user
    // declined to give it.
    std::optional<std::string> LoginPassword(const TAppSettings& Server);

    // The text of the line indicator's panel and of the bottom bar's panel.
    QString LineIndicatorText() const;
    QString BottomBarText() const;

    // Where the help page is looked for, in this order: beside the program, in the install
    // prefix, in the source tree.
    static QStringList HelpFileCandidates(const QString& AppDir);

    // Fills the fields from what the program was started with. The files a link proposes are
    // listed in a box and attached only when the user agrees.
    void FillFields(const TComposeRequest& Request);

    void FormShow();
    void FormClose();
    void FormResize();
    void UpdateLine();
    void mmoMainChange() { UpdateLine(); }
    void mmoMainClick() { UpdateLine(); }
    void mmoMainKeyUp() { UpdateLine(); }
    void mmoMainMouseDown() { UpdateLine(); }

    void btnSendClick();
    void smtpMainConnecting(TComponent* Sender);
    void smtpMainConnected(TComponent* Sender);
    void smtpMainPreparing(TComponent* Sender);
    void smtpMainSending(TComponent* Sender);
    void smtpMainTransferProgress(TComponent* Sender, int Perc, int64_t ByteCount, int LineCount);
    // The whole message is out; the server's answer may take a while.
    void smtpMainDataSent(TComponent* Sender);
    void smtpMainSent(TComponent* Sender);
    void smtpMainDisconnected(TComponent* Sender);
    void btnAttachClick();
    void mnAddFilesClick() { btnAttachClick(); }
    void mnDelAllFilesClick();
    void mnDelThisFileClick();
    void ppmAttachPopup();

    void mnLowClick();
    void mnNormalClick();
    void mnHighClick();

    void Exit1Click();
    void Content1Click();
    void ContactAuthor1Click();
    void BrevikHomePage1Click();
    void TarvoHomePage1Click();
    void About1Click();
    void mnSettingsClick();
    void SettingsClick() { mnSettingsClick(); }

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    using THandler = void (TMainForm::*)();
    void SetUpFonts();
    void SetUpToolBar();
    void SetUpMenus();
    void SetUpStatusBars();
    void ConnectBody();
    void CheckPriority(QAction* Item);
    void AttachFiles(const QStringList& Files);
    void SetUpSending();
    void SetUpCompletion();

    // The send's three checks; false when the send stops there.
    bool FieldsReadyToSend();
    // What the send takes from the fields, the body as the editor shows its lines.
    void GatherMessageFields(TMessageFields& Fields) const;
    void ShowAction(const QString& Text);
    void StartProgress();
    void RunSend();
    void EndProgress();
    // The address field an invalid address came from gets the focus, the piece selected.
    void SelectInvalidAddress(const EInvalidAddress& Error);
    // The recipients of a send that went through, for completion next time.
    void RememberAddresses();

    std::string FConfigFileName;
    TShellOpener FOpener;
    TIndicatorForm* FIndicatorForm = nullptr;
    TPasswordKeeper FPasswords;
    QLabel* FLinePanel = nullptr;
    QLabel* FBottomPanel = nullptr;
    TAddressBook FAddressBook;
    QStringListModel* FAddressEntries = nullptr;
    bool FShown = false;
    bool FShuttingDown = false;
};

} // namespace tarvo
