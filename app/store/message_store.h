// Where the program keeps messages on disk: the drafts and the sent copies under
// $XDG_DATA_HOME/tarvo, each written whole or not at all.
#pragma once

#include "mail/message/message.h"

#include <QString>
#include <string>
#include <string_view>

namespace tarvo {

// "$XDG_DATA_HOME/tarvo/drafts" and "$XDG_DATA_HOME/tarvo/sent" (~/.local/share by default);
// made when missing.
QString DraftsFolder();
QString SentFolder();

// Replaces Path with Bytes in one step, synced to the disk, its folder made when missing: a
// crash leaves the old file or the new one, never half of it. EFCreateError "Cannot create
// file %s" when it cannot be written.
void WriteFileAtomically(const QString& Path, std::string_view Bytes);
// The whole file; EFOpenError "Cannot open file %s".
std::string ReadWholeFile(const QString& Path);

// A new name in Folder from the local time, "20250701-090503-042.eml", "-2" and so on appended
// while the name is taken.
QString NewMessageFileName(const QString& Folder);

// Keeps a sent message's text under a new name in the sent folder; returns its path.
QString SaveSentCopy(std::string_view Text);
// The copy of a sent message: its text as sent, after one "Bcc:" line of the blind copies'
// addresses when there were any (the line is the copy's alone: no recipient saw it).
std::string SentCopyText(std::string_view Sent, const TmsAddressList& Bcc);

// A message that remembers the text it was last composed into, so what went out can be kept
// byte for byte.
class TComposedMessage : public TmsMessage {
public:
    using TmsMessage::TmsMessage;
    void SaveToStream(TStream& Stream) override;
    const std::string& ComposedText() const { return FComposedText; }
    // The message was built anew: its last text is no longer its own.
    void ForgetComposed() { FComposedText.clear(); }

private:
    std::string FComposedText;
};

} // namespace tarvo
