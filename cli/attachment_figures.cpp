/*
 * Measures attachments as their bytes stream past. Write adds to a running size and hash, Keep
 * ends one attachment, Drop forgets it, and Figures pairs sizes with digests by position.
 */
#include "attachment_figures.h"

#include "platform/exceptions.h"

namespace tarvo::cli {

TAttachmentMeter::TAttachmentMeter(bool Hash) {
    if (Hash)
        FSha.emplace();
}

int64_t TAttachmentMeter::Write(const void* Buffer, int64_t Count) {
    if (FSha)
        FSha->Add(
            std::string_view(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count)));
    FSize += Count;
    return Count;
}

void TAttachmentMeter::SetSize(int64_t /*NewSize*/) {
    throw EWriteError("Stream write error");
}

void TAttachmentMeter::Keep() {
    if (FSha)
        FSha->Close();
    FFigures.push_back({FSize, {}});
    FSize = 0;
}

void TAttachmentMeter::Drop() noexcept {
    if (FSha)
        FSha->Discard();
    FSize = 0;
}

const std::vector<TAttachmentFigures>& TAttachmentMeter::Figures() {
    // Done once, as the digests are moved out and a second pass would store emptied strings. Call
    // it after the last Keep: later attachments would get no digest.
    if (FSha && !FHashed) {
        std::vector<std::string>& digests = FSha->Digests();
        for (std::size_t i = 0; i < FFigures.size() && i < digests.size(); ++i)
            FFigures[i].Sha256 = std::move(digests[i]);
        FHashed = true;
    }
    return FFigures;
}

} // namespace tarvo::cli
