#include "mail/smtp/client.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

// Byte by byte: a dot at the start of the text or after an LF is doubled.
std::string Stuffed(const std::string& Text) {
    std::string out;
    bool lineStart = true;
    for (const char c : Text) {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

// The text as the filter sends it, the end of data included.
std::string FilterInPieces(const std::string& Text, std::size_t Piece) {
    TmsDataFilter filter;
    std::string output;
    std::string spare;
    for (std::size_t at = 0; at < Text.size(); at += Piece)
        output += filter.Filter(std::string_view(Text).substr(at, Piece), spare);
    return output += filter.Finish();
}

} // namespace

// The same text fed whole and in small pieces gives the same output: the line-start state
// and a CR waiting for its LF carry over between pieces. Every line end goes out as CR LF
// before the dots are doubled, so no lone CR or LF can hide an end of data.
TEST(SmtpDataFilter, EndsLinesWithCrLfAndDoublesLeadingDotsWhateverThePieces) {
    const struct {
        std::string Input;
        std::string Output;
    } cases[] = {
        {"", ".\r\n"}, // the DATA command's own line end comes first
        {".", "..\r\n.\r\n"},
        {".\r\n", "..\r\n.\r\n"},
        {"..\r\n", "...\r\n.\r\n"},
        {"a\r\n.\r\nb\r\n", "a\r\n..\r\nb\r\n.\r\n"},
        {"a.b\r\n.c", "a.b\r\n..c\r\n.\r\n"},
        {"\r\n.\r\n", "\r\n..\r\n.\r\n"},
        {"no line end", "no line end\r\n.\r\n"},
        {"\r\n", "\r\n.\r\n"},
        // Lone line ends.
        {"bare\n.x\n", "bare\r\n..x\r\n.\r\n"},
        {"x\r.\r\n", "x\r\n..\r\n.\r\n"},
        {"line1\r.\r\nMAIL FROM:<a@b.test>\r\n", "line1\r\n..\r\nMAIL FROM:<a@b.test>\r\n.\r\n"},
        {"line1\n.\nQUIT\n", "line1\r\n..\r\nQUIT\r\n.\r\n"},
        {"ends with cr\r", "ends with cr\r\n.\r\n"},
        {".\r", "..\r\n.\r\n"},
        {"\r\r\n", "\r\n\r\n.\r\n"},
        {"\n\r", "\r\n\r\n.\r\n"},
        {"\r\n\n\r\r", "\r\n\r\n\r\n\r\n.\r\n"},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece :
             {c.Input.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}}) {
            EXPECT_EQ(FilterInPieces(c.Input, piece), c.Output)
                << "input \"" << c.Input << "\", pieces " << piece;
        }
    }
}

// A chunk with nothing to change is passed on as it is.
TEST(SmtpDataFilter, UnchangedChunksAreNotCopied) {
    TmsDataFilter filter;
    std::string spare;
    const std::string text = "a\r\nb.c\r\n";
    EXPECT_EQ(filter.Filter(text, spare).data(), text.data());
    EXPECT_EQ(filter.Filter(".d\r\n", spare), "..d\r\n");
}

// ---- Through the client, as the server receives it

namespace {

const std::string Dialogue = "S: 220 ready\nC: EHLO client.test\nS: 250 hi\n"
                             "C: MAIL FROM:<me@here.test>\nS: 250 ok\n"
                             "C: RCPT TO:<x@list.test>\nS: 250 ok\n"
                             "C: DATA\nS: 354 go\nL: .\nS: 250 queued\nC: QUIT\nS: 221 bye\n";

struct TDataSent {
    std::string Data; // what came between the DATA line and the QUIT line
    std::string Progress;
};

TDataSent SendRaw(const std::string& Text) {
    test::TSmtpSession session;
    test::ScriptedPeer peer(Dialogue);
    session.Aim(peer);
    session.Client.SetMailMessage(nullptr);
    session.Client.SetMailFrom("me@here.test");
    session.Client.RecipientList().Add("x@list.test");
    session.Raw.WriteString(Text);
    session.Client.SetMessageStream(&session.Raw);
    std::string progress;
    session.Client.OnTransferProgress = [&](TComponent*, int Perc, int64_t ByteCount, int) {
        progress += std::to_string(Perc) + "/" + std::to_string(ByteCount) + " ";
    };
    EXPECT_EQ(session.Send(), "");
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    const std::string received = peer.Received();
    const std::size_t start = received.find("DATA\r\n") + 6;
    const std::size_t end = received.rfind("QUIT\r\n");
    EXPECT_NE(end, std::string::npos);
    return {received.substr(start, end - start), progress};
}

} // namespace

TEST(SmtpData, EndOfDataFollowsTheTextWithoutAddingALine) {
    const struct {
        const char* Name;
        std::string Text;
        std::string Data;
    } cases[] = {
        {"ends with CR LF", "a\r\n", "a\r\n.\r\n"},
        {"no final line end", "a\r\n.b", "a\r\n..b\r\n.\r\n"},
        {"a dot line last", "x\r\n.\r\n", "x\r\n..\r\n.\r\n"},
        {"a bare LF last", "x\n", "x\r\n.\r\n"},
        {"empty", "", ".\r\n"},
    };
    for (const auto& c : cases) {
        const TDataSent sent = SendRaw(c.Text);
        EXPECT_EQ(sent.Data, c.Data) << c.Name;
        EXPECT_EQ(sent.Progress, "100/" + std::to_string(c.Text.size()) + " ") << c.Name;
    }
}

// Line ends and dots on the 32 KiB chunk borders: the first chunk ends with CR LF and the
// second begins with a dot; the second ends with CR and the third begins with LF and a dot;
// the fourth begins with a dot inside a line. Progress reports the positions in the original
// text, not in what was sent.
TEST(SmtpData, LinesStraddleChunkBorders) {
    constexpr std::size_t Chunk = TmsSocket::ChunkSize;
    std::string text(Chunk - 2, 'a');
    text += "\r\n.second chunk ";
    text.append(2 * Chunk - 1 - text.size(), 'b');
    text += "\r\n.third chunk\r\n.\r\n..\r\n";
    text.append(3 * Chunk - text.size(), 'c');
    text += ".in a line\r\n";
    ASSERT_EQ(text.substr(Chunk - 2, 3), "\r\n.");
    ASSERT_EQ(text.substr(2 * Chunk - 1, 3), "\r\n.");
    ASSERT_EQ(text.substr(3 * Chunk - 1, 2), "c.");
    ASSERT_EQ(text.size(), 3 * Chunk + 12);

    const TDataSent sent = SendRaw(text);
    EXPECT_EQ(sent.Data, Stuffed(text) + ".\r\n");
    EXPECT_EQ(sent.Progress, "33/32768 67/65536 100/98304 100/98316 ");
}

// A text of whole chunks ends with an empty read, which reports 100 again.
TEST(SmtpData, WholeChunksEndWithAnEmptyRead) {
    std::string text;
    while (text.size() < 2 * TmsSocket::ChunkSize)
        text += ".line\r\n";
    text.resize(2 * TmsSocket::ChunkSize);
    ASSERT_TRUE(text.ends_with("\r\n.l"));
    const TDataSent sent = SendRaw(text);
    EXPECT_EQ(sent.Data, Stuffed(text) + "\r\n.\r\n");
    EXPECT_EQ(sent.Progress, "50/32768 100/65536 100/65536 ");
}
