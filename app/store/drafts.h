// Drafts: a message being written, kept as the .eml text the composer makes of it and read
// back into the fields by the parser.
#pragma once

#include "app/compose/message_builder.h"
#include "app/settings/app_settings.h"

#include <QLockFile>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The draft of Fields: the message a send would build from them, without the lines of one
// send (Date, Message-ID), and with a line for the Bcc addresses, which the composer never
// writes. Each attachment is read now (EFOpenError "Cannot open file %s").
std::string ComposeDraft(const TMessageFields& Fields, const TAppSettings& Settings);

// Fills Fields from a draft, or from any message text. The attachments are written out into
// a new folder inside AttachmentFolder (made when needed), each under its own name, made safe
// to stand there; returns that folder (empty when there were none).
QString ReadDraft(std::string_view Text, const QString& AttachmentFolder, TMessageFields& Fields);

// What a box says of a draft: its subject and recipients as typed (To, else Cc, else Bcc).
struct TDraftSummary {
    std::string Subject;
    std::string Recipients;
};
// The summary from a draft's header lines only; the body and the attachments are not read.
TDraftSummary ReadDraftSummary(std::string_view Text);

// The draft a window keeps by itself while its message is edited: a new name in the drafts
// folder for each window, "autosave-<id>.eml", so two windows never share one.
QString NewAutosaveFile();
// The lock a window holds beside its autosave draft while it lives.
QString AutosaveLockFile(const QString& Autosave);
// The autosave drafts of windows that ended without closing (no living process holds their
// lock), newest first. Each is locked for the caller now, through Locks, so another window
// starting meanwhile does not offer it too.
QStringList LeftBehindAutosaves(std::vector<std::unique_ptr<QLockFile>>& Locks);

} // namespace tarvo
