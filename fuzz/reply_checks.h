// What the SMTP client's reply reader must keep true on hostile server bytes, shared by the
// reply fuzz target and the test that replays the inputs it once failed on. An input is all a
// server says before it closes; it arrives over a connected socket pair, and the client reads
// replies until one fails. Every line the reader takes is the input's next line (its first CR
// deleted), so nothing is lost or read ahead; a reply's code is its first line's; and a read
// that fails says why in one of the reader's own words. The caller holds the application
// object and the socket binding.
#pragma once

#include "fuzz/checks.h"
#include "mail/net/socket.h"
#include "mail/smtp/client.h"
#include "platform/exceptions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace tarvo::fuzzcheck {

namespace reply {

// The SMTP client reading from one end of a socket pair, as it reads from a server.
class TPairClient : public TmsSMTPClient {
public:
    explicit TPairClient(TSocket Socket) {
        FSocketHandle = Socket;
        FConnected = true;
        AsyncSelect();
    }
};

// What the reader must make of the input from a position on: the next line without its LF
// and with its first CR deleted, or nothing when MaxLineLength bytes bring no LF.
struct TLine {
    bool TooLong = false;
    std::string Text;
    bool Ended = false;
    std::size_t Next = 0;
};

inline TLine NextLine(std::string_view Input, std::size_t Position) {
    const std::string_view rest = Input.substr(Position);
    const std::size_t feed = rest.substr(0, TmsSocket::MaxLineLength).find('\n');
    TLine line;
    if (feed == std::string_view::npos && rest.size() >= TmsSocket::MaxLineLength) {
        line.TooLong = true;
        return line;
    }
    line.Ended = feed != std::string_view::npos;
    line.Text = rest.substr(0, feed);
    line.Next = line.Ended ? Position + feed + 1 : Input.size();
    if (const std::size_t cr = line.Text.find('\r'); cr != std::string::npos)
        line.Text.erase(cr, 1);
    return line;
}

inline bool StartsWithThreeDigits(std::string_view Line) {
    if (Line.size() < 3)
        return false;
    for (const char c : Line.substr(0, 3))
        if (c < '0' || c > '9')
            return false;
    return true;
}

inline bool GoesOn(std::string_view Line) {
    return Line.size() > 3 && Line[3] == '-';
}

// A whole reply: one line, or lines of the first one's code that go on up to one that
// does not.
inline TFinding CheckReply(TPairClient& Client, int Code, const std::vector<std::string>& Lines) {
    TARVO_CHECK(Client.LastReplyLines().Lines() == Lines);
    TARVO_CHECK(Client.LastReply() == Lines.back());
    const std::string& first = Lines.front();
    TARVO_CHECK(Code == Client.ReplyCode(first));
    TARVO_CHECK(!StartsWithThreeDigits(first) || Code == std::stoi(first.substr(0, 3)));
    if (Code <= 0 || !GoesOn(first)) {
        TARVO_CHECK(Lines.size() == 1);
        return {};
    }
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        TARVO_CHECK(Client.ReplyCode(Lines[i]) == Code);
        TARVO_CHECK(GoesOn(Lines[i]) == (i + 1 < Lines.size()));
    }
    return {};
}

// Why a read failed, against where it stopped in the input.
inline TFinding CheckFailure(TPairClient& Client, const std::string& Error, std::string_view Input,
                             std::size_t Position, const std::vector<std::string>& Lines,
                             bool LastEnded) {
    if (Error == "Reply line too long") {
        TARVO_CHECK(NextLine(Input, Position).TooLong);
    } else if (Error == "Connection closed by the server") {
        TARVO_CHECK(!Lines.empty() && !LastEnded && Position == Input.size());
    } else if (Error == "Invalid reply from the server") {
        TARVO_CHECK(Lines.size() >= 2 && LastEnded);
        TARVO_CHECK(Client.ReplyCode(Lines.back()) != Client.ReplyCode(Lines.front()));
    } else {
        return "an error of another kind: " + Error;
    }
    return {};
}

// Replies until one fails; each read is checked against the lines the input holds.
inline TFinding ReadAll(TPairClient& Client, std::string_view Input) {
    std::vector<std::string> received;
    Client.OnReceiveLine = [&](TComponent*, const std::string& Line) { received.push_back(Line); };
    std::size_t position = 0;
    for (;;) {
        received.clear();
        std::string error;
        int code = 0;
        try {
            code = Client.ReadReply();
        } catch (const Exception& e) {
            error = e.Message();
        }
        bool ended = false;
        for (const std::string& text : received) {
            const TLine line = NextLine(Input, position);
            TARVO_CHECK(!line.TooLong && line.Text == text);
            position = line.Next;
            ended = line.Ended;
        }
        if (!error.empty())
            return CheckFailure(Client, error, Input, position, received, ended);
        TARVO_CHECK(!received.empty() && ended);
        TARVO_CHECK_STEP(CheckReply(Client, code, received));
    }
}

} // namespace reply

// Inputs larger than this are left out: a socket pair takes them at once, and the line limit
// is far below.
inline constexpr std::size_t ReplyInputMax = 65536;

inline TFinding CheckReplyInput(std::string_view Input) {
    using namespace reply;
    if (Input.size() > ReplyInputMax)
        return {};
    int pair[2];
    TARVO_CHECK(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0);
    TPairClient client(pair[0]);
    client.SetTimeOut(5);
    const ssize_t sent =
        Input.empty() ? 0
                      : ::send(pair[1], Input.data(), Input.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(pair[1]);
    TARVO_CHECK(sent == static_cast<ssize_t>(Input.size()));
    TFinding finding = ReadAll(client, Input);
    client.Disconnect();
    return finding;
}

} // namespace tarvo::fuzzcheck
