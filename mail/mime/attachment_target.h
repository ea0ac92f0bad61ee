// Where a parse puts the decoded bytes of its attachments when the caller only stores them:
// handed over as they are decoded, so a large attachment is never held in memory whole.
#pragma once

namespace tarvo {

class TStream;
class TmsAttItem;

// Told of every attachment in the order the message lists them. Parts that may still become the
// body stay in memory until that is settled; an attachment given to a target keeps an empty
// stream of its own.
class TmsAttachmentTarget {
public:
    TmsAttachmentTarget() = default;
    TmsAttachmentTarget(const TmsAttachmentTarget&) = delete;
    TmsAttachmentTarget& operator=(const TmsAttachmentTarget&) = delete;
    virtual ~TmsAttachmentTarget() = default;

    // The stream that takes Item's decoded bytes, in order, by Write alone. Item has its name,
    // type and encoding; one item is open at a time.
    virtual TStream& Open(const TmsAttItem& Item) = 0;
    // Item's bytes are all there: it is the message's next attachment.
    virtual void Close(const TmsAttItem& Item) = 0;
    // Item will be no attachment (its data did not decode, or the parse ended inside it): what
    // was written of it goes. Must not throw.
    virtual void Discard(const TmsAttItem& Item) noexcept = 0;
};

} // namespace tarvo
