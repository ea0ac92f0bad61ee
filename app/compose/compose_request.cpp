/*
 * Sorts the command line's words into mailto: links and files to attach.
 */
#include "app/compose/compose_request.h"

namespace tarvo {

TComposeRequest ReadComposeRequest(const QStringList& Words, bool AttachFiles) {
    TComposeRequest request;
    for (const QString& word : Words) {
        const std::string bytes = word.toStdString();
        // Links are tested for first, so they are read as links even with AttachFiles, all into
        // the same Link.
        if (IsMailtoLink(bytes))
            ReadMailto(bytes, request.Link);
        else if (AttachFiles)
            request.Files << word;
        else
            throw EMailtoError("'" + bytes +
                               "' is not a mailto: link (files to attach follow --attach)");
    }
    return request;
}

} // namespace tarvo
