#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/StableSort.h"

namespace {

// Against std::stable_sort on keys with many ties, by insertion (short lists) and by merging
// (longer ones, odd lengths included); the buffer is reused from one call to the next.
TEST(StableSort, SortsLikeTheStandardStableSortAtEveryLength) {
    using Item = std::pair<int, int>;  // key, original position
    auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
    std::mt19937 random(7);
    std::vector<Item> buffer;
    for (size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 33u, 100u, 1000u, 1025u}) {
        std::vector<Item> items;
        for (size_t i = 0; i < n; ++i) items.push_back({static_cast<int>(random() % 8), static_cast<int>(i)});
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        engine::StableSort(items, buffer, byKey);
        EXPECT_EQ(items, expected) << n;
    }
}

}  // namespace
