/*
 * Checks that Prefs passes reads and writes to the ProgressStore set last, and that
 * SetStore(nullptr) brings back the process store with its own values.
 */
#include <gtest/gtest.h>

#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Prefs outlives each test, so without this a later one could still be routed to a store that
    // lived on a test's stack.
    void TearDown() override { Prefs::SetStore(nullptr); }
};

TEST_F(PrefsTest, RoutesToTheStoreSetAndBackToTheProcessStore) {
    Prefs::SetStore(nullptr);
    ProgressStore* processStore = Prefs::store();
    ASSERT_NE(processStore, nullptr);
    Prefs::SetInt("PrefsTest.Shared", 3);

    MemoryProgressStore launch;
    launch.SetInt("PrefsTest.Shared", 9);
    Prefs::SetStore(&launch);
    EXPECT_EQ(Prefs::store(), &launch);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.Shared"), 9);
    Prefs::SetInt("PrefsTest.Launch", 5);
    EXPECT_EQ(launch.GetInt("PrefsTest.Launch"), 5);

    Prefs::SetStore(nullptr);
    EXPECT_EQ(Prefs::store(), processStore);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.Shared"), 3);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.Launch"), 0);
}

}  // namespace
}  // namespace engine
