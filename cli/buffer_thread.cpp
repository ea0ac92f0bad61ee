/*
 * Bytes and end marks gather in FFilling, which only the calling side touches, so no lock is taken
 * until a hand-over. Hand queues it in FFull and takes a replacement from FFree; Consume passes
 * each queued buffer through Give and returns it emptied. FMutex guards both queues, FNoMore and
 * FError, and FChanged wakes whichever side waits. Finish must be the last call: it reports a
 * consumer error that came after the last hand-over, which the destructor alone would drop.
 */
#include "buffer_thread.h"

#include <algorithm>

namespace tarvo::cli {

// At least two buffers, so that one can fill while another is with the thread. FFilling is one of
// them: the default of 4 puts 3 into FFree.
TBufferThread::TBufferThread(TConsumer Consumer, std::size_t BufferSize, std::size_t Buffers)
    : FConsumer(std::move(Consumer)), FBufferSize(std::max<std::size_t>(BufferSize, 1)),
      FFree(std::max<std::size_t>(Buffers, 2) - 1) {
    // Room for the marks up front, so that Discard never allocates; one more for the discard
    // that may follow the last close.
    FFilling.Marks.reserve(MaxMarks + 1);
    for (TBuffer& buffer : FFree)
        buffer.Marks.reserve(MaxMarks + 1);
}

TBufferThread::~TBufferThread() {
    Join();
}

void TBufferThread::Add(std::string_view Bytes) {
    // 600 KiB added to an empty buffer of 256 KiB cause two hand-overs and leave 88 KiB in the
    // third.
    while (!Bytes.empty()) {
        std::string& filling = FFilling.Bytes;
        if (filling.capacity() < FBufferSize)
            filling.reserve(FBufferSize);
        const std::size_t take = std::min(FBufferSize - filling.size(), Bytes.size());
        filling.append(Bytes.substr(0, take));
        Bytes.remove_prefix(take);
        if (filling.size() == FBufferSize)
            Hand();
    }
}

void TBufferThread::Close() {
    FFilling.Marks.push_back({FFilling.Bytes.size(), enClose});
    if (FFilling.Marks.size() >= MaxMarks)
        Hand();
}

void TBufferThread::Discard() noexcept {
    std::vector<TMark>& marks = FFilling.Marks;
    // The bytes of the item that are still here go; a mark tells the consumer to forget those
    // it had, unless the item's start is here too (the last mark is that of another discard).
    FFilling.Bytes.resize(marks.empty() ? 0 : marks.back().Offset);
    if (marks.empty() || marks.back().End != enDiscard)
        marks.push_back({FFilling.Bytes.size(), enDiscard});
}

void TBufferThread::Finish() {
    if (!FFilling.Bytes.empty() || !FFilling.Marks.empty())
        Hand();
    Join();
    // After the join no other thread can write FError, so it is read without the lock.
    if (FError)
        std::rethrow_exception(FError);
}

void TBufferThread::Hand() {
    std::unique_lock lock(FMutex);
    if (FError)
        std::rethrow_exception(FError);
    if (!FThread.joinable())
        FThread = std::thread(&TBufferThread::Consume, this, false);
    FFull.push_back(std::move(FFilling));
    FChanged.notify_all();
    // Without FError in the condition, a consumer that failed while no buffer was free would leave
    // this side waiting forever.
    FChanged.wait(lock, [this] { return !FFree.empty() || FError; });
    if (FError) {
        FFilling = TBuffer();
        FFilling.Marks.reserve(MaxMarks + 1);
        std::rethrow_exception(FError);
    }
    FFilling = std::move(FFree.back());
    FFree.pop_back();
}

void TBufferThread::Give(const TBuffer& Buffer) const {
    const std::string_view bytes = Buffer.Bytes;
    std::size_t from = 0;
    for (const TMark& mark : Buffer.Marks) {
        // With 8 bytes and closes at 3 and 5, the consumer gets 3 and then 2 bytes with enClose,
        // and the last 3 with enMore.
        FConsumer(bytes.substr(from, mark.Offset - from), mark.End);
        from = mark.Offset;
    }
    if (from < bytes.size())
        FConsumer(bytes.substr(from), enMore);
}

void TBufferThread::Start() {
    const std::lock_guard lock(FMutex);
    if (!FThread.joinable())
        FThread = std::thread(&TBufferThread::Consume, this, true);
}

void TBufferThread::Consume(bool Prepare) {
    try {
        if (Prepare)
            FConsumer(std::string_view(), enMore);
        for (;;) {
            TBuffer buffer;
            {
                std::unique_lock lock(FMutex);
                FChanged.wait(lock, [this] { return !FFull.empty() || FNoMore; });
                // The queue decides, not FNoMore, so buffers queued before Join are still
                // consumed.
                if (FFull.empty())
                    return;
                buffer = std::move(FFull.front());
                FFull.pop_front();
            }
            Give(buffer);
            buffer.Bytes.clear();
            buffer.Marks.clear();
            {
                const std::lock_guard lock(FMutex);
                FFree.push_back(std::move(buffer));
            }
            FChanged.notify_all();
        }
    } catch (...) {
        {
            // An exception that left the thread's function would end the program, so it is kept
            // for the other side to raise.
            const std::lock_guard lock(FMutex);
            FError = std::current_exception();
        }
        FChanged.notify_all();
    }
}

void TBufferThread::Join() noexcept {
    if (!FThread.joinable())
        return;
    {
        const std::lock_guard lock(FMutex);
        FNoMore = true;
    }
    FChanged.notify_all();
    FThread.join();
}

} // namespace tarvo::cli
