// The tap between the audio thread and a recording's encoder: every block
// arrives whole and in order, or is dropped and counted; never a partial or
// reordered block.
#include "sound/mix_tap.h"

#include <gmock/gmock.h>
#include <thread>

using namespace sound;
using ::testing::ElementsAre;

TEST(MixTap, BlocksArriveInOrderAndAFullQueueDropsAndCounts)
{
    MixTap tap(2, 8);
    const float a[] = {1, 2, 3, 4}, b[] = {5, 6}, c[] = {7, 8};
    tap.push(a, 2, 2, 0);
    tap.push(b, 1, 2, 2);
    tap.push(c, 1, 2, 3); // no room: dropped
    EXPECT_EQ(tap.dropped(), 1u);

    MixTap::Block block;
    ASSERT_TRUE(tap.pop(block, std::chrono::milliseconds(0)));
    EXPECT_EQ(block.firstFrame, 0u);
    EXPECT_EQ(block.channels, 2);
    EXPECT_THAT(block.samples, ElementsAre(1, 2, 3, 4));
    ASSERT_TRUE(tap.pop(block, std::chrono::milliseconds(0)));
    EXPECT_EQ(block.firstFrame, 2u);
    EXPECT_THAT(block.samples, ElementsAre(5, 6));
    EXPECT_FALSE(tap.pop(block, std::chrono::milliseconds(1)));

    // Room again once the consumer has taken its blocks.
    tap.push(c, 1, 2, 3);
    ASSERT_TRUE(tap.pop(block, std::chrono::milliseconds(0)));
    EXPECT_THAT(block.samples, ElementsAre(7, 8));
    EXPECT_EQ(tap.dropped(), 1u);
}

TEST(MixTap, ABufferLargerThanABlockIsDropped)
{
    MixTap tap(4, 4);
    const float big[6] = {};
    tap.push(big, 3, 2, 0);
    EXPECT_EQ(tap.dropped(), 1u);
    MixTap::Block block;
    EXPECT_FALSE(tap.pop(block, std::chrono::milliseconds(0)));
}

// A producer that never waits against a consumer on its own thread: what the
// consumer takes plus what was dropped is everything pushed, each block
// intact and in the order pushed.
TEST(MixTap, AProducerAndAConsumerOnTwoThreads)
{
    constexpr std::size_t kBlocks = 20000, kFrames = 16;
    MixTap tap(8, kFrames * 2);
    std::atomic<bool> pushedAll{false};
    std::thread producer([&] {
        std::vector<float> buffer(kFrames * 2);
        for (std::size_t n = 0; n < kBlocks; ++n) {
            std::fill(buffer.begin(), buffer.end(), float(n));
            tap.push(buffer.data(), kFrames, 2, n * kFrames);
        }
        pushedAll = true;
    });
    std::size_t received = 0;
    std::uint64_t last = 0;
    bool ordered = true, intact = true;
    MixTap::Block block;
    const auto take = [&](std::chrono::milliseconds timeout) {
        if (!tap.pop(block, timeout))
            return false;
        const std::uint64_t n = block.firstFrame / kFrames;
        ordered = ordered && (received == 0 || n > last);
        intact = intact && block.samples.size() == kFrames * 2
                 && std::all_of(block.samples.begin(), block.samples.end(), [&](float s) { return s == float(n); });
        last = n;
        ++received;
        return true;
    };
    while (!pushedAll)
        take(std::chrono::milliseconds(10));
    producer.join();
    while (take(std::chrono::milliseconds(0))) {
    }
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(intact);
    EXPECT_EQ(received + tap.dropped(), kBlocks);
    EXPECT_GT(received, 0u);
}
