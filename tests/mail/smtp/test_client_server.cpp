// End to end: the client delivers composed messages to a real SMTP server on 127.0.0.1, which
// stores what it received after undoing the transparency dots.
#include "mail/message/message.h"
#include "mail/net/socket_binding.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"
#include "support/capture_server.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

// The values of the boundary parameters, in order.
std::vector<std::string> Boundaries(const std::string& Text) {
    std::vector<std::string> found;
    const std::string key = "boundary=\"";
    for (std::size_t at = Text.find(key); at != std::string::npos; at = Text.find(key, at)) {
        at += key.size();
        found.push_back(Text.substr(at, Text.find('"', at) - at));
    }
    return found;
}

// Every composition draws fresh boundaries: Text with Model's boundaries in place of its own,
// so that two compositions of one message can be compared byte for byte.
std::string WithBoundariesOf(std::string Text, const std::string& Model) {
    const std::vector<std::string> own = Boundaries(Text);
    const std::vector<std::string> wanted = Boundaries(Model);
    EXPECT_EQ(own.size(), wanted.size());
    for (std::size_t i = 0; i < own.size() && i < wanted.size(); ++i) {
        for (std::size_t at = Text.find(own[i]); at != std::string::npos;
             at = Text.find(own[i], at + wanted[i].size()))
            Text.replace(at, own[i].size(), wanted[i]);
    }
    return Text;
}

// Where two long texts first differ, or "" when they are equal.
std::string FirstDifference(const std::string& Got, const std::string& Expected) {
    if (Got == Expected)
        return "";
    std::size_t at = 0;
    while (at < Got.size() && at < Expected.size() && Got[at] == Expected[at])
        ++at;
    const auto around = [at](const std::string& text) {
        const std::size_t from = at < 40 ? 0 : at - 40;
        return "\"" + text.substr(from, 80) + "\"";
    };
    return "sizes " + std::to_string(Got.size()) + " and " + std::to_string(Expected.size()) +
           ", first difference at " + std::to_string(at) + ": got " + around(Got) + ", expected " +
           around(Expected);
}

class SmtpServerTest : public ::testing::Test {
protected:
    SmtpServerTest() {
        message.Sender().SetAddress("sender@here.test");
        message.Sender().SetName("The Sender");
        message.Recipients().Add("to1@there.test", "First");
        message.Recipients().Add("to2@there.test", "");
        message.CC().Add("cc@there.test", "Copy");
        message.BCC().Add("bcc@hidden.test", "");
        message.SetSubject("End to end");
        client.SetHost("127.0.0.1");
        client.SetPort(server.Port());
        client.SetHeloName("client.test");
        client.SetMailMessage(&message);
    }

    std::string Composed() {
        TMemoryStream text;
        message.SaveToStream(text);
        return std::string(text.Bytes());
    }

    void AddAttachment(const std::string& Name, const std::string& Bytes, TmsAttEncoding Encoding) {
        auto item = std::make_unique<TmsAttItem>();
        item->SetFileName(Name);
        item->SetEncoding(Encoding);
        item->Stream().WriteString(Bytes);
        message.Attachments().AddItem(std::move(item));
    }

    // Sends the message and checks that the server received it exactly as composed.
    void SendAndCompare() {
        client.Send();
        const auto received = server.Messages();
        ASSERT_EQ(received.size(), 1u);
        const std::string& data = received[0].Data;
        EXPECT_EQ(FirstDifference(data, WithBoundariesOf(Composed(), data)), "");
        EXPECT_EQ(received[0].Envelope, "MAIL FROM:<sender@here.test>\n"
                                        "RCPT TO:<to1@there.test>\n"
                                        "RCPT TO:<to2@there.test>\n"
                                        "RCPT TO:<cc@there.test>\n"
                                        "RCPT TO:<bcc@hidden.test>\n");
    }

    TmsWinsockScope winsock;
    test::TCaptureServer server;
    TmsMessage message;
    TmsSMTPClient client;
};

} // namespace

TEST_F(SmtpServerTest, PlainMessage) {
    message.Body().Add("Hello,");
    message.Body().Add("");
    message.Body().Add("one plain message.");
    SendAndCompare();
    EXPECT_EQ(Boundaries(Composed()).size(), 0u);
}

