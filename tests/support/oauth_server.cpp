/*
 * Plays both HTTP endpoints of an authorization server, one connection at a time. The constructor
 * opens the listener and a stop pipe, then starts a thread that accepts a connection, reads one
 * request, answers it and closes. Authorize stores a grant with its code, challenge and redirect;
 * Token takes that grant out again, checks the verifier against it and lets Tokens write the
 * answer. Many protocol slips are only noted through Fail while the request goes on, so a test has
 * to look at Failures as well. The mutex guards what the test's thread reads while the server's
 * thread writes.
 */
#include "oauth_server.h"

#include "loopback.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>

namespace tarvo::test {

namespace {

// Bounds the whole request, not each read, since the single serving thread can take no other
// client meanwhile.
constexpr int ReadLimitMs = 5000;
// Tested before each pass, so one read may carry the data up to 4095 bytes past it before the
// request is given up.
constexpr std::size_t MaxRequest = 64 * 1024;

// A missing key gives an empty string, so callers cannot tell it from an empty value.
std::string Value(const QUrlQuery& Query, const char* Key) {
    return Query.queryItemValue(QString::fromLatin1(Key), QUrl::FullyDecoded).toStdString();
}

// Headers must be empty or end in CRLF, because Content-Length is appended straight after them.
std::string Response(const std::string& Status, const std::string& Headers,
                     const std::string& Body) {
    return "HTTP/1.1 " + Status + "\r\n" + Headers +
           "Content-Length: " + std::to_string(Body.size()) + "\r\nConnection: close\r\n\r\n" +
           Body;
}

std::string Json(const std::string& Status, const std::string& Body) {
    return Response(Status, "Content-Type: application/json\r\n", Body);
}

// Code goes into the JSON unescaped; the callers pass fixed words.
std::string TokenError(const std::string& Code) {
    return Json("400 Bad Request", "{\"error\":\"" + Code + "\"}");
}

bool IsLoopbackRedirect(const std::string& Uri) {
    const QUrl url(QString::fromStdString(Uri));
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1") &&
           url.port() > 0;
}

// Reads a request head and, after it, Content-Length bytes of body; false on a time-out.
bool ReadRequest(int Connection, std::string& Head, std::string& Body) {
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReadLimitMs);
    std::size_t length = std::string::npos;
    std::size_t headEnd = std::string::npos;
    while (data.size() < MaxRequest) {
        if (headEnd == std::string::npos &&
            (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            Head = data.substr(0, headEnd);
            const std::size_t field = Head.find("Content-Length:");
            // The 15 characters are the field name with its colon, and stoul skips the blank after
            // it. A head without the field has no body, as with a GET.
            length = field == std::string::npos ? 0 : std::stoul(Head.substr(field + 15));
        }
        // The 4 is the blank line's CRLF pair: a head of 100 bytes with a length of 27 is complete
        // at 131.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) {
            Body = data.substr(headEnd + 4, length);
            return true;
        }
        // Worked out anew from the one deadline, so a client that trickles bytes gains no time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd fd{Connection, POLLIN, 0};
        if (left <= 0 || ::poll(&fd, 1, static_cast<int>(left)) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(Connection, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
}

} // namespace

OAuthServer::OAuthServer(std::string ClientId, std::string ClientSecret)
    : FClientId(std::move(ClientId)), FClientSecret(std::move(ClientSecret)) {
    FListener = ListenOnLoopback(16, FPort);
    if (::pipe2(FStopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the stop pipe");
    // Started last, because Run uses the listener and the pipe at once.
    FThread = std::thread([this] { Run(); });
}

// The byte wakes the poll in Run. The join comes before the closes, so the thread never polls a
// closed descriptor; a request in progress is finished first.
OAuthServer::~OAuthServer() {
    const char stop = 'x';
    [[maybe_unused]] const ssize_t written = ::write(FStopPipe[1], &stop, 1);
    FThread.join();
    ::close(FListener);
    ::close(FStopPipe[0]);
    ::close(FStopPipe[1]);
}

std::string OAuthServer::AuthorizeUrl() const {
    return "http://127.0.0.1:" + std::to_string(FPort) + "/authorize";
}

std::string OAuthServer::TokenUrl() const {
    return "http://127.0.0.1:" + std::to_string(FPort) + "/token";
}

std::string OAuthServer::LastAccessToken() const {
    const std::lock_guard lock(FMutex);
    return FLastAccessToken;
}

std::vector<std::string> OAuthServer::Failures() const {
    const std::lock_guard lock(FMutex);
    return FFailures;
}

// Takes the mutex itself, and the mutex is not recursive, so no caller may hold it. Authorize and
// Token call this outside their locked blocks for that reason.
void OAuthServer::Fail(const std::string& Problem) {
    const std::lock_guard lock(FMutex);
    FFailures.push_back(Problem);
}

void OAuthServer::Run() {
    // Until the object goes: each connection is served whole (bounded) before the next.
    for (;;) {
        pollfd fds[2] = {{FStopPipe[0], POLLIN, 0}, {FListener, POLLIN, 0}};
        // The stop pipe is looked at first, so a stop wins over a client waiting at the same
        // moment.
        if (::poll(fds, 2, -1) < 0 || (fds[0].revents & POLLIN))
            return;
        const int connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Serve(connection);
        ::close(connection);
    }
}

void OAuthServer::Serve(int Connection) {
    std::string head;
    std::string body;
    if (!ReadRequest(Connection, head, body))
        return;
    const std::size_t space = head.find(' ');
    // For "GET /authorize?x=1 HTTP/1.1" the blanks are at 3 and 18, which leaves the 14 characters
    // of the target between them.
    const std::size_t end = head.find(' ', space + 1);
    const std::string method = head.substr(0, space);
    const std::string target = head.substr(space + 1, end - space - 1);
    const std::size_t question = target.find('?');
    const std::string path = target.substr(0, question);
    std::string response;
    if (method == "GET" && path == "/authorize")
        response = Authorize(question == std::string::npos ? "" : target.substr(question + 1));
    else if (method == "POST" && path == "/token")
        response = Token(body);
    else
        response = Response("404 Not Found", "", "");
    std::size_t sent = 0;
    // A write may take only part of the response, so the rest is offered again from where it
    // stopped.
    while (sent < response.size()) {
        const ssize_t n = ::write(Connection, response.data() + sent, response.size() - sent);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string OAuthServer::Authorize(const std::string& QueryText) {
    const QUrlQuery query(QString::fromStdString(QueryText));
    const std::string redirect = Value(query, "redirect_uri");
    const std::string state = Value(query, "state");
    if (Value(query, "response_type") != "code")
        Fail("authorize: response_type is not code");
    if (Value(query, "client_id") != FClientId)
        Fail("authorize: client_id is " + Value(query, "client_id"));
    if (Value(query, "code_challenge_method") != "S256")
        Fail("authorize: code_challenge_method is not S256");
    // A SHA-256 is 32 bytes, 256 bits; at 6 bits a character without padding that makes 43.
    if (Value(query, "code_challenge").size() != 43)
        Fail("authorize: code_challenge is not a SHA-256 in base64url");
    if (state.empty())
        Fail("authorize: no state");
    // The one slip that ends the request: the others are noted and still get a redirect.
    if (!IsLoopbackRedirect(redirect)) {
        Fail("authorize: redirect_uri " + redirect + " is not http://127.0.0.1:PORT");
        return Response("400 Bad Request", "", "");
    }
    QUrl back(QString::fromStdString(redirect));
    QUrlQuery answer;
    answer.addQueryItem(QStringLiteral("state"), QString::fromStdString(state));
    if (FDenyConsent) {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    } else {
        const std::lock_guard lock(FMutex);
        const std::string code = "code-" + std::to_string(FGrants.size() + 1);
        FGrants.push_back({code, Value(query, "code_challenge"), redirect});
        answer.addQueryItem(QStringLiteral("code"), QString::fromStdString(code));
    }
    back.setQuery(answer);
    return Response("302 Found",
                    "Location: " + back.toString(QUrl::FullyEncoded).toStdString() + "\r\n", "");
}

// Both tokens share one number, so the first trade gives access-1 and refresh-1. A refresh then
// gives access-2 with no new refresh token, and the client keeps the one it has.
std::string OAuthServer::Tokens(bool WithRefreshToken) {
    const std::lock_guard lock(FMutex);
    FLastAccessToken = "access-" + std::to_string(++FIssued);
    std::string body =
        "{\"access_token\":\"" + FLastAccessToken +
        "\",\"token_type\":\"Bearer\",\"expires_in\":" + std::to_string(FExpiresIn.load());
    if (WithRefreshToken)
        body += ",\"refresh_token\":\"refresh-" + std::to_string(FIssued) + "\"";
    return Json("200 OK", body + "}");
}

std::string OAuthServer::Token(const std::string& BodyText) {
    // Forms write a blank as '+', which QUrlQuery leaves alone. Replacing it before decoding keeps
    // a real plus, sent as %2B, intact.
    const QUrlQuery form(
        QString::fromStdString(BodyText).replace(QLatin1Char('+'), QLatin1Char(' ')));
    if (Value(form, "client_id") != FClientId)
        Fail("token: client_id is " + Value(form, "client_id"));
    // A wrong secret is refused but not noted as a failure, while a wrong client_id is noted and
    // not refused.
    if (Value(form, "client_secret") != FClientSecret)
        return TokenError("invalid_client");
    const std::string grant = Value(form, "grant_type");
    if (grant == "refresh_token") {
        // Only the prefix is checked, not the number after it; rfind from position 0 can match
        // nowhere but the start.
        if (FRevoked || Value(form, "refresh_token").rfind("refresh-", 0) != 0)
            return TokenError("invalid_grant");
        ++FRefreshes;
        return Tokens(false);
    }
    if (grant != "authorization_code") {
        Fail("token: grant_type " + grant);
        return TokenError("unsupported_grant_type");
    }
    Grant granted;
    {
        const std::lock_guard lock(FMutex);
        const std::string code = Value(form, "code");
        for (auto it = FGrants.begin(); it != FGrants.end(); ++it) {
            if (it->Code == code) {
                // Copied before the erase, which destroys the element.
                granted = *it;
                FGrants.erase(it); // a code is good for one trade (RFC 6749 4.1.2)
                break;
            }
        }
    }
    // Stored codes begin with "code-", so an empty one means that no grant was found.
    if (granted.Code.empty()) {
        Fail("token: unknown code " + Value(form, "code"));
        return TokenError("invalid_grant");
    }
    const QByteArray verifier = QByteArray::fromStdString(Value(form, "code_verifier"));
    const std::string challenge =
        QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    // The grant is already gone here, so a wrong verifier uses the code up.
    if (challenge != granted.Challenge) {
        Fail("token: code_verifier does not match the challenge");
        return TokenError("invalid_grant");
    }
    // Noted only; the tokens are still issued.
    if (Value(form, "redirect_uri") != granted.RedirectUri)
        Fail("token: redirect_uri " + Value(form, "redirect_uri") + " is not " +
             granted.RedirectUri);
    ++FCodesTraded;
    return Tokens(true);
}

std::string BrowserScript() {
    // Joined at compile time, so TARVO_SOURCE_DIR has to be a string literal.
    return TARVO_SOURCE_DIR "/tests/support/oauth_browser.sh";
}

} // namespace tarvo::test
