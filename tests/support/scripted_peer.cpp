/*
 * Plays a script against a network client, step by step, on a thread of its own. Parse turns the
 * text into steps, Listen opens the socket and the stop pipe, and Run accepts a client and hands
 * each step to Play until one fails or the script ends. Received bytes go into FPending, which the
 * steps use up, and into FReceived, which keeps them for the test. Timed waits go through WaitFor,
 * which also watches the stop pipe, so the destructor can cut a wait short. The transcript, the
 * failures and the finished flag are shared with the test's thread under FMutex.
 */
#include "scripted_peer.h"

#include "mail/codec/codings.h"
#include "mail/message/address_lists.h"
#include "mail/net/socket_binding.h"
#include "sasl_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvo::test {

namespace {

using Clock = std::chrono::steady_clock;

// Gives -1 for anything but a hex digit; Unescape tests for that before it uses the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes a script text stands for.
std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case '0':
            bytes += '\0';
            break;
        case 'x':
            // Exactly two digits are taken: "\\x41" gives 4 * 16 + 1 = 65, 'A', and a third digit
            // would be plain text. Fewer than two is an error, not a literal x.
            if (i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
                bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
                i += 2;
                break;
            }
            throw std::invalid_argument("bad \\x escape in script text: " + text);
        // Any other character stands for itself, which is how a doubled backslash gives one.
        default:
            bytes += c;
            break;
        }
    }
    return bytes;
}

// A client's bytes in script notation, so a transcript line can be pasted into a script.
std::string Escape(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\0':
            text += "\\0";
            break;
        default:
            // The cast matters where char is signed: there a byte such as 0xE9 is negative, and
            // formatting it directly would print more than two digits.
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
                // Room for the backslash, the x, two digits and the closing zero.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                text += hex;
            } else {
                text += c;
            }
        }
    }
    return text;
}

// Text that is no number or too large makes stoi throw. That exception is swallowed so that these
// cases and a negative value all end in the one below, which quotes the script line.
int ParseNumber(const std::string& text, const std::string& line) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (value >= 0)
            return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("bad number in script line: " + line);
}

// "12 rest" -> 12 and "rest".
std::pair<int, std::string> SplitNumber(const std::string& text, const std::string& line) {
    const std::size_t blank = text.find(' ');
    // Without a blank the whole text is the number and the rest is empty.
    const std::string rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    return {ParseNumber(text.substr(0, blank), line), rest};
}

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never negative, since poll takes a negative time-out as waiting forever.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

// ---- the script

