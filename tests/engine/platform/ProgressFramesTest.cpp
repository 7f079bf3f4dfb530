/*
 * Checks when progress written through Prefs is committed and when it is synced. A component
 * writes in Awake and Update, and after each step the test asks the store how many writes are
 * still uncommitted and how many syncs it has done so far. Ordinary frames commit at their end
 * without a sync, while a scene load or a move to the background also syncs. Reopening the file at
 * the end shows that the data reached it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/platform/ProgressFrames.h"
#include "engine/storage/SqliteProgressStore.h"
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// Counts its loads when it wakes and its frames in Update; in LateUpdate it notes how many
// writes the store still holds uncommitted.
class ProgressWriter : public Component {
public:
    static inline std::size_t pendingAtLateUpdate = 0;
    static inline bool loadNext = false;
    void Awake() override { Prefs::SetInt("Loads", Prefs::GetInt("Loads") + 1); }
    void Update() override {
        Prefs::SetInt("Frames", Prefs::GetInt("Frames") + 1);
        // Reads back the Frames value set just above, so reads must see uncommitted writes: the
        // fourth frame stores 4 * 5 = 20.
        Prefs::SetInt("Cash", Prefs::GetInt("Frames") * 5);
        if (loadNext) SceneManager::LoadScene("S");
        loadNext = false;
    }
    void LateUpdate() override {
        pendingAtLateUpdate = static_cast<SqliteProgressStore*>(Prefs::store())->pendingWrites();
    }
};

TEST(ProgressFrames, TheFramesWritesAreCommittedTogetherAtItsEndAndSyncedAtLoadsAndBackground) {
    std::string folder = std::filesystem::temp_directory_path().string() + "/paw-frames-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::string path = folder + "/progress.db";
    {
        auto store = SqliteProgressStore::Open(path).store;
        ASSERT_TRUE(store);
        Prefs::SetStore(store.get());
        {
            Runtime rt;
            rt.Get<ProgressFrames>();
            rt.RegisterScene("S", [] { GameObject::Create("writer")->AddComponent<ProgressWriter>(); });

            rt.LoadSceneNow("S");
            EXPECT_EQ(store->pendingWrites(), 0u) << "a scene load commits what its objects wrote";
            EXPECT_EQ(store->WaitForPersist(), 1u) << "and syncs it";

            rt.Frame(0.02);
            // The two are Frames and Cash, set in this frame's Update.
            EXPECT_EQ(ProgressWriter::pendingAtLateUpdate, 2u) << "writes wait for the frame's end";
            EXPECT_EQ(store->pendingWrites(), 0u);
            EXPECT_EQ(store->WaitForPersist(), 1u) << "an ordinary frame does not sync";

            ProgressWriter::loadNext = true;
            rt.Frame(0.02);
            EXPECT_EQ(store->pendingWrites(), 0u) << "the new scene's writes belong to the frame that loaded it";
            EXPECT_EQ(store->WaitForPersist(), 2u);

            Application::EnterBackground();
            rt.Frame(0.02);
            EXPECT_EQ(store->WaitForPersist(), 3u);
            Application::EnterForeground();
            rt.Frame(0.02);
            EXPECT_EQ(store->WaitForPersist(), 3u) << "coming back syncs nothing";
        }
        // The store dies at the end of this block, so Prefs must let go of its raw pointer first.
        Prefs::SetStore(nullptr);
    }
    auto reopened = SqliteProgressStore::Open(path).store;
    ASSERT_TRUE(reopened);
    // Awake ran once for each of the two loads; four frames ran in all, the one that loaded the
    // scene included.
    EXPECT_EQ(reopened->GetInt("Loads"), 2);
    EXPECT_EQ(reopened->GetInt("Frames"), 4);
    EXPECT_EQ(reopened->GetInt("Cash"), 20);
    reopened.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
