/*
 * Checks that the sound switch outlives a launch through a small key=value file, apart from the
 * game's progress. The fixture gives each test its own temporary file path and installs a store
 * that counts writes, so a setting leaking into progress shows up as a non-zero count. The first
 * test runs two runtimes in turn on one file; the second reads a damaged file directly, with no
 * runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/ProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SettingsFile.h"
#include "game/SettingsPanel.h"

namespace {

// Counts what the game writes to its progress.
struct CountingStore final : engine::ProgressStore {
    int writes = 0;
    int GetInt(std::string_view) const override { return 0; }
    void SetInt(std::string_view, int) override { ++writes; }
    std::vector<std::pair<std::string, int>> Values() const override { return {}; }
};

struct Settings : ::testing::Test {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("paw-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .string();
    CountingStore store;
    Settings() {
        // A file left by an earlier run under the same seed and test name would otherwise supply
        // old settings.
        std::filesystem::remove(path);
        engine::Prefs::SetStore(&store);
    }
    ~Settings() override {
        // Prefs holds a plain pointer to a member, so it is cleared before that member is
        // destroyed.
        engine::Prefs::SetStore(nullptr);
        std::filesystem::remove(path);
    }
    std::string FileText() const {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Settings, TheSwitchesAreRememberedInTheirOwnFileAndSilenceWithoutStoppingTheSound) {
    {
        // The inner block ends this runtime before the file is read and the next runtime is made.
        engine::Runtime rt;
        rt.Get<engine::SettingsFile>().Open(path);
        auto* panel = engine::GameObject::Create("Settings")->AddComponent<pet::SettingsPanel>();
        auto* source = engine::GameObject::Create("Tap")->AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip("tap_water.wav", 1);
        rt.Frame(0.02);
        EXPECT_TRUE(engine::AudioOutput::current().soundOn());
        panel->ToggleSound();
        EXPECT_FALSE(engine::AudioOutput::current().soundOn());
        EXPECT_TRUE(engine::AudioOutput::current().musicOn());
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << "silent, not stopped: its timing goes on";
        EXPECT_EQ(engine::AudioOutput::current().recording().Count(engine::AudioEventKind::Play, "tap_water.wav"), 1);
        // 1.1 s in steps of 0.02 is 55 frames, just past the clip's length of 1.
        rt.RunFor(1.1, 0.02);
        EXPECT_FALSE(source->isPlaying()) << "ends at the clip's length as it would aloud";
    }
    EXPECT_EQ(FileText(), "sound=0\n");
    EXPECT_EQ(store.writes, 0) << "the progress store keeps the game's keys only";

    engine::Runtime next;  // the next launch
    next.Get<engine::SettingsFile>().Open(path);
    engine::GameObject::Create("Settings")->AddComponent<pet::SettingsPanel>();
    next.Frame(0.02);
    EXPECT_FALSE(engine::AudioOutput::current().soundOn());
}

TEST_F(Settings, ABadLineIsSkippedWithAWarningAndTheRestIsKept) {
    std::ofstream(path) << "music=0\nvolume=loud\n\nsound=1\n";
    engine::LogCapture log;
    engine::SettingsFile file;
    file.Open(path);
    // Each default passed here is the opposite of the value in the file, so falling back to it
    // would fail the check.
    EXPECT_FALSE(file.GetBool("music", true));
    EXPECT_TRUE(file.GetBool("sound", false));
    EXPECT_TRUE(file.GetBool("volume", true)) << "the default for what could not be read";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Settings " + path + ": line 2 is not key=0 or key=1; skipped"));
    file.SetBool("music", true);
    // Saving writes only the keys that were read, so the bad line and the blank one are gone.
    EXPECT_EQ(FileText(), "music=1\nsound=1\n");
}

}  // namespace
