// Bytes handed to a consumer on a thread of its own while they still come, so the consumer's
// work overlaps the work that produces them instead of adding to it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvo::cli {

// The bytes of one item after another are copied into one of a few reused buffers, where it is
// also marked where each item ends; a full buffer goes to the thread, which gives the consumer
// the bytes in order, item by item. When all buffers are in use, the filling side waits for the
// thread: the memory held stays about Buffers × BufferSize whatever the items. The thread
// starts with the first buffer handed over; Finish hands over the last and joins it. When the
// consumer raises, the thread ends, and Add and Finish raise that.
class TBufferThread {
public:
    enum TEnd : unsigned char {
        enMore,    // more of the item follows
        enClose,   // the item is whole
        enDiscard, // the item is no item: what was given of it goes (Bytes is empty)
    };
    using TConsumer = std::function<void(std::string_view Bytes, TEnd End)>;

    static constexpr std::size_t DefaultBufferSize = 256 * 1024;
    static constexpr std::size_t DefaultBuffers = 4;

    explicit TBufferThread(TConsumer Consumer, std::size_t BufferSize = DefaultBufferSize,
                           std::size_t Buffers = DefaultBuffers);
    // Joins the thread once it has given the consumer what was handed over; what was not
    // handed over goes.
    ~TBufferThread();
    TBufferThread(const TBufferThread&) = delete;
    TBufferThread& operator=(const TBufferThread&) = delete;

    // More bytes of the current item.
    void Add(std::string_view Bytes);
    // The current item is whole.
    void Close();
    // The current item is no item.
    void Discard() noexcept;
    // Waits until the consumer has had everything. Nothing may come after it.
    void Finish();
    // Starts the thread now instead of at the first hand-over, and gives the consumer no bytes
    // (enMore) first, so that it makes itself ready there while the bytes are still to come.
    void Start();

private:
    // Where an item ends in a buffer.
    struct TMark {
        std::size_t Offset;
        TEnd End;
    };
    struct TBuffer {
        std::string Bytes;
        std::vector<TMark> Marks;
    };
    // The marks a buffer holds before it is handed over: thousands of empty items must not
    // cost a hand-over each.
    static constexpr std::size_t MaxMarks = 1024;

    // Queues the filling buffer and takes a free one, waiting while there is none. Raises what
    // ended the thread, if something did.
    void Hand();
    // The thread's work: the queued buffers given to the consumer in order until nothing more
    // will come; with Prepare, no bytes first.
    void Consume(bool Prepare);
    void Give(const TBuffer& Buffer) const;
    // Lets the thread finish what is queued, then waits for it.
    void Join() noexcept;

    const TConsumer FConsumer;
    const std::size_t FBufferSize;
    TBuffer FFilling;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TBuffer> FFull;  // in order, for the thread
    std::vector<TBuffer> FFree; // emptied, for the filling side
    bool FNoMore = false;       // nothing more will be queued
    std::exception_ptr FError;  // what ended the thread
    std::thread FThread;
};

} // namespace tarvo::cli
