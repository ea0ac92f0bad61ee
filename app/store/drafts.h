// Drafts: a message being written, kept as the .eml text the composer makes of it and read
// back into the fields by the parser.
#pragma once

#include "app/compose/message_builder.h"
#include "app/settings/app_settings.h"

#include <QString>
#include <string>
#include <string_view>

namespace tarvo {

// The draft of Fields: the message a send would build from them, without the lines of one
// send (Date, Message-ID), and with a line for the Bcc addresses, which the composer never
// writes. Each attachment is read now (EFOpenError "Cannot open file %s").
std::string ComposeDraft(const TMessageFields& Fields, const TAppSettings& Settings);

// Fills Fields from a draft, or from any message text. The attachments are written out into
// a new folder inside AttachmentFolder (made when needed), each under its own name, made safe
// to stand there; returns that folder (empty when there were none).
QString ReadDraft(std::string_view Text, const QString& AttachmentFolder, TMessageFields& Fields);

// The draft the program keeps by itself while the message is edited; one that is there at
// the start was left by a session that ended without closing.
QString AutosaveFile();

} // namespace tarvo
