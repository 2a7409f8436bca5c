/*
 * Equal seeds must repeat a sequence, across instances, after reseeding and through the shared
 * instance, while drawn values must stay in range and spread evenly. Seeds are fixed, so each run
 * draws the same values and the statistical bounds cannot fail by chance.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using engine::Random;

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.next(), b.next());
    }
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random random(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(random.next());
    random.seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(random.next(), first[i]);
}

TEST(Random, DifferentSeedsDiffer) {
    Random a(1);
    Random b(2);
    int equal = 0;
    // A chance match is tolerated: one equal pair in 32 draws still passes, two fail.
    for (int i = 0; i < 32; ++i) equal += a.next() == b.next() ? 1 : 0;
    EXPECT_LT(equal, 2);
}

// The sequence is part of the replay format: a change to the generator would silently change
// every recorded run, so the first values of the default seed are pinned.
TEST(Random, DefaultSeedSequenceIsPinned) {
    Random random;
    const std::array<int, 4> expected = {779008344, 342539495, 1269002235, 1501708772};
    for (int value : expected) EXPECT_EQ(random.next(), value);
}

TEST(Random, ValuesStayInRange) {
    Random random(99);
    for (int i = 0; i < 10000; ++i) {
        const int value = random.next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, Random::kMax);
        const float f = random.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(Random, NextBelowIsUniformAndGuardsNonPositive) {
    Random random(5);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.nextBelow(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++counts[value];
    }
    for (int count : counts) {
        // Each of the 6 buckets should get about 10000 of the 60000 draws; up to 1000 either way
        // is accepted.
        EXPECT_NEAR(count, kDraws / 6, kDraws / 60);
    }
    EXPECT_EQ(random.nextBelow(0), 0);
    EXPECT_EQ(random.nextBelow(-3), 0);
}

TEST(Random, UsesTheHighBitsToo) {
    Random random(11);
    bool sawHigh = false;
    // 1 << 30 is 1073741824, so a generator that left bit 30 clear could not get past it.
    for (int i = 0; i < 100 && !sawHigh; ++i) sawHigh = random.next() > (1 << 30);
    EXPECT_TRUE(sawHigh);
}

TEST(Random, SharedIsOneInstance) {
    EXPECT_EQ(&Random::shared(), &Random::shared());
    // The shared instance keeps its state between tests, so it is seeded before each draw and not
    // assumed fresh.
    Random::shared().seed(3);
    const int first = Random::shared().next();
    Random::shared().seed(3);
    EXPECT_EQ(Random::shared().next(), first);
}
