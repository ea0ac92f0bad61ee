// BDAT (RFC 3030): the message as one chunk of known size, so no 354 is waited for and no dot
// is stuffed. With PIPELINING the chunk goes in the group of MAIL and RCPT.
#include "mail/core/errors.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"

#include <vector>

namespace tarvo {

std::string TmsSMTPClient::ChunkOf(TStream& Text) {
    Text.Seek(0, soBeginning);
    std::string chunk;
    chunk.reserve(static_cast<std::size_t>(Text.Size()) + 2);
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

void TmsSMTPClient::SendChunked(const std::string& Parameters, TStream& Text) {
    const std::string chunk = ChunkOf(Text);
    const std::vector<std::string> bdat = {"BDAT " + std::to_string(chunk.size()) + " LAST"};
    const std::vector<std::string>& recipients = FEnvelope.Recipients;
    const auto everyone = static_cast<int>(recipients.size());
    if (!Offers("PIPELINING")) {
        SendEnvelope(Parameters);
        if (FRejectedCount >= everyone)
            return;
        SendChunk(bdat, chunk);
        AwaitAcceptance();
        return;
    }
    Fire(OnSending);
    FRejectedCount = 0;
    std::vector<std::string> commands = {"MAIL FROM:<" + FEnvelope.Sender + ">" + Parameters};
    for (const std::string& address : recipients)
        commands.push_back("RCPT TO:<" + address + ">");
    // Sent before a refusal is known, the chunk reaches the recipients the server took even
    // where a refusal fails the send: so in one group only when no refusal can do that (an
    // OnAddressRejected handler may still say not to go on). It is small (ChunkedMessageLimit):
    // were the envelope refused, little was sent for nothing.
    const bool oneGroup = everyone == 1;
    if (!oneGroup) {
        SendLines(commands);
        const std::string failure = EnvelopeRefusal();
        if (!failure.empty())
            throw EmsServerError(failure);
        if (FRejectedCount >= everyone)
            return;
        SendChunk(bdat, chunk);
        AwaitAcceptance();
        return;
    }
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
