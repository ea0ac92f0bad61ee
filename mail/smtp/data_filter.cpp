// The text after DATA: what is looked at before the envelope, and the transparency filter.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/message/message.h"
#include "mail/mime/seven_bit.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tarvo {

namespace {

// Text with bytes inserted where the filter needs them: Text itself until the first insert,
// then a copy in Spare.
class TEdited {
public:
    TEdited(std::string_view Text, std::string& Spare) : FText(Text), FSpare(Spare) {}

    void Insert(const char* At, char Byte) {
        if (!FEdited) {
            FSpare.clear();
            FEdited = true;
        }
        FSpare.append(FText.data() + FCopied, At);
        FSpare.push_back(Byte);
        FCopied = static_cast<std::size_t>(At - FText.data());
    }

    std::string_view Result() {
        if (!FEdited)
            return FText;
        FSpare.append(FText.substr(FCopied));
        return FSpare;
    }

private:
    std::string_view FText;
    std::string& FSpare;
    std::size_t FCopied = 0;
    bool FEdited = false;
};

} // namespace

// Most chunks hold only CR LF line ends and no line that begins with a dot (Base64 has no dots
// at all): those are passed on as they are, without a copy. Between line ends the text is
// skipped with memchr.
std::string_view TmsDataFilter::Filter(std::string_view Text, std::string& Spare) {
    TEdited out(Text, Spare);
    const char* p = Text.data();
    const char* const end = p + Text.size();
    while (p < end) {
        if (FPendingCR) {
            FPendingCR = false;
            FLineStart = true;
            if (*p == '\n') {
                ++p;
                continue;
            }
            out.Insert(p, '\n'); // a lone CR ends its line
        }
        if (FLineStart) {
            FLineStart = false;
            if (*p == '.' && FStuffDots)
                out.Insert(p, '.');
        }
        const auto* lf =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = lf == nullptr ? end : lf;
        if (const auto* cr = static_cast<const char*>(
                std::memchr(p, '\r', static_cast<std::size_t>(stop - p)))) {
            FPendingCR = true; // what follows tells whether it is a CR LF
            p = cr + 1;
            continue;
        }
        if (lf == nullptr)
            break;
        out.Insert(lf, '\r'); // a lone LF
        FLineStart = true;
        p = lf + 1;
    }
    return out.Result();
}

std::string_view TmsDataFilter::Finish() {
    const std::string_view end = FPendingCR ? "\n.\r\n" : FLineStart ? ".\r\n" : "\r\n.\r\n";
    // Without the "." line: what ends the last line, if anything.
    return FStuffDots ? end : end.substr(0, end.size() - 3);
}

TmsTextSurvey SurveyText(TStream& Text) {
    TmsTextSurvey survey;
    Text.Seek(0, soBeginning);
    std::vector<char> chunk(TmsSocket::ChunkSize);
    int64_t count = 0;
    do {
        count = Text.Read(chunk.data(), TmsSocket::ChunkSize);
        const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.data());
        unsigned char high = 0;
        for (int64_t i = 0; i < count; ++i)
            high |= bytes[i];
        survey.EightBit = survey.EightBit || (high & 0x80) != 0;
        survey.Nul =
            survey.Nul || std::memchr(bytes, 0, static_cast<std::size_t>(count)) != nullptr;
        survey.Size += count;
    } while (count == TmsSocket::ChunkSize);
    return survey;
}

// ---- The client's side

namespace {

// Bytes as megabytes (10^6), with enough decimals that a small size does not read as zero.
std::string Megabytes(int64_t Bytes) {
    const double mb = static_cast<double>(Bytes) / 1e6;
    const int decimals = mb >= 10 ? 1 : mb >= 1 ? 2 : 3;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f MB", decimals, mb);
    return text;
}

// The limit SIZE announces; 0 for none.
int64_t SizeLimit(std::string_view Extension) {
    const std::size_t blank = Extension.find(' ');
    if (blank == std::string_view::npos)
        return 0;
    const std::string_view digits = TrimView(Extension.substr(blank + 1));
    int64_t limit = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), limit);
    return error == std::errc() ? limit : 0;
}

} // namespace

// Not MIME, or 8-bit bytes in a header: MailParameters refuses the text as it is.
bool TmsSMTPClient::SevenBitCopy(TStream& Text, TMemoryStream& Into) {
    Into.LoadFromStream(Text);
    std::optional<std::string> converted = SevenBitMessage(Into.Bytes());
    if (!converted)
        return false;
    Into.Adopt(std::move(*converted));
    return true;
}

// UU blocks go 8bit so that they stay as written: only MIME mode carries such text in 7 bits.
std::string TmsSMTPClient::EightBitRefusal() const {
    std::string text = "The message holds 8-bit bytes, but the server does not take 8-bit data "
                       "(no 8BITMIME)";
    if (FMailMessage != nullptr && FMailMessage->Encoding() == meUU)
        text += ": UU mode sends text that is not plain ASCII as it stands; send it in MIME mode "
                "instead";
    return text;
}

void TmsSMTPClient::ReadWithinServerSize(TStream& Text) {
    auto* deferred = dynamic_cast<TDeferredInputStream*>(&Text);
    if (deferred == nullptr)
        return;
    const std::optional<std::string_view> size = Extension("SIZE");
    const int64_t limit = size ? SizeLimit(*size) : 0;
    try {
        deferred->ReadWithin(limit > 0 ? limit : -1);
    } catch (const EInputTooLarge&) {
        Quit(); // the text cannot go, whatever the server would take
        throw;
    }
    if (deferred->Over())
        Refuse("The message is larger than the " + Megabytes(limit) + " the server accepts",
               ekRefused, ecMessageTooLarge);
}

