/*
 * Turns the compose window's fields and the sender's settings into a message ready to send.
 * BuildMessage empties the message it is given and fills it again, using SplitAddresses for each
 * of the three address fields.
 */
#include "MessageBuilder.h"

#include "platform/strutils.h"

namespace tarvo {

// For "a, b," this adds "a" and "b": pieces are trimmed, and those left empty are dropped. The
// loop runs while start <= size, because a start equal to the size is still a valid, empty piece.
void SplitAddresses(std::string_view Text, TmsAddressList& List) {
    std::size_t start = 0;
    while (start <= Text.size()) {
        std::size_t comma = Text.find(',', start);
        if (comma == std::string_view::npos)
            comma = Text.size();
        const std::string piece = Trim(Text.substr(start, comma - start));
        if (!piece.empty())
            List.Add(piece, "");
        start = comma + 1;
    }
}

void BuildMessage(TmsMessage& Message, const TMessageFields& Fields, const TAppSettings& Settings) {
    // The same message object serves one send after another, so recipients and files of the last
    // one must go before the new ones are added.
    Message.Clear();
    Message.Recipients().Clear();
    Message.CC().Clear();
    Message.BCC().Clear();
    Message.Attachments().Clear();
    Message.Body().Clear();

    SplitAddresses(Fields.To, Message.Recipients());
    SplitAddresses(Fields.Cc, Message.CC());
    SplitAddresses(Fields.Bcc, Message.BCC());
    Message.SetSubject(Fields.Subject);
    for (const std::string& path : Fields.Attachments)
        Message.Attachments().Add(path);
    Message.Sender().SetAddress(Settings.Email);
    Message.Sender().SetName(Settings.SenderName);
    if (!Settings.Organization.empty())
        Message.Headers().Add("X-Organization: " + Settings.Organization);
    Message.Headers().Add(MailerHeader);
    Message.SetPriority(Fields.Priority);
    Message.SetBody(Fields.Body);
    if (Settings.AttachEncoding == 1)
        Message.SetEncoding(meUU);
}

} // namespace tarvo
