// BDAT (RFC 3030): the message as one chunk of known size, so no 354 is waited for and no dot
// is stuffed. With PIPELINING the chunk goes in the group of MAIL and RCPT.
#include "mail/core/errors.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"

#include <algorithm>
#include <vector>

namespace tarvo {

std::string TmsSMTPClient::ChunkOf(TStream& Text) const {
    Text.Seek(0, soBeginning);
    std::string chunk;
    chunk.reserve(static_cast<std::size_t>(Text.Size()) + 2);
    if (FBinaryBody) {
        chunk.resize(static_cast<std::size_t>(Text.Size()));
        Text.ReadBuffer(chunk.data(), Text.Size());
        return chunk;
    }
    std::vector<char> block(ChunkSize);
    std::string spare;
    TmsDataFilter lineEnds(false);
    int64_t count = 0;
    do {
        count = Text.Read(block.data(), ChunkSize);
        chunk +=
            lineEnds.Filter(std::string_view(block.data(), static_cast<std::size_t>(count)), spare);
    } while (count == ChunkSize);
    chunk += lineEnds.Finish();
    return chunk;
}

bool TmsSMTPClient::OpenEnvelope(const std::string& Parameters) {
    const auto everyone = static_cast<int>(FEnvelope.Recipients.size());
    if (!Offers("PIPELINING")) {
        SendEnvelope(Parameters);
        return FRejectedCount < everyone;
    }
    Fire(OnSending);
    FRejectedCount = 0;
    std::vector<std::string> commands = {"MAIL FROM:<" + FEnvelope.Sender + ">" + Parameters};
    for (const std::string& address : FEnvelope.Recipients)
        commands.push_back("RCPT TO:<" + address + ">");
    SendLines(commands);
    const std::string failure = EnvelopeRefusal();
    if (!failure.empty())
        throw EmsServerError(failure);
    return FRejectedCount < everyone;
}

void TmsSMTPClient::SendChunked(const std::string& Parameters, TStream& Text) {
    const std::string chunk = ChunkOf(Text);
    const std::vector<std::string> bdat = {"BDAT " + std::to_string(chunk.size()) + " LAST"};
    const std::vector<std::string>& recipients = FEnvelope.Recipients;
    const auto everyone = static_cast<int>(recipients.size());
    // Sent before a refusal is known, the chunk reaches the recipients the server took even
    // where a refusal fails the send: so in one group only when no refusal can do that (an
    // OnAddressRejected handler may still say not to go on). It is small (ChunkedMessageLimit):
    // were the envelope refused, little was sent for nothing.
    if (!Offers("PIPELINING") || everyone != 1) {
        if (!OpenEnvelope(Parameters))
            return;
        SendChunk(bdat, chunk);
        AwaitAcceptance();
        return;
    }
    Fire(OnSending);
    FRejectedCount = 0;
    std::vector<std::string> commands = {"MAIL FROM:<" + FEnvelope.Sender + ">" + Parameters,
                                         "RCPT TO:<" + recipients.front() + ">"};
    commands.insert(commands.end(), bdat.begin(), bdat.end());
    SendChunk(commands, chunk);
    // The chunk is out: from here a reply that never comes may hide a delivery.
    std::string failure;
    ReadAfterTheData([&] { failure = EnvelopeRefusal(); });
    if (failure.empty() && FRejectedCount < everyone) {
        AwaitAcceptance();
        return;
    }
    ReadAfterTheData([this] { ReadReply(); }); // the chunk's, which reaches no one
    if (!failure.empty())
        throw EmsServerError(failure);
}

void TmsSMTPClient::SendInChunks(const std::string& Parameters, TStream& Text) {
    if (!OpenEnvelope(Parameters))
        return;
    Text.Seek(0, soBeginning);
    const int64_t size = Text.Size();
    std::string bytes;
    int replies = 0; // of the chunks before the last, still to read
    for (int64_t at = 0;;) {
        const int64_t count = std::min<int64_t>(ChunkedMessageLimit, size - at);
        at += count;
        const bool last = at >= size;
        const std::string command =
            "BDAT " + std::to_string(count) + (last ? std::string(" LAST") : std::string());
        bytes.assign(command + "\r\n");
        const std::size_t start = bytes.size();
        bytes.resize(start + static_cast<std::size_t>(count));
        Text.ReadBuffer(bytes.data() + start, count);
        if (last) {
            Fire(OnDataEnding);
            if (QuitWithTheData())
                bytes += "QUIT\r\n";
        }
        SendBuffer(bytes.data(), static_cast<int>(bytes.size()));
        LineSent(command);
        if (OnTransferProgress)
            OnTransferProgress(this, TransferPercent(at, size), at, -1);
        if (last)
            break;
        if (!Offers("PIPELINING") && ReadReply() != 250)
            RaiseServerError();
        replies += Offers("PIPELINING") ? 1 : 0;
    }
    if (QuitWithTheData()) {
        LineSent("QUIT");
        FQuitSent = true;
    }
    // The first refusal of a chunk fails the send; the last chunk's reply is read all the same.
    std::string failure;
    ReadAfterTheData([&] {
        for (int i = 0; i < replies; ++i)
            if (ReadReply() != 250 && failure.empty())
                failure = ReplyText();
    });
    if (failure.empty()) {
        AwaitAcceptance();
        return;
    }
    ReadAfterTheData([this] { ReadReply(); });
    throw EmsServerError(failure);
}

void TmsSMTPClient::SendChunk(const std::vector<std::string>& Commands, const std::string& Chunk) {
    Fire(OnDataEnding); // the chunk is the data and its end at once
    std::string bytes;
    for (const std::string& command : Commands)
        bytes += command + "\r\n";
    bytes += Chunk;
    if (QuitWithTheData())
        bytes += "QUIT\r\n";
    SendBuffer(bytes.data(), static_cast<int>(bytes.size()));
    for (const std::string& command : Commands)
        LineSent(command);
    if (OnTransferProgress)
        OnTransferProgress(this, 100, static_cast<int64_t>(Chunk.size()), -1);
    if (QuitWithTheData()) {
        LineSent("QUIT");
        FQuitSent = true;
    }
}

} // namespace tarvo
