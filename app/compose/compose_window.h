// The compose window: the address fields, subject, attachment list, body and priority, the
// settings fields and the menus around them.
#pragma once

#include "app/compose/address_completion.h"
#include "app/compose/compose_request.h"
#include "app/compose/from_selector.h"
#include "app/compose/message_builder.h"
#include "app/compose/secure_send.h"
#include "app/desktop_services/desktop_open.h"
#include "app/keyring/password_store.h"
#include "app/oauth/oauth_tokens.h"
#include "app/settings/accounts.h"
#include "app/settings/app_settings.h"
#include "app/settings/settings_file.h"
#include "app/store/message_store.h"
#include "app/store/outbox_delivery.h"
#include "mail/message/message.h"
#include "mail/smtp/client.h"
#include "ui_compose_window.h"

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QStringListModel;
class QLockFile;
class QTimer;

namespace tarvo {

class TIndicatorForm;
class TOutboxPanel;
class TSpellChecking;

class TMainForm : public QMainWindow, public Ui::MainForm {
    Q_OBJECT

public:
    // ConfigFileName: the settings file, read when the window is first shown and written
    // whenever it closes.
    explicit TMainForm(std::string ConfigFileName, QWidget* Parent = nullptr);
    ~TMainForm() override;

    // The size the window opens at without a kept one: the body shows 20 lines of about 76
    // characters in the desktop's fonts.
    QSize OpeningSize() const;
    static constexpr int OpeningBodyLines = 20;

    std::string FAppDir; // the program's folder, with its trailing separator
    // The settings, one record: read from the settings file by FormShow, changed by the
    // settings dialog, written back by FormClose, read by the send command. The file's keys
    // and their defaults are parsed and written in one place only (AppSettings).
    TAppSettings FSettings;
    bool FSettingsReadable = false; // false: the settings file is never written

    TBvAppConfig acMain;
    // The message of the last send, rebuilt by every send, and the client that sends it.
    TComposedMessage msgMain;
    TmsSMTPClient smtpMain;
    QMenu* ppmAttach = nullptr;
    // The Message menu's Sign and Encrypt, remembered in the settings and kept by drafts.
    QAction* mnSign = nullptr;
    QAction* mnEncrypt = nullptr;
    QLabel* FSubjectNote = nullptr; // says the subject is not encrypted, while Encrypt is on
    QMenu* ppmPriority = nullptr;

    // The open-file dialog: returns the chosen files' full paths, none when canceled.
    using TFileChooser = std::function<QStringList(QWidget* Parent)>;
    TFileChooser odMain;
    // The dialogs that choose a draft to open and a file to save one as, starting in Folder:
    // the chosen path, empty when canceled.
    using TDraftChooser = std::function<QString(QWidget* Parent, const QString& Folder)>;
    TDraftChooser odDraft;
    TDraftChooser sdDraft;
    // Runs when the window first shows without a settings file, after the defaults are
    // written; the program asks who sends here (RunFirstStart).
    std::function<void(TMainForm&)> OnFirstStart;
    // How the Help menu and the about box open addresses and the help page.
    void SetShellOpener(TShellOpener Opener) { FOpener = std::move(Opener); }
    // The progress window, made at start after this window; shown and hidden by the send,
    // which needs it. Its Cancel cancels the send.
    void SetIndicatorForm(TIndicatorForm* Form);
    TIndicatorForm* IndicatorForm() const { return FIndicatorForm; }

