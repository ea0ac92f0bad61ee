// Bytes handed to a thread through a few reused buffers: the consumer gets every byte, in
// order, item by item, whatever the buffers' size; an error on either side ends the other.
#include "buffer_thread.h"
#include "sha256.h"
#include "support/message_shapes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvo::cli;
using tarvo::test::BinaryBytes;

namespace {

// What the consumer saw, written back as the items it was given.
struct TSeen {
    std::vector<std::string> Items;
    std::string Current;

    void Take(std::string_view Bytes, TBufferThread::TEnd End) {
        if (End == TBufferThread::enDiscard) {
            EXPECT_TRUE(Bytes.empty());
            Current.clear();
            return;
        }
        Current += Bytes;
        if (End == TBufferThread::enClose)
            Items.push_back(std::exchange(Current, {}));
    }
};

// Items of every size around the buffers' edges, each added in pieces of Piece bytes.
void AddItem(TBufferThread& Thread, const std::string& Bytes, std::size_t Piece) {
    for (std::size_t i = 0; i < Bytes.size(); i += Piece)
        Thread.Add(std::string_view(Bytes).substr(i, Piece));
}

} // namespace

// Started early, the thread first gives the consumer no bytes (to make itself ready there),
// then the items as ever; a consumer that fails while making ready ends the filling side.
TEST(CliBufferThread, StartedEarlyItMakesTheConsumerReadyFirst) {
    std::vector<std::pair<std::string, TBufferThread::TEnd>> calls;
    {
        TBufferThread thread(
            [&calls](std::string_view B, TBufferThread::TEnd E) { calls.emplace_back(B, E); }, 4,
            2);
        thread.Start();
        thread.Add("abcdef");
        thread.Close();
        thread.Finish();
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), std::make_pair(std::string(), TBufferThread::enMore));
    std::string bytes;
    for (const auto& [piece, end] : calls)
        bytes += piece;
    EXPECT_EQ(bytes, "abcdef");
    EXPECT_EQ(calls.back().second, TBufferThread::enClose);

    TBufferThread failing(
        [](std::string_view, TBufferThread::TEnd) { throw std::runtime_error("not ready"); }, 4, 2);
    failing.Start();
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i)
                failing.Add("abcdefgh");
            failing.Finish();
        },
        std::runtime_error);
}

TEST(CliBufferThread, EveryItemArrivesWholeAndInOrder) {
    struct TCase {
        std::size_t BufferSize, Buffers, Piece;
    };
    for (const TCase& c : {TCase{1, 2, 1}, TCase{7, 2, 3}, TCase{7, 3, 50}, TCase{64, 4, 64},
                           TCase{4096, 4, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.BufferSize << "x" << c.Buffers << " by " << c.Piece);
        TSeen seen;
        std::vector<std::string> expected;
        {
            TBufferThread thread(
                [&seen](std::string_view B, TBufferThread::TEnd E) { seen.Take(B, E); },
                c.BufferSize, c.Buffers);
            unsigned seed = 1;
            for (std::size_t size :
                 {std::size_t{0}, c.BufferSize - 1, c.BufferSize, c.BufferSize + 1,
                  3 * c.BufferSize, std::size_t{0}, 50 * c.BufferSize}) {
                // Before each item, one that is discarded halfway.
                AddItem(thread, BinaryBytes(size / 2 + 1, 99), c.Piece);
                thread.Discard();
                expected.push_back(BinaryBytes(size, ++seed));
                AddItem(thread, expected.back(), c.Piece);
                thread.Close();
            }
            thread.Finish();
        }
        EXPECT_EQ(seen.Items, expected);
        EXPECT_TRUE(seen.Current.empty());
    }
}

// Far more items than one buffer marks, most of them empty, discards between.
TEST(CliBufferThread, ThousandsOfTinyItemsArriveInOrder) {
    TSeen seen;
    std::vector<std::string> expected;
    TBufferThread thread([&seen](std::string_view B, TBufferThread::TEnd E) { seen.Take(B, E); },
                         64, 2);
    for (int i = 0; i < 5000; ++i) {
        if (i % 7 == 0) {
            thread.Add("gone");
            thread.Discard();
            thread.Discard();
        }
        expected.push_back(i % 3 == 0 ? std::to_string(i) : std::string());
        thread.Add(expected.back());
        thread.Close();
    }
    thread.Finish();
    EXPECT_EQ(seen.Items, expected);
}

// The filling side ends early (the parse failed): what it handed over is still given to the
// consumer before the thread is joined, and nothing after.
TEST(CliBufferThread, ADestroyedThreadFinishesWhatItWasHanded) {
    TSeen seen;
    const std::string bytes = BinaryBytes(1000);
    {
        TBufferThread thread(
            [&seen](std::string_view B, TBufferThread::TEnd E) { seen.Take(B, E); }, 10, 3);
        thread.Add(bytes);
        thread.Close();
        thread.Add("half an item that never ends"); // two buffers full, eight bytes not
    }
    EXPECT_EQ(seen.Items, std::vector<std::string>{bytes});
    EXPECT_EQ(seen.Current, "half an item that ne");
}

// The consumer fails: the filling side hears of it at its next hand-over instead of waiting
// for a buffer that never comes back, and Finish says it again.
TEST(CliBufferThread, AnErrorOfTheConsumerEndsTheFillingSide) {
    int given = 0;
    TBufferThread thread(
        [&given](std::string_view, TBufferThread::TEnd) {
            if (++given == 3)
                throw std::runtime_error("consumer failed");
        },
        16, 2);
    const std::string bytes = BinaryBytes(16 * 1000);
    EXPECT_THROW(AddItem(thread, bytes, 16), std::runtime_error);
    EXPECT_EQ(given, 3);
    thread.Discard(); // no raise, no wait
    thread.Close();
    EXPECT_THROW(thread.Finish(), std::runtime_error);
}

TEST(CliBackgroundSha256, DigestsAreThoseOfEachItemHashedWhole) {
    const std::vector<std::string> items = {"abc", "", BinaryBytes(100000, 2), "",
                                            BinaryBytes(333, 3)};
    TBackgroundSha256 sha(4096, 2);
    for (const std::string& item : items) {
        sha.Add(BinaryBytes(5000, 4)); // not of the item: forgotten
        sha.Discard();
        for (std::size_t i = 0; i < item.size(); i += 1000)
            sha.Add(std::string_view(item).substr(i, 1000));
        sha.Close();
    }
    const std::vector<std::string>& digests = sha.Digests();
    ASSERT_EQ(digests.size(), items.size());
    EXPECT_EQ(digests[0], "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(digests[i], Sha256Hex(items[i])) << i;
}
