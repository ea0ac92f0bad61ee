// What is shown of the attachments of a parse whose bytes are not kept: each one's size and,
// when asked for, its SHA-256, taken as the parser decodes it.
#pragma once

#include "mail/mime/attachment_target.h"
#include "platform/streams.h"
#include "sha256.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::cli {

// Size and SHA-256 of one attachment's bytes, taken as they were written.
struct TAttachmentFigures {
    int64_t Size = 0;
    std::string Sha256; // lower-case hexadecimal; empty unless asked for
};

// The bytes of one attachment after another, written to it and let go: counted, and hashed
// on a thread of its own when asked. Only written to, always at its end.
class TAttachmentMeter : public TStream {
public:
    explicit TAttachmentMeter(bool Hash);

    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Read(void* /*Buffer*/, int64_t /*Count*/) override { return 0; }
    int64_t Seek(int64_t /*Offset*/, TSeekOrigin /*Origin*/) override { return FSize; }
    void SetSize(int64_t /*NewSize*/) override;

    // The bytes written since the last Keep or Drop are an attachment: its figures are next.
    void Keep();
    // The bytes written since the last Keep or Drop are no attachment.
    void Drop() noexcept;
    // How many were kept so far.
    std::size_t Kept() const { return FFigures.size(); }
    // Of each kept attachment, in order; waits for the hashing, and raises what ended it.
    const std::vector<TAttachmentFigures>& Figures();

private:
    int64_t FSize = 0;
    std::vector<TAttachmentFigures> FFigures;
    std::optional<TBackgroundSha256> FSha;
    bool FHashed = false; // the digests are in FFigures
};

// A parse's attachments measured and let go: the figures are all that is kept of them.
class TMeasuredAttachments : public TmsAttachmentTarget {
public:
    explicit TMeasuredAttachments(bool Hash) : FMeter(Hash) {}

    TStream& Open(const TmsAttItem& /*Item*/) override { return FMeter; }
    void Close(const TmsAttItem& /*Item*/) override { FMeter.Keep(); }
    void Discard(const TmsAttItem& /*Item*/) noexcept override { FMeter.Drop(); }

    const std::vector<TAttachmentFigures>& Figures() { return FMeter.Figures(); }

private:
    TAttachmentMeter FMeter;
};

} // namespace tarvo::cli
