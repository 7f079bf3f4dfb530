#include "app/runner/Launch.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "app/runner/Checks.h"
#include "app/runner/Script.h"
#include "engine/base/Log.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/Prefs.h"
#include "engine/platform/ProgressFrames.h"
#include "engine/storage/SettingsFile.h"

namespace pet::runner {

namespace {
class SceneLoadLog final : public engine::Subsystem {
public:
    void SceneLoaded(int) override {
        engine::Log::Info("scene loaded: " + engine::Runtime::current().activeScene().name);
    }
};
}  // namespace

PrefsRoute::PrefsRoute(engine::ProgressStore* store) { engine::Prefs::SetStore(store); }
PrefsRoute::~PrefsRoute() { engine::Prefs::SetStore(nullptr); }

bool CheckStorePath(const Options& options, std::ostream& err) {
    if (options.storePath.empty()) return true;
    std::string problem = engine::ProgressStorePathProblem(options.storePath);
    if (problem.empty()) return true;
    err << "pawhouse: --store: " << problem << '\n';
    return false;
}

std::string StoreRefusal(const std::string& storePath, const engine::OpenedStore& opened) {
    const std::string path = storePath.empty() ? engine::DefaultProgressStorePath() : storePath;
    if (opened.outcome == engine::StoreOutcome::InUse)
        return "\"" + path + "\" is in use by another launch; nothing was played or saved";
    return "\"" + path + "\" cannot be used (" + opened.problem + "); nothing was played or saved";
}

bool DeleteStoreFiles(const std::string& path, std::ostream& err) {
    std::string error;
    if (!engine::DeleteProgressStoreFiles(path, &error)) {
        err << "pawhouse: --fresh-store: " << error << '\n';
        return false;
    }
    // A fresh start forgets the player's settings beside the store too.
    std::error_code ec;
    std::filesystem::remove(engine::SettingsFile::PathBeside(path), ec);
    if (ec) {
        err << "pawhouse: --fresh-store: cannot delete " << engine::SettingsFile::PathBeside(path) << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}

void OpenSettings(engine::Runtime& rt, const std::string& storePath, bool inMemory) {
    const std::string path = storePath.empty() ? engine::DefaultProgressStorePath() : storePath;
    rt.Get<engine::SettingsFile>().Open(inMemory ? std::string() : engine::SettingsFile::PathBeside(path));
}

int FindStartScene(const engine::Runtime& rt, const Options& options, std::ostream& err) {
    const std::string& wanted = options.startScene;
    if (wanted.empty()) return 0;
    if (int named = rt.FindScene(wanted); named >= 0) return named;
    int index = -1;
    auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    const bool number = ec == std::errc() && end == wanted.data() + wanted.size();
    if (number && index >= 0 && index < rt.sceneCount()) return index;
    std::string scenes;
    for (int i = 0; i < rt.sceneCount(); ++i) scenes += (i ? ", " : "") + std::to_string(i) + " " + rt.SceneName(i);
    err << "pawhouse: --start-scene: there is no scene " << (number ? "with build index " : "named ") << "'"
        << Printable(wanted) << "' (scenes: " << scenes << ")\n";
    return -1;
}

void LoadStartScene(engine::Runtime& rt, int buildIndex) {
    rt.LoadSceneNow(0);
    if (buildIndex != 0) rt.LoadSceneNow(buildIndex);
}

void PrepareLaunch(engine::Runtime& rt, const Options& options) {
    rt.Get<engine::AdsService>().network.settings().fill = options.ads;
    rt.Get<SceneLoadLog>();
    rt.Get<engine::ProgressFrames>();
}

bool HasLaunchValues(const Script& script) {
    return std::any_of(script.commands.begin(), script.commands.end(),
                       [](const Command& c) { return c.verb == Verb::Store || c.verb == Verb::Setting; });
}

void ApplyLaunchValues(engine::Runtime& rt, const Script& script) {
    // The script's own writes, not the game's: the checks do not judge them.
    CheckedStore::Trusted trusted;
    for (const Command& c : script.commands) {
        if (c.verb == Verb::Store) engine::Prefs::SetInt(c.Text(0), c.Int(1));
        else if (c.verb == Verb::Setting) rt.Get<engine::SettingsFile>().SetBool(c.Text(0), c.Int(1) != 0);
    }
}

}  // namespace pet::runner