    // The settings as they stand, and the file they are kept in.
    const TAppSettings& AppSettings() const { return FSettings; }
    // The spelling of the body and the subject, and the Tools menu's Spelling menu.
    TSpellChecking& Spelling() { return *FSpelling; }
    const std::string& ConfigFileName() const { return FConfigFileName; }
    // The accounts and identities the From selector offers; the default account's settings
    // are FSettings.
    const TAccounts& Accounts() const { return FAccounts; }
    // The settings the message goes out with: the chosen identity's account as it sends.
    TAppSettings SendSettings() const;
    // Reads the accounts anew from the settings file (after the settings dialog wrote them);
    // the From choice stays where its identity is still there.
    void ReadAccountsAgain();
    // The program is asked to stop (a kill, a hang-up, the desktop session ending): a send in
    // progress is canceled, as its Cancel button would, without the box that says so; an
    // edited message is kept in the autosave draft.
    void CancelForShutdown();
    // The login passwords of this run: the keyring's, else asked in the password dialog.
    TPasswordKeeper& Passwords() { return FPasswords; }
    // The OAuth2 tokens of this run's accounts that sign in with it.
    TOAuthTokenKeeper& Tokens() { return FTokens; }
    // Where a sign-in's page opens: $TARVO_BROWSER, else this window's opener.
    TOAuthOpener SignInOpener();
    // The password for Server's login, empty without a user name: its password command's
    // (Exception when that fails), else the keeper's; nothing when the user declined to give it.
    std::optional<std::string> LoginPassword(const TAppSettings& Server);

    // Changes since the message was last sent, saved, opened or begun.
    bool Modified() const { return FModified; }
    // The draft this window keeps by itself while the message is edited.
    const QString& AutosaveFileName() const { return FAutosaveFile; }
    // A send is running (the window is disabled, its commands held).
    bool Sending() const { return FSending; }
    // The draft file the message was last saved to or opened from; empty for none.
    const QString& DraftFile() const { return FDraftFile; }
    // Appends files to the attachment list and selects its first entry.
    void AttachFiles(const QStringList& Files);
    // The window's fields filled from Fields, unmodified.
    void ShowFields(const TMessageFields& Fields);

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
    // Writes the settings into the settings file now. EIniFileException "Unable to write to %s".
    void WriteSettings();
    // Keeps the window's size and place in the settings file.
    void WriteWindowPlace();
    void UpdateLine();
    void mmoMainChange() { UpdateLine(); }
    void mmoMainClick() { UpdateLine(); }
    void mmoMainKeyUp() { UpdateLine(); }
    void mmoMainMouseDown() { UpdateLine(); }

    void btnSendClick();
    // Keeps the message in the outbox to go by itself, now or at a time the user chooses.
    void SendLaterClick();
    void SendAtClick();
    // The outbox's part of the window: the status line, its window, the tries.
    TOutboxPanel& Outbox() { return *FOutboxPanel; }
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

    void mnNewClick();
    void mnOpenClick();
    void mnSaveDraftClick();
    void mnSaveAsClick();
    void mnOpenSentClick();
    // Keeps an edited message in the autosave draft; runs every 30 seconds.
    void AutosaveTimer();
    // Closing with unsent changes asks what to do with them; false when the user cancels.
    bool FormCloseQuery();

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
    // Files dropped from a file manager anywhere on the window are attached.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TOutboxPanel;
    using THandler = void (TMainForm::*)();
    void SetUpFonts();
    void SetUpToolBar();
    void SetUpMenus();
    void SetUpStatusBars();
    void ConnectBody();
    void CheckPriority(QAction* Item);
    void SetUpSending();
    void SetUpCompletion();
    void SetUpDrafts();
    void MarkModified();
    // Asks what to do with unsent changes and does it; false when the user cancels.
    bool KeepOrDiscardChanges();
    void WriteDraft(const QString& Path);
    // The draft of what the fields hold now.
    std::string DraftText() const;
    // Fills the fields from a draft file.
    void OpenDraft(const QString& Path);
    // Removes the folders opened drafts wrote their attachments into, but those that hold one
    // of Kept: the others are no longer attached.
    void DropReadingFolders(const std::vector<std::string>& Kept);
    void WriteAutosave();
    // Whether this window holds the autosave draft (the first window of the program does).
    bool KeepsAutosave() const;
    void DropAutosave();
    // A draft left by a session that never closed is offered again.
    void OfferRecovery();
    // After a send that went through: the copy, the sign, and the draft it came from.
    void SendDone();
    // The draft the message was written as has done its work once the message has gone.
    void DropDraftFile();
    // The send's checks, the message built and its signed or encrypted copies made; false
    // when the send stops there.
    bool PrepareMessage(const TAppSettings& Current);
    // The message has left the window (sent, or put aside to go later): a new one begins, and
    // the status bar says what became of the last.
    void MessageGone(const QString& Outcome);
    // Empty fields, no draft file, no autosave draft, the caret in To.
    void StartNewMessage();
    // Handler as a command of the window's: its errors reported, and nothing done while a send
    // runs.
    std::function<void()> Command(THandler Handler);
    void RunCommand(const std::function<void()>& Run);
    void ShowStatus(const QString& Text);
    // Opens Address in the desktop's program for it; a box says when there is none.
    void Open(const QUrl& Address);

