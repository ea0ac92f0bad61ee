// The OAuth2 flow over QtNetworkAuth: the module behind NewOAuthFlow (app/oauth/oauth_flow.h).
// Qt 6.4's flow has no PKCE (RFC 7636): the challenge and the verifier are added to its
// requests here. The redirect comes back to 127.0.0.1 only (RFC 8252 7.3, 8.3), never to every
// address of the host.
#include "app/oauth/oauth_flow.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QOAuthOobReplyHandler>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <optional>

namespace tarvo {

namespace {

using Stage = QAbstractOAuth::Stage;

constexpr int PageFlushMs = 100;

// RFC 7636 4.1: 32 random octets, base64url without padding (43 characters).
QByteArray NewVerifier() {
    QByteArray octets(32, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(octets.data()),
                                          octets.size() / 4);
    return octets.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// RFC 7636 4.2: S256.
QByteArray ChallengeOf(const QByteArray& Verifier) {
    return QCryptographicHash::hash(Verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::string Text(const QString& Value) {
    return Value.toStdString();
}

// The error of a token request the server answered with an HTTP error (RFC 6749 5.2), or of
// one that never reached it.
EOAuthError TokenRequestError(QNetworkReply& Reply) {
    const QJsonObject answer = QJsonDocument::fromJson(Reply.readAll()).object();
    const std::string code = Text(answer.value(QStringLiteral("error")).toString());
    const std::string description =
        Text(answer.value(QStringLiteral("error_description")).toString());
    if (code == "invalid_grant")
        return EOAuthError("The sign-in is no longer valid (it was revoked or has expired): "
                           "sign in again.",
                           ekRefused, code);
    if (!code.empty())
        return EOAuthError("The token server refused: " + code +
                               (description.empty() ? "" : " (" + description + ")"),
                           ekRefused, code);
    const bool answered = Reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    return EOAuthError("The token server " + Text(Reply.url().host()) +
                           (answered ? " answered: " : " could not be reached: ") +
                           Text(Reply.errorString()),
                       answered ? ekProtocol : ekNetwork);
}

// One run of the flow: waits in an event loop of its own until a token, an error, the time-out
// or a cancel ends it.
class TFlowRun {
public:
    TFlowRun(QOAuth2AuthorizationCodeFlow& Flow, QNetworkAccessManager& Manager, int TimeoutSeconds,
             std::string TimeoutText)
        : FFlow(Flow), FManager(Manager) {
        QObject::connect(&Flow, &QAbstractOAuth::statusChanged, &FLoop,
                         [this](QAbstractOAuth::Status Status) {
                             if (Status == QAbstractOAuth::Status::Granted)
                                 Granted();
                         });
        QObject::connect(&Flow, &QAbstractOAuth2::error, &FLoop,
                         [this](const QString& Error, const QString& Description, const QUrl&) {
                             Denied(Error, Description);
                         });
        QObject::connect(&Manager, &QNetworkAccessManager::finished, &FLoop,
                         [this](QNetworkReply* Reply) { TokenReplyFinished(*Reply); });
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, &FLoop, [this, TimeoutText] {
            Fail(std::make_exception_ptr(EOAuthError(TimeoutText, ekTimedOut)));
        });
        FTimer.start(TimeoutSeconds * 1000);
    }

    TOAuthTokens Wait() {
        if (!FDone)
            FLoop.exec();
        FTimer.stop();
        // A request still out (a time-out, a cancel) ends now, while Qt's reply handler that
        // waits for it is still there.
        for (QNetworkReply* reply : FManager.findChildren<QNetworkReply*>())
            reply->abort();
        if (FError)
            std::rethrow_exception(FError);
        return FTokens;
    }

    void Cancel() {
        Fail(std::make_exception_ptr(EOAuthError("The sign-in was canceled.", ekCanceled)));
    }

private:
    void Granted() {
        if (FDone)
            return;
        FTokens.AccessToken = Text(FFlow.token());
        FTokens.RefreshToken = Text(FFlow.refreshToken());
        const QDateTime expires = FFlow.expirationAt();
        // Qt keeps the end, not the lifetime: rounded up, the lifetime comes back whole.
        FTokens.ExpiresIn =
            expires.isValid() ? (QDateTime::currentDateTime().msecsTo(expires) + 999) / 1000 : 0;
        Finish();
    }

    // The browser came back with an error (RFC 6749 4.1.2.1).
    void Denied(const QString& Error, const QString& Description) {
        const std::string code = Text(Error);
        std::exception_ptr error = std::make_exception_ptr(
            code == "access_denied"
                ? EOAuthError("The sign-in was declined in the browser.", ekRefused, code)
                : EOAuthError("The provider refused the sign-in: " + code +
                                  (Description.isEmpty() ? "" : " (" + Text(Description) + ")"),
                              ekRefused, code));
        // Qt answers the browser after this signal: its page needs a moment to go out before
        // the wait ends and the listener closes.
        QTimer::singleShot(PageFlushMs, &FLoop, [this, error] { Fail(error); });
    }

    // Qt's reply handler drops an HTTP error and an answer without a token in silence: both
    // are seen here, so the wait never outlasts them.
    void TokenReplyFinished(QNetworkReply& Reply) {
        if (Reply.error() != QNetworkReply::NoError) {
            Fail(std::make_exception_ptr(TokenRequestError(Reply)));
            return;
        }
        QTimer::singleShot(0, &FLoop, [this] {
            Fail(std::make_exception_ptr(
                EOAuthError("The token server's answer held no access token.", ekProtocol)));
        });
    }

    void Fail(std::exception_ptr Error) {
        if (FDone)
            return;
        FError = std::move(Error);
        Finish();
    }

    void Finish() {
        FDone = true;
        FLoop.quit();
    }

    QOAuth2AuthorizationCodeFlow& FFlow;
    QNetworkAccessManager& FManager;
    QEventLoop FLoop;
    QTimer FTimer;
    bool FDone = false;
    TOAuthTokens FTokens;
    std::exception_ptr FError;
};

void Aim(QOAuth2AuthorizationCodeFlow& Flow, const TOAuthEndpoints& Endpoints) {
    Flow.setAuthorizationUrl(QUrl(QString::fromStdString(Endpoints.AuthorizeUrl)));
    Flow.setAccessTokenUrl(QUrl(QString::fromStdString(Endpoints.TokenUrl)));
    Flow.setScope(QString::fromStdString(Endpoints.Scope));
    Flow.setClientIdentifier(QString::fromStdString(Endpoints.ClientId));
    if (!Endpoints.ClientSecret.empty())
        Flow.setClientIdentifierSharedKey(QString::fromStdString(Endpoints.ClientSecret));
}

class TQtOAuthFlow final : public TOAuthFlow {
public:
    TOAuthTokens SignIn(const TOAuthEndpoints& Endpoints, const TOAuthOpener& Open,
                        int TimeoutSeconds) override {
        QNetworkAccessManager manager;
        QOAuth2AuthorizationCodeFlow flow(&manager);
        Aim(flow, Endpoints);
        auto* handler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, &flow);
        if (!handler->isListening())
            throw EOAuthError("Cannot wait for the browser: no port of 127.0.0.1 is free.",
                              ekNetwork);
        handler->setCallbackText(QStringLiteral(
            "<!DOCTYPE html><html><body><p>Tarvo has received your sign-in. You may close "
            "this page.</p></body></html>"));
        flow.setReplyHandler(handler);
        const QByteArray verifier = NewVerifier();
        flow.setModifyParametersFunction([verifier](Stage Step,
                                                    QMultiMap<QString, QVariant>* Parameters) {
            if (Step == Stage::RequestingAuthorization) {
                Parameters->insert(QStringLiteral("code_challenge"), ChallengeOf(verifier));
                Parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (Step == Stage::RequestingAccessToken) {
                Parameters->insert(QStringLiteral("code_verifier"), verifier);
            }
        });
        TFlowRun run(flow, manager, TimeoutSeconds,
                     "The browser did not come back with a sign-in within " +
                         std::to_string(TimeoutSeconds) + " seconds.");
        std::exception_ptr openError;
        QObject::connect(&flow, &QAbstractOAuth::authorizeWithBrowser, &flow, [&](const QUrl& Url) {
            try {
                Open(Text(Url.toString(QUrl::FullyEncoded)));
            } catch (...) {
                openError = std::current_exception();
                run.Cancel();
            }
        });
        const TRunning running(FRun, run);
        flow.grant();
        if (openError)
            std::rethrow_exception(openError);
        TOAuthTokens tokens = run.Wait();
        if (openError)
            std::rethrow_exception(openError);
        return tokens;
    }

    TOAuthTokens Refresh(const TOAuthEndpoints& Endpoints, const std::string& RefreshToken,
                         int TimeoutSeconds) override {
        QNetworkAccessManager manager;
        QOAuth2AuthorizationCodeFlow flow(&manager);
        Aim(flow, Endpoints);
        flow.setRefreshToken(QString::fromStdString(RefreshToken));
        // No browser comes back here: a handler that only reads the token server's answer.
        flow.setReplyHandler(new QOAuthOobReplyHandler(&flow));
        TFlowRun run(flow, manager, TimeoutSeconds,
                     "The token server did not answer within " + std::to_string(TimeoutSeconds) +
                         " seconds.");
        const TRunning running(FRun, run);
        flow.refreshAccessToken();
        TOAuthTokens tokens = run.Wait();
        if (tokens.RefreshToken.empty())
            tokens.RefreshToken = RefreshToken;
        return tokens;
    }

    void Cancel() override {
        if (FRun)
            FRun->Cancel();
    }

private:
    // The run a Cancel reaches, for as long as it waits.
    class TRunning {
    public:
        TRunning(TFlowRun*& Slot, TFlowRun& Run) : FSlot(Slot) { FSlot = &Run; }
        ~TRunning() { FSlot = nullptr; }
        TRunning(const TRunning&) = delete;
        TRunning& operator=(const TRunning&) = delete;

    private:
        TFlowRun*& FSlot;
    };

    TFlowRun* FRun = nullptr;
};

} // namespace

extern "C" __attribute__((visibility("default"))) TOAuthFlow* TarvoCreateOAuthFlow() {
    return new TQtOAuthFlow;
}

} // namespace tarvo
