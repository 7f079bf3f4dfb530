#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Pool.h"

using namespace engine;

namespace {

// Sequence frames sit side by side even when objects of the same size are made between them,
// so a pass over the sequences walks memory in one stream.
TEST(Pool, ArenasKeepTheirAllocationsApartWithinASize) {
#if defined(ENGINE_NO_POOL)
    GTEST_SKIP() << "built with the global heap";
#else
    constexpr std::size_t kSize = 144;
    std::vector<char*> sequences, objects;
    for (int i = 0; i < 8; ++i) {
        sequences.push_back(static_cast<char*>(pool::Allocate(kSize, pool::Arena::Sequences)));
        objects.push_back(static_cast<char*>(pool::Allocate(kSize)));
    }
    for (size_t i = 1; i < sequences.size(); ++i) {
        EXPECT_EQ(sequences[i], sequences[i - 1] + kSize) << i;
        EXPECT_EQ(objects[i], objects[i - 1] + kSize) << i;
    }
    // A freed block is given again, and only in its own arena.
    pool::Free(sequences[3], kSize, pool::Arena::Sequences);
    char* object = static_cast<char*>(pool::Allocate(kSize));
    EXPECT_NE(object, sequences[3]);
    EXPECT_EQ(pool::Allocate(kSize, pool::Arena::Sequences), sequences[3]);
    pool::Free(object, kSize);
    for (char* p : sequences) pool::Free(p, kSize, pool::Arena::Sequences);
    for (char* p : objects) pool::Free(p, kSize);
#endif
}

}  // namespace
