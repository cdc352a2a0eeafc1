/*
 * Fills a SoundCache past its byte budget and checks which names survive. Each sound of 50 frames
 * costs 100 bytes, so the budgets of 300 and 200 hold exactly three and two. What is dropped
 * depends on the order of insert, find and reserve calls, so the order of the lines matters.
 */
#include "tonvex/SoundCache.h"

#include <gtest/gtest.h>

using namespace tonvex;

namespace {
// A sound of `frames` mono frames: 2 bytes each.
std::shared_ptr<const PcmData> sound(std::size_t frames)
{
    auto p = std::make_shared<PcmData>();
    p->rate = 44100;
    p->channels = 1;
    p->samples.assign(frames, 0);
    return p;
}
} // namespace

TEST(TonvexSoundCache, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed)
{
    SoundCache cache(300);
    cache.insert("a", sound(50));
    cache.insert("b", sound(50));
    cache.insert("c", sound(50));
    ASSERT_TRUE(cache.find("a")); // now b is the least recently used
    // The total would be 400 bytes, so b goes. Being exactly at the budget is allowed.
    cache.insert("d", sound(50));
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_TRUE(cache.contains("c"));
    EXPECT_TRUE(cache.contains("d"));
    EXPECT_EQ(cache.bytes(), 300u);
}

TEST(TonvexSoundCache, ReservedSoundsStayUntilCancelled)
{
    SoundCache cache(200);
    cache.insert("menu", sound(50));
    ASSERT_TRUE(cache.reserve("menu"));
    // Only a sound that is already in the cache can be reserved.
    EXPECT_FALSE(cache.reserve("never loaded"));
    cache.insert("x", sound(50));
    cache.insert("y", sound(50)); // over budget: x goes, the older reserved sound stays
    EXPECT_TRUE(cache.contains("menu"));
    EXPECT_FALSE(cache.contains("x"));
    cache.cancel("menu");
    EXPECT_FALSE(cache.reserved("menu"));
    // Once cancelled, menu is again the oldest entry and the first to go.
    cache.insert("z", sound(50));
    EXPECT_FALSE(cache.contains("menu"));
    EXPECT_LE(cache.bytes(), 200u);
}

TEST(TonvexSoundCache, ASoundLargerThanTheBudgetIsNotKeptButStaysUsable)
{
    SoundCache cache(100);
    auto big = sound(1000);
    // 2000 bytes can never fit into 100. The caller's shared pointer keeps the samples alive
    // without the cache.
    cache.insert("big", big);
    EXPECT_FALSE(cache.contains("big"));
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(big->frames(), 1000u);
}