std::string TmsSMTPClient::MailParameters(const TmsTextSurvey& Survey) {
    if (Survey.Nul && !FBinaryBody)
        Refuse("The message holds a NUL byte, which SMTP cannot carry", ekInput, ecNulInMessage);
    std::string parameters;
    if (const std::optional<std::string_view> size = Extension("SIZE")) {
        const int64_t limit = SizeLimit(*size);
        if (limit > 0 && Survey.Size > limit)
            Refuse("The message is " + Megabytes(Survey.Size) + ", larger than the " +
                       Megabytes(limit) + " the server accepts",
                   ekRefused, ecMessageTooLarge);
        parameters += " SIZE=" + std::to_string(Survey.Size);
    }
    // An envelope address that is not plain ASCII (RFC 6531 3.4).
    const std::vector<std::string>& recipients = FEnvelope.Recipients;
    const auto recipient = std::find_if_not(recipients.begin(), recipients.end(),
                                            [](const std::string& a) { return IsASCII(a); });
    const std::string* foreign = !IsASCII(FEnvelope.Sender)      ? &FEnvelope.Sender
                                 : recipient != recipients.end() ? &*recipient
                                                                 : nullptr;
    const bool utf8 = foreign != nullptr;
    if (utf8 && !Offers("SMTPUTF8"))
        Refuse("The server does not take addresses beyond plain ASCII (no SMTPUTF8): " + *foreign,
               ekRefused, ecAddressNotASCII);
    if (FBinaryBody)
        parameters += " BODY=BINARYMIME";
    else if (Survey.EightBit && Offers("8BITMIME"))
        parameters += " BODY=8BITMIME";
    else if (Survey.EightBit && !utf8)
        Refuse(EightBitRefusal(), ekRefused, ecEightBitRefused);
    if (utf8)
        parameters += " SMTPUTF8";
    return parameters;
}

// A refused recipient still reaches OnAddressRejected; once the send cannot go on, the other
// replies are only read. With no recipient left, a DATA that still got 354 is ended at once
// (RFC 2920 3.1), so nothing of the message is sent.
void TmsSMTPClient::SendPipelined(const std::string& Parameters, TStream& Text) {
    Fire(OnSending);
    FRejectedCount = 0;
    const std::vector<std::string>& recipients = FEnvelope.Recipients;
    std::vector<std::string> commands = {"MAIL FROM:<" + FEnvelope.Sender + ">" + Parameters};
    for (const std::string& address : recipients)
        commands.push_back("RCPT TO:<" + address + ">");
    commands.emplace_back("DATA");
    SendLines(commands);

    std::string failure = EnvelopeRefusal();
    const bool dataOpen = ReadReply() == 354;
    const bool deliver = failure.empty() && FRejectedCount < static_cast<int>(recipients.size());
    if (dataOpen && deliver) {
        SendFiltered(Text);
        AwaitAcceptance();
        return;
    }
    if (dataOpen && !failure.empty()) {
        // A "." would give the recipients the server took an empty message: a session closed
        // inside the data ends the transaction with nothing delivered (RFC 5321 4.1.1.4).
        DropConnection();
        FDataAbandoned = true;
    } else if (dataOpen) {
        SendLine(".");
        ReadReply();
    } else if (deliver) {
        failure = ReplyText();
    }
    if (!failure.empty())
        throw EmsServerError(failure);
}

std::string TmsSMTPClient::EnvelopeRefusal() {
    std::string failure;
    if (ReadReply() != 250)
        failure = ReplyText();
    for (const std::string& address : FEnvelope.Recipients) {
        const int code = ReadReply();
        if (failure.empty() && code != 250 && code != 251 && !RecipientRefused(address))
            failure = ReplyText();
    }
    return failure;
}

void TmsSMTPClient::SendText(TStream& Text) {
    if (Command("DATA") != 354)
        RaiseServerError();
    SendFiltered(Text);
    AwaitAcceptance();
}

void TmsSMTPClient::SendFiltered(TStream& Text) {
    Text.Seek(0, soBeginning);
    std::vector<char> chunk(ChunkSize);
    std::string spare;
    spare.reserve(2 * static_cast<std::size_t>(ChunkSize));
    TmsDataFilter filter;
    int64_t count = 0;
    do {
        count = Text.Read(chunk.data(), ChunkSize);
        const std::string_view sent =
            filter.Filter(std::string_view(chunk.data(), static_cast<std::size_t>(count)), spare);
        SendBuffer(sent.data(), static_cast<int>(sent.size()));
        if (OnTransferProgress) {
            const int64_t position = Text.Position();
            OnTransferProgress(this, TransferPercent(position, Text.Size()), position, -1);
        }
    } while (count == ChunkSize);
    Fire(OnDataEnding);
    std::string end(filter.Finish());
    if (QuitWithTheData())
        end += "QUIT\r\n";
    SendBuffer(end.data(), static_cast<int>(end.size()));
    LineSent(".");
    if (QuitWithTheData()) {
        LineSent("QUIT");
        FQuitSent = true;
    }
}

// From here on the message may have been delivered: a reply that never comes must not read as
// a message that was not.
void TmsSMTPClient::AwaitAcceptance() {
    Fire(OnDataSent);
    int code = 0;
    ReadAfterTheData([&] { code = ReadReply(); });
    if (code != 250)
        RaiseServerError();
    FAccepted = true;
    Fire(OnSent);
}

void TmsSMTPClient::ReadAfterTheData(const std::function<void()>& Read) {
    try {
        Read();
    } catch (const std::exception& error) {
        const TmsErrorKind kind = ErrorKind(error);
        if (kind == ekNetwork || kind == ekTimedOut || kind == ekCanceled)
            throw EmsUnconfirmedError();
        throw;
    }
}

} // namespace tarvo