    // The send's checks, in their order; false when the send stops there.
    bool RecipientsGiven();
    bool AddressesValid(const TMessageFields& Fields, const TAppSettings& Current);
    bool FieldsReadyToSend();
    // The error box's text for an address a send refuses, naming its field.
    static QString InvalidAddressText(const EInvalidAddress& Error);
    // What the send takes from the fields, the body's lines as typed.
    void GatherMessageFields(TMessageFields& Fields) const;
    void SetAttachments(const std::vector<std::string>& Paths);
    // The total shown anew, and the message modified.
    void AttachmentsChanged();
    void ShowAttachmentTotal();
    void SetUpAttachments();
    void ShowAction(const QString& Text);
    void StartProgress();
    void RunSend();
    // The message as built, or its signed or encrypted copies one session each.
    void SendMessageOrCopies();
    // One session of smtpMain; an account that signs in with OAuth2 gets a refused token
    // refreshed and the session tried once more.
    void SendSession();
    // Signed or encrypted copies of the built message, each key checked first; a key nobody
    // checked is used once the user agrees to its fingerprint. False when the send stops.
    bool MakeSecureCopies(const TAppSettings& Current);
    // Sign and Encrypt as the settings last left them; the subject's note with Encrypt.
    void ShowSecurityChoices();
    // The settings as an identity sends, the default account's being FSettings.
    TAppSettings IdentitySettings(TIdentityChoice Choice) const;
    // The From selector lists the accounts; a new message gets the default's signature.
    void ShowIdentities();
    // The user chose another identity: its signature in place of the last one's where that
    // was left as placed, its Sign and Encrypt choices.
    void cbFromChange();
    // Sign and Encrypt as chosen now, remembered with the identity shown.
    void RememberSecurityChoices();
    void EndProgress();
    // The address field an invalid address came from gets the focus, the piece selected.
    void SelectInvalidAddress(const EInvalidAddress& Error);
    // The recipients of a send that went through, for completion next time.
    void RememberAddresses();

    std::string FConfigFileName;
    TShellOpener FOpener;
    TIndicatorForm* FIndicatorForm = nullptr;
    TPasswordKeeper FPasswords;
    TOAuthTokenKeeper FTokens;
    QLabel* FLinePanel = nullptr;
    QLabel* FBottomPanel = nullptr;
    TAddressBook FAddressBook;
    QStringListModel* FAddressEntries = nullptr;
    QLabel* FAttachPanel = nullptr;
    bool FShown = false;
    bool FModified = false;
    bool FAutosaveDue = false; // changes since the autosave draft was written
    QString FDraftFile;
    QStringList FReadingFolders; // where opened drafts wrote their attachments
    QStringList FDraggedFiles;   // the local files of the drag over the window, if any
    QTimer* FAutosave = nullptr;
    QString FAutosaveFile; // this window's own
    bool FSending = false; // from the progress window's showing until the send has ended
    // Held while this window keeps the autosave draft: a second window of the program
    // neither writes it nor offers it as left behind.
    std::unique_ptr<QLockFile> FAutosaveLock;
    bool FShuttingDown = false;
    std::vector<std::string> FAgreedKeys; // fingerprints the user agreed to in this run
    TAccounts FAccounts;
    TIdentityChoice FShownIdentity;
    std::vector<TSecureCopy> FSecureCopies; // the send's, when signed or encrypted
    std::size_t FCopiesSent = 0;            // of them, those that went
    TOutboxPanel* FOutboxPanel = nullptr;
    TSpellChecking* FSpelling = nullptr;
};

} // namespace tarvo