TEST_F(SmtpServerTest, MultipartWithABinaryAttachmentOfFiveMebibytes) {
    std::mt19937 random(5);
    std::string bytes(5 << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    message.Body().Add("The file is attached.");
    AddAttachment("data.bin", bytes, aeBase64);
    SendAndCompare();
    EXPECT_EQ(Boundaries(Composed()).size(), 1u);
}

// Lines that begin with a dot, and lines that are only a dot, in the body and in a 7-bit
// attachment: doubled on the way and undone by the server, so the message arrives whole.
TEST_F(SmtpServerTest, LinesThatBeginWithADot) {
    for (const char* line : {".", ".leading dot", "..two dots", "middle . dot", "."})
        message.Body().Add(line);
    AddAttachment("notes.txt", ".first\r\n.\r\n..\r\nlast.\r\n", aeSevenBit);
    const std::string composed = Composed();
    ASSERT_NE(composed.find("\r\n.\r\n"), std::string::npos);
    ASSERT_NE(composed.find("\r\n.first\r\n"), std::string::npos);
    SendAndCompare();
}

// ---- Against the server's extensions (SIZE, 8BITMIME and SMTPUTF8 as it announces them)

namespace {

struct TReadySend {
    std::string Outcome; // "" when Send returned, else the error's message
    std::vector<test::TCaptureServer::TMessage> Received;
};

TReadySend SendReady(const std::vector<std::string>& ServerOptions, const std::string& Text,
                     const std::string& Recipient = "x@there.test") {
    TmsWinsockScope winsock;
    test::TCaptureServer server(ServerOptions);
    TmsSMTPClient client;
    client.SetHost("127.0.0.1");
    client.SetPort(server.Port());
    client.SetHeloName("client.test");
    client.SetMailFrom("me@here.test");
    client.RecipientList().Add(Recipient);
    TMemoryStream stream;
    stream.WriteString(Text);
    client.SetMessageStream(&stream);
    TReadySend result;
    try {
        client.Send();
    } catch (const std::exception& error) {
        result.Outcome = error.what();
    }
    result.Received = server.Messages();
    return result;
}

} // namespace

// 8-bit bytes declared, and lone CR and LF turned into CR LF: the server stores what a
// reader of the message sees, byte for byte, and the smuggled "command" is text.
TEST(SmtpServerExtensions, ReadyTextArrivesDeclaredAndWithoutStrayLineEnds) {
    const std::string text = "Subject: caf\xc3\xa9\r\n\r\nline1\r.\r\nMAIL FROM:<evil@x.test>\n"
                             "RCPT TO:<victim@x.test>\r\r\nend";
    const TReadySend sent = SendReady({"--record-options"}, text);
    EXPECT_EQ(sent.Outcome, "");
    ASSERT_EQ(sent.Received.size(), 1u);
    EXPECT_EQ(sent.Received[0].Data,
              "Subject: caf\xc3\xa9\r\n\r\nline1\r\n.\r\nMAIL FROM:<evil@x.test>\r\n"
              "RCPT TO:<victim@x.test>\r\n\r\nend\r\n");
    // The server takes SIZE= for itself; BODY= stays among the parameters.
    EXPECT_EQ(sent.Received[0].Envelope,
              "MAIL FROM:<me@here.test> BODY=8BITMIME\nRCPT TO:<x@there.test>\n");
}

TEST(SmtpServerExtensions, SizeLimitStopsTheSendBeforeMail) {
    const TReadySend sent =
        SendReady({"--size-limit", "1000"}, "Subject: big\r\n\r\n" + std::string(3000, 'x'));
    EXPECT_EQ(sent.Outcome, "The message is 0.003 MB, larger than the 0.001 MB the server accepts");
    EXPECT_TRUE(sent.Received.empty());
}

TEST(SmtpServerExtensions, NonAsciiRecipientGoesWithSmtpUtf8) {
    const std::string recipient = "jos\xc3\xa9@there.test";
    const TReadySend offered =
        SendReady({"--smtputf8", "--record-options"}, "Subject: x\r\n\r\nhi\r\n", recipient);
    EXPECT_EQ(offered.Outcome, "");
    ASSERT_EQ(offered.Received.size(), 1u);
    EXPECT_NE(offered.Received[0].Envelope.find(" SMTPUTF8"), std::string::npos);
    EXPECT_NE(offered.Received[0].Envelope.find("RCPT TO:<" + recipient + ">"), std::string::npos);

    const TReadySend refused = SendReady({}, "Subject: x\r\n\r\nhi\r\n", recipient);
    EXPECT_EQ(refused.Outcome, "The server does not take addresses beyond plain ASCII (no "
                               "SMTPUTF8): " +
                                   recipient);
    EXPECT_TRUE(refused.Received.empty());
}