std::vector<ScriptedPeer::Step> ScriptedPeer::Parse(const std::string& Script) {
    std::vector<Step> steps;
    std::size_t start = 0;
    while (start <= Script.size()) {
        std::size_t end = Script.find('\n', start);
        if (end == std::string::npos)
            end = Script.size();
        std::string line = Script.substr(start, end - start);
        // Steps past the line feed, or past the end of the script after the last line, which is
        // what ends the loop.
        start = end + 1;
        // Lets a script with CRLF line ends read the same as one with LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        Step step{line[0], {}, 0};
        std::string argument;
        if (line.size() > 1) {
            if (line[1] != ':')
                throw std::invalid_argument("bad script line: " + line);
            // One blank after the colon belongs to the notation: "S: hi" and "S:hi" both give
            // "hi", and a second blank is part of the text.
            argument = line.substr(line.size() > 2 && line[2] == ' ' ? 3 : 2);
        }
        switch (step.Command) {
        case 'S':
        case 'C':
        case 'L':
        case 'B':
            step.Text = Unescape(argument);
            break;
        // The number is a pause in milliseconds for P and a count of bytes for F.
        case 'P':
        case 'F': {
            auto [number, rest] = SplitNumber(argument, line);
            step.Number = number;
            step.Text = Unescape(rest);
            if (step.Command == 'F' && step.Text.size() != 1)
                throw std::invalid_argument("F: needs a count and one byte: " + line);
            break;
        }
        // "T: 500 20 * OK" gives the count 500, the pause 20 and the text "* OK".
        case 'T': {
            auto [count, rest] = SplitNumber(argument, line);
            auto [ms, text] = SplitNumber(rest, line);
            step.Number = count;
            step.Interval = ms;
            step.Text = Unescape(text);
            break;
        }
        case 'O':
            step.Text = Unescape(argument);
            if (step.Text.size() != 1)
                throw std::invalid_argument("O: needs one byte: " + line);
            break;
        case 'W':
        case 'H':
        case 'N':
            step.Number = ParseNumber(argument, line);
            break;
        // Taken without unescaping, so a backslash in a file path stays a backslash.
        case 'E':
        case 'Z':
            step.Text = argument;
            break;
        case 'X':
        case 'R':
        case 'A':
        case 'D':
            if (!argument.empty())
                throw std::invalid_argument("bad script line: " + line);
            break;
        default:
            throw std::invalid_argument("unknown script command: " + line);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// ---- life

ScriptedPeer::ScriptedPeer(const std::string& Script, int ReadLimitMs,
                           const std::string& ListenAddress)
    : FSteps(Parse(Script)), FReadLimitMs(ReadLimitMs), FHost(ListenAddress) {
    // The script was parsed in the initializer list, so a bad one throws before a descriptor is
    // open. The thread starts last, when steps and listener are ready.
    Listen();
    FThread = std::thread([this] { Run(); });
}

// For a script that has to name the port: the socket listens first, then Script is called with the
// port it got.
ScriptedPeer::ScriptedPeer(const std::function<std::string(uint16_t Port)>& Script, int ReadLimitMs)
    : FReadLimitMs(ReadLimitMs), FHost("127.0.0.1") {
    Listen();
    // The destructor does not run for an object whose constructor throws, so the descriptors are
    // closed here.
    try {
        FSteps = Parse(Script(FPort));
    } catch (...) {
        ::close(FListener);
        ::close(FStopPipe[0]);
        ::close(FStopPipe[1]);
        throw;
    }
    FThread = std::thread([this] { Run(); });
}

void ScriptedPeer::Listen() {
    const std::string& ListenAddress = FHost;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    // Only numeric addresses are accepted, so no name is looked up.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(ListenAddress.c_str(), "0", &hints, &found) != 0)
        throw std::runtime_error("not a numeric address: " + ListenAddress);
    sockaddr_storage address{};
    socklen_t length = found->ai_addrlen;
    // Copied because freeaddrinfo releases the list that found points to.
    std::memcpy(&address, found->ai_addr, length);
    const int family = found->ai_family;
    ::freeaddrinfo(found);
    // Non-blocking, so that a client which goes away between the poll and accept4 cannot hang the
    // thread.
    FListener = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The address was made with port 0, so bind picks a free port and getsockname writes it back
    // into address.
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(FListener, 4) != 0 ||
        ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (FListener >= 0)
            ::close(FListener);
        throw std::runtime_error("cannot listen on " + ListenAddress);
    }
    // The port sits in a different structure for each family, and in network byte order.
    FPort = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                     : reinterpret_cast<sockaddr_in&>(address).sin_port);
    if (::pipe2(FStopPipe, O_CLOEXEC) != 0) {
        ::close(FListener);
        throw std::runtime_error("pipe failed");
    }
}

// The byte ends a wait in progress, and the join makes sure that the thread is done with the
// connection, listener and pipe before they are closed.
ScriptedPeer::~ScriptedPeer() {
    const char stop = 'x';
    [[maybe_unused]] const ssize_t written = ::write(FStopPipe[1], &stop, 1);
    FThread.join();
    CloseConnection(false);
    ::close(FListener);
    ::close(FStopPipe[0]);
    ::close(FStopPipe[1]);
    SSL_CTX_free(FTlsContext);
}

// ---- results

bool ScriptedPeer::WaitFinished(int TimeoutMs) {
    std::unique_lock lock(FMutex);
    // The predicate is tested before waiting, so a script that finished before the call returns
    // true at once. False means that the time ran out.
    return FFinishedChanged.wait_for(lock, std::chrono::milliseconds(TimeoutMs),
                                     [this] { return FFinished; });
}

bool ScriptedPeer::Finished() const {
    std::lock_guard lock(FMutex);
    return FFinished;
}

std::string ScriptedPeer::Transcript() const {
    std::lock_guard lock(FMutex);
    std::string text;
    for (const std::string& line : FTranscript)
        text += line + "\n";
    return text;
}

std::vector<std::string> ScriptedPeer::Failures() const {
    std::lock_guard lock(FMutex);
    return FFailures;
}

std::string SentText(const ScriptedPeer& Peer) {
    const std::string received = Peer.Received();
    const std::size_t start = received.find("DATA\r\n");
    // Searching from start skips any such sequence before DATA; when start is npos the search
    // finds nothing either.
    const std::size_t end = received.find("\r\n.\r\n", start);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    // The 6 skips "DATA\r\n", and end + 2 keeps the last line's CRLF but not the dot. For
    // "DATA\r\nHi\r\n.\r\n" end is 8, so the 4 bytes "Hi\r\n" come back. Doubled dots at line
    // starts stay doubled.
    return received.substr(start + 6, end + 2 - start - 6);
}

std::string ScriptedPeer::Received() const {
    std::lock_guard lock(FMutex);
    return FReceived;
}

void ScriptedPeer::Record(const std::string& Line) {
    std::lock_guard lock(FMutex);
    FTranscript.push_back(Line);
}

void ScriptedPeer::Fail(const std::string& Problem) {
    std::lock_guard lock(FMutex);
    FFailures.push_back(Problem);
}

// ---- the thread

void ScriptedPeer::Run() {
    if (Accept()) {
        bool played = true;
        for (const Step& step : FSteps) {
            if (!Play(step)) {
                played = false;
                break;
            }
        }
        // Leftover bytes are looked for only when each step succeeded and the connection is still
        // open; after a failed step they would only add noise to the first failure.
        if (played && FConnection >= 0)
            DrainUntilClosed(FReadLimitMs, true);
    }
    // Closed before the flag is set, so a test that WaitFinished wakes finds the connection
    // already gone. The flag is set on failure too, or the test would wait out its time.
    CloseConnection(false);
    std::lock_guard lock(FMutex);
    FFinished = true;
    FFinishedChanged.notify_all();
}

bool ScriptedPeer::Play(const Step& step) {
    // Only for the transcript and the messages; what is sent or compared is step.Text itself.
    const std::string text = Escape(step.Text);
    switch (step.Command) {
    case 'S':
        Record("S: " + text);
        return SendBytes(step.Text + "\r\n");
    case 'C':
    case 'L': {
        std::string line;
        // C demands that the very next line matches, while L passes over lines until one does.
        // Each line read is recorded either way.
        do {
            if (!ReadLine(line)) {
                Fail("expected C: " + text + ", but " + FWhyNoBytes);
                return false;
            }
            Record("C: " + Escape(line));
            if (step.Command == 'C' && line != step.Text) {
                Fail("expected C: " + text + ", got C: " + Escape(line));
                return false;
            }
        } while (line != step.Text);
        return true;
    }
    case 'D': {
        std::string line;
        if (!ReadLine(line) || !line.starts_with("BDAT ")) {
            Fail("expected a BDAT line, but " + (line.empty() ? FWhyNoBytes : "got " + line));
            return false;
        }
        Record("C: " + Escape(line));
        // The size begins after the 5 characters of "BDAT ", and parsing stops at the first
        // non-digit, so "BDAT 120 LAST" takes 120 bytes.
        return TakeBytes(std::strtoull(line.c_str() + 5, nullptr, 10));
    }
    case 'N':
        return TakeBytes(static_cast<std::size_t>(step.Number));
    case 'B':
        Record("B: " + text);
        // Sent as it stands, where S adds a CRLF.
        return SendBytes(step.Text);
    case 'P':
        Record("P: " + std::to_string(step.Number) + " " + text);
        for (std::size_t i = 0; i < step.Text.size(); ++i) {
            // No pause before the first byte: "abc" with 50 goes out in about 100 ms.
            if ((i > 0 && !Sleep(step.Number)) || !SendBytes(step.Text.substr(i, 1)))
                return false;
        }
        return true;
    case 'F': {
        Record("F: " + std::to_string(step.Number) + " " + text);
        const std::string chunk(64 * 1024, step.Text[0]);
        for (int left = step.Number; left > 0; left -= static_cast<int>(chunk.size())) {
            // The last chunk is cut to what is left: 100000 bytes go as 65536 and 34464. Sent
            // quietly, so a client that leaves during the flood ends the script without a failure.
            if (!SendBytes(chunk.substr(0, std::min<std::size_t>(chunk.size(), left)), true))
                return false;
        }
        return true;
    }
    case 'T':
        Record("T: " + std::to_string(step.Number) + " " + std::to_string(step.Interval) + " " +
               text);
        return SendRepeated(step);
    case 'O':
        Record("O: " + text);
        if (::send(FConnection, step.Text.data(), 1, MSG_OOB | MSG_NOSIGNAL) != 1) {
            Fail("cannot send urgent data");
            return false;
        }
        return true;
    case 'W':
        return Sleep(step.Number);
    case 'H':
        // The client may go on sending during the hold; those bytes are dropped. The script goes
        // on whether or not the client closed.
        DrainUntilClosed(step.Number, false);
        return !Stopping();
    case 'X':
    case 'R':
        Record(std::string(1, step.Command));
        // The script continues after the close, so an A step can take the next connection.
        CloseConnection(step.Command == 'R');
        return true;
    case 'A':
        CloseConnection(false);
        return Accept();
    case 'E':
        Record("E: " + text);
        return StartTls(step);
    case 'Z':
        return PlaySasl(step);
    default:
        return false;
    }
}

bool ScriptedPeer::Accept() {
    if (!WaitFor(FListener, POLLIN, FReadLimitMs)) {
        // A stop from the destructor is no fault of the client and is not noted.
        if (!Stopping())
            Fail("no client connected within " + std::to_string(FReadLimitMs) + " ms");
        return false;
    }
    FConnection = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Bytes left from an earlier connection must not be read as the new client's; FReceived still
    // keeps them.
    FPending.clear();
    return FConnection >= 0;
}

bool ScriptedPeer::TakeBytes(std::size_t Count) {
    while (FPending.size() < Count) {
        if (!ReadSome(FReadLimitMs)) {
            Fail("expected " + std::to_string(Count) + " bytes, but " + FWhyNoBytes);
            return false;
        }
    }
    // Bytes beyond Count stay for the next step, and only the count goes into the transcript, not
    // the content.
    FPending.erase(0, Count);
    Record("N: " + std::to_string(Count));
    return true;
}

bool ScriptedPeer::ReadLine(std::string& Line) {
    for (;;) {
        const std::size_t feed = FPending.find('\n');
        if (feed != std::string::npos) {
            // With "A\r\nB" pending, Line becomes "A" and "B" waits for the next call. A bare line
            // feed ends a line too.
            Line = FPending.substr(0, feed);
            FPending.erase(0, feed + 1);
            if (!Line.empty() && Line.back() == '\r')
                Line.pop_back();
            return true;
        }
        if (!ReadSome(FReadLimitMs))
            return false;
    }
}

// False when the client closed, nothing came in time, or the peer is stopping.
bool ScriptedPeer::ReadSome(int TimeoutMs) {
    if (FConnection < 0 || !WaitFor(FConnection, POLLIN, TimeoutMs)) {
        FWhyNoBytes = Stopping()
                          ? "the peer was stopped"
                          : "the client sent nothing for " + std::to_string(TimeoutMs) + " ms";
        return false;
    }
    char buffer[64 * 1024];
    ssize_t n = 0;
    if (FTls) {
        // A TLS record may hold no data (a session ticket); read on until some comes.
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
        // One deadline covers all the rounds, so records without data cannot stretch the wait.
        while ((n = SSL_read(FTls, buffer, sizeof buffer)) <= 0 &&
               SSL_get_error(FTls, static_cast<int>(n)) == SSL_ERROR_WANT_READ &&
               WaitFor(FConnection, POLLIN, RemainingMs(deadline))) {
        }
    } else {
        n = ::recv(FConnection, buffer, sizeof buffer, 0);
    }
    if (n <= 0) {
        FWhyNoBytes = "the client closed the connection";
        return false;
    }
    FPending.append(buffer, static_cast<std::size_t>(n));
    // Only the received text needs the lock, as the test may read it at any time; FPending is used
    // by this thread alone.
    std::lock_guard lock(FMutex);
    FReceived.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// Quiet keeps a client that stops reading out of the failures, but the result is still false and
// ends the script.
bool ScriptedPeer::SendBytes(const std::string& Bytes, bool Quiet) {
    std::size_t sent = 0;
    while (sent < Bytes.size()) {
        if (FTls) {
            const int n =
                SSL_write(FTls, Bytes.data() + sent, static_cast<int>(Bytes.size() - sent));
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            // The retry has to offer the same bytes to SSL_write, which holds because sent has not
            // moved.
            if (WaitForTls(n))
                continue;
            if (!Stopping() && !Quiet)
                Fail("the client did not take the bytes sent");
            return false;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the test program.
        const ssize_t n =
            ::send(FConnection, Bytes.data() + sent, Bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The socket is non-blocking, so a full send buffer shows as EAGAIN; each such stall gets
        // the full limit.
        if (n < 0 && errno == EAGAIN && WaitFor(FConnection, POLLOUT, FReadLimitMs))
            continue;
        if (!Stopping() && !Quiet)
            Fail("the client did not take the bytes sent");
        return false;
    }
    return true;
}

// ---- TLS and the login

bool ScriptedPeer::WaitForTls(int Result) {
    // TLS may have to read in order to write and the reverse, so the library's answer, not the
    // caller's direction, decides what to wait for.
    switch (SSL_get_error(FTls, Result)) {
    case SSL_ERROR_WANT_READ:
        return WaitFor(FConnection, POLLIN, FReadLimitMs);
    case SSL_ERROR_WANT_WRITE:
        return WaitFor(FConnection, POLLOUT, FReadLimitMs);
    default:
        return false;
    }
}

bool ScriptedPeer::StartTls(const Step& step) {
    char version[8] = {};
    char certificate[1024] = {};
    char key[1024] = {};
    // Each width is one less than its buffer, for the closing zero. %s stops at white space, so
    // the paths cannot contain any.
    if (std::sscanf(step.Text.c_str(), "%7s %1023s %1023s", version, certificate, key) != 3) {
        Fail("E: needs a version, a certificate and a key");
        return false;
    }
    // Any version but "1.2" means 1.3; equal minimum and maximum leave the client no other choice.
    const int protocol = std::string_view(version) == "1.2" ? TLS1_2_VERSION : TLS1_3_VERSION;
    // Frees the context of an earlier E step; on the first one it is null, which does nothing.
    SSL_CTX_free(FTlsContext);
    FTlsContext = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(FTlsContext, protocol);
    SSL_CTX_set_max_proto_version(FTlsContext, protocol);
    if (SSL_CTX_use_certificate_chain_file(FTlsContext, certificate) != 1 ||
        SSL_CTX_use_PrivateKey_file(FTlsContext, key, SSL_FILETYPE_PEM) != 1) {
        Fail("E: cannot load the certificate or the key");
        return false;
    }
    FTls = SSL_new(FTlsContext);
    // SSL_free does not close a descriptor set this way, so CloseConnection does both.
    SSL_set_fd(FTls, FConnection);
    // The received bytes not yet taken would be the client's first TLS records.
    if (!FPending.empty()) {
        Fail("E: the client sent bytes before the handshake");
        return false;
    }
    // On a non-blocking socket SSL_accept returns before the handshake is done and is called again
    // once the socket is ready.
    for (int result = SSL_accept(FTls); result != 1; result = SSL_accept(FTls)) {
        if (!WaitForTls(result)) {
            Fail("E: the TLS handshake failed");
            return false;
        }
    }
    return true;
}

TmsChannelBinding ScriptedPeer::Binding() const {
    // An empty binding makes TSaslServer set none.
    if (!FTls)
        return {};
    if (SSL_version(FTls) >= TLS1_3_VERSION) {
        constexpr std::string_view Label = "EXPORTER-Channel-Binding";
        std::string data(32, '\0');
        SSL_export_keying_material(FTls, reinterpret_cast<unsigned char*>(data.data()), data.size(),
                                   Label.data(), Label.size(), nullptr, 0, 1);
        return {"tls-exporter", data};
    }
    // The first Finished of the handshake is the client's.
    std::string data(64, '\0');
    // The 64 bytes are only room; the call returns the real length, and the string is cut to it.
    data.resize(SSL_get_peer_finished(FTls, data.data(), data.size()));
    return {"tls-unique", data};
}

bool ScriptedPeer::SendLine(const std::string& Line) {
    Record("S: " + Escape(Line));
    return SendBytes(Line + "\r\n");
}

bool ScriptedPeer::PlaySasl(const Step& step) {
    const std::size_t blank = step.Text.find(' ');
    const std::string mechanism = step.Text.substr(0, blank);
    const std::string option = blank == std::string::npos ? "" : step.Text.substr(blank + 1);
    Record("Z: " + step.Text);
    TmsChannelBinding binding = Binding();
    // One flipped bit makes the server's binding differ from the client's, so a login bound to the
    // channel has to fail.
    if (option == "wrong-binding" && !binding.Data.empty())
        binding.Data[0] = static_cast<char>(binding.Data[0] ^ 1);
    std::string line;
    if (!ReadLine(line)) {
        Fail("expected AUTH " + mechanism + ", but " + FWhyNoBytes);
        return false;
    }
    Record("C: " + Escape(line));
    const std::string command = "AUTH " + mechanism;
    // The blank is part of the comparison, so that AUTH SCRAM-SHA-1-PLUS does not pass for
    // SCRAM-SHA-1.
    if (line != command && !line.starts_with(command + " ")) {
        Fail("expected " + command + ", got C: " + Escape(line));
        return false;
    }
    std::string response;
    // "=" is SASL's way to send an empty first response; response stays empty then, as it does
    // when the client sent none.
    if (line.size() > command.size() && line.substr(command.size() + 1) != "=")
        DecodeBase64(line.substr(command.size() + 1), response);
    TSaslServer server(mechanism, binding);
    // A mechanism's exchange is a few rounds; a client that goes on past them fails the step.
    for (int round = 0; round < 8; ++round) {
        TSaslServer::TStep reply;
        try {
            reply = server.Step(response);
        } catch (const std::runtime_error& error) {
            // A refused login is a result, not a failure of the step: the client gets 535 and the
            // script goes on.
            Record("Z: refused: " + std::string(error.what()));
            return SendLine("535 5.7.8 Authentication failed");
        }
        if (reply.Accepted && reply.Challenge.empty())
            return SendLine("235 2.7.0 Authenticated");
        // Leaves out the server's last message, so a client that waits for the server's proof gets
        // success without it.
        if (reply.Accepted && option == "early-success")
            return SendLine("235 2.7.0 Authenticated");
        if (reply.Accepted && option == "bad-signature") {
            // "v=" and the signature: one of its characters changed.
            reply.Challenge.back() = reply.Challenge.back() == 'A' ? 'B' : 'A';
            // The step ends here, so whatever the client answers is left to the script's next
            // steps.
            return SendLine("334 " + EncodeBase64(reply.Challenge));
        }
        if (!SendLine("334 " + EncodeBase64(reply.Challenge)) || !ReadLine(line)) {
            Fail("the client left the login: " + FWhyNoBytes);
            return false;
        }
        Record("C: " + Escape(line));
        if (line == "*") {
            Fail("the client cancelled the login");
            return false;
        }
        response.clear();
        DecodeBase64(line, response);
        // The last challenge went out above and the client has answered it; only then does success
        // follow.
        if (reply.Accepted)
            return SendLine("235 2.7.0 Authenticated");
    }
    Fail("the login did not end");
    return false;
}

// Without a pause the lines go in writes of about 64 KiB, so a flood is quick to send.
bool ScriptedPeer::SendRepeated(const Step& step) {
    const std::string line = step.Text + "\r\n";
    // With 62 characters of text a line is 64 bytes and 1024 go in one write. The CRLF keeps the
    // size above zero, and a line longer than 64 KiB still goes one at a time.
    const int perWrite = step.Interval > 0 ? 1 : std::max<int>(1, 65536 / line.size());
    std::string batch;
    for (int i = 0; i < perWrite; ++i)
        batch += line;
    for (int left = step.Number; left > 0; left -= perWrite) {
        // The second test skips the pause before the first line.
        if (step.Interval > 0 && left < step.Number && !Sleep(step.Interval))
            return false;
        const std::size_t count = static_cast<std::size_t>(std::min(left, perWrite));
        // The last write is cut to the lines left: 1500 lines at 1024 a write go as 1024 and 476.
        if (!SendBytes(batch.substr(0, count * line.size()), true))
            return false;
    }
    return true;
}

// A client that has closed cannot see the silence: the wait ends and the script goes on, so
// the steps after it fail or pass as they would have, only sooner.
bool ScriptedPeer::Sleep(int Milliseconds) {
    // Waits for the client's close and not for data, so bytes that arrive do not end the pause.
    // The result is ignored because only a stop matters.
    WaitFor(FConnection, POLLRDHUP, Milliseconds);
    return !Stopping();
}

bool ScriptedPeer::WaitFor(int Descriptor, short Events, int TimeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        pollfd fds[2] = {{FStopPipe[0], POLLIN, 0}, {Descriptor, Events, 0}};
        // Without a descriptor only the stop pipe is polled, so the call lasts the full time and
        // returns false.
        const int ready = ::poll(fds, Descriptor >= 0 ? 2 : 1, RemainingMs(deadline));
        // A signal restarts the poll with the time that is left, not the full time.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (fds[0].revents & POLLIN) != 0)
            return false;
        // A hang-up or an error counts as ready although it was not asked for; the read or write
        // that follows then reports it.
        return Descriptor >= 0 && fds[1].revents != 0;
    }
}

bool ScriptedPeer::Stopping() const {
    // The stop byte is never read from the pipe, so once true this stays true.
    pollfd stop{FStopPipe[0], POLLIN, 0};
    return ::poll(&stop, 1, 0) > 0;
}

// Takes what the client still sends until it closes; with Unexpected, anything it sends is a
// failure (the script has run out).
void ScriptedPeer::DrainUntilClosed(int TimeoutMs, bool Unexpected) {
    // Marks the end of what came before the hold. Only later bytes are dropped, so a later step
    // can still read the earlier ones.
    const std::size_t before = FPending.size();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (RemainingMs(deadline) > 0 && ReadSome(RemainingMs(deadline))) {
    }
    // Bytes that a step left unread count as well, not only those that arrive during the drain.
    if (Unexpected && !FPending.empty())
        Fail("the client sent more than the script: " + Escape(FPending.substr(0, 200)));
    else if (!Unexpected)
        FPending.erase(before);
}

// Clears both members, so a second call does nothing; Run and the destructor both make one.
void ScriptedPeer::CloseConnection(bool Reset) {
    if (FTls) {
        SSL_free(FTls);
        FTls = nullptr;
    }
    if (FConnection < 0)
        return;
    if (Reset) {
        // Lingering for zero seconds makes close send a reset and drop unsent data, where a plain
        // close ends the connection in order.
        const linger immediate{1, 0};
        ::setsockopt(FConnection, SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
    }
    ::close(FConnection);
    FConnection = -1;
}

// Binds to port 0 so that the system picks a free port, reads the number and closes the socket.
// Nothing holds the port afterwards, so it suits a test that needs a connection to be refused.
uint16_t UnusedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

std::string WithPort(std::string Text, uint16_t Port) {
    constexpr std::string_view placeholder = "{port}";
    for (std::size_t at = Text.find(placeholder); at != std::string::npos;
         at = Text.find(placeholder, at))
        Text.replace(at, placeholder.size(), std::to_string(Port));
    return Text;
}

} // namespace tarvo::test

namespace tarvo::test {

// The result depends on the machine: its own name where IsHeloName accepts it, otherwise the
// Literal the caller gives.
std::string ClientHelloName(const std::string& Literal) {
    const std::string name = FullyQualifiedHostName();
    return IsHeloName(name) ? name : Literal;
}

} // namespace tarvo::test
