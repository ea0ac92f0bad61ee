// What the program is started to compose: the fields of the mailto: links on its command line
// and the files given with --attach.
#pragma once

#include "mail/message/mailto_link.h"

#include <QStringList>

namespace tarvo {

struct TComposeRequest {
    // The links' fields; the files they propose (Link.Attachments) are attached only when the
    // user agrees.
    TmsMailto Link;
    // Named on the command line with --attach: the user's own choice, attached as they are.
    QStringList Files;
};

// Words are the command line's arguments after the options: mailto: links and, with
// AttachFiles, the files to attach. EMailtoError for another word without AttachFiles.
TComposeRequest ReadComposeRequest(const QStringList& Words, bool AttachFiles);

} // namespace tarvo
