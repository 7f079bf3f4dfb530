/*
 * Builds, starts and tears down one launch of the game. Open works on a half-filled Launch and
 * returns null at the first refusal, so whatever was already set up is undone by that object's
 * destructor. The helpers before it turn options into a scene index, a store path or an error
 * line, and they report through the caller's stream instead of throwing. Prefs is state shared by
 * the whole program: it points at the launch's store from the time the route is made until Close,
 * so the store must outlive both the route and the runtime's objects.
 */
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
#include "engine/storage/MemoryProgressStore.h"
#include "engine/base/Screen.h"
#include "app/runner/Session.h"

namespace pet::runner {

namespace {
class SceneLoadLog final : public engine::Subsystem {
public:
    // The name is read from the runtime's active scene, not from the index passed in, which goes
    // unused.
    void SceneLoaded(int) override {
        engine::Log::Info("scene loaded: " + engine::Runtime::current().activeScene().name);
    }
};
}  // namespace

// Prefs gets a bare pointer and the route keeps no copy of it, so whoever makes the route must
// keep the store alive until the route is destroyed.
PrefsRoute::PrefsRoute(engine::ProgressStore* store) { engine::Prefs::SetStore(store); }
PrefsRoute::~PrefsRoute() { engine::Prefs::SetStore(nullptr); }

bool CheckStorePath(const Options& options, std::ostream& err) {
    if (options.storePath.empty()) return true;
    std::string problem = engine::ProgressStorePathProblem(options.storePath);
    if (problem.empty()) return true;
    err << "pawhouse: --store: " << problem << '\n';
    return false;
}

// An empty path is replaced by the default one, so the message names a real file even when --store
// was not given.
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
    // With the error_code overload a file that does not exist is no error, so a player without
    // saved settings passes. By this point the store files are already gone, even if this step
    // fails.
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
    // Names are tried before numbers, so a scene whose name is "2" wins over build index 2.
    if (int named = rt.FindScene(wanted); named >= 0) return named;
    int index = -1;
    auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    // The whole text must be digits: "3" counts as a number, while "3x" stops early and a value
    // too large for int sets ec, so both are reported as names. "-1" does parse, and is refused by
    // the range test below.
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
    // Index 0 is already loaded by the line above, and loading it again would run the first
    // scene's load twice.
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
    // Lines are applied in script order, so when two of them write the same key the later one
    // stands.
    for (const Command& c : script.commands) {
        if (c.verb == Verb::Store) engine::Prefs::SetInt(c.Text(0), c.Int(1));
        else if (c.verb == Verb::Setting) rt.Get<engine::SettingsFile>().SetBool(c.Text(0), c.Int(1) != 0);
    }
}

Launch::Launch(const LaunchRequest& request) : request_(request) {}

Launch::~Launch() { Close(); }

engine::ProgressStore& Launch::store() {
    // The checked store wraps *store_ and takes its place for callers, while Close still closes
    // the inner one directly.
    if (checked_) return *checked_;
    return *store_;
}

bool Launch::Close() {
    // The game's objects go first, then Prefs is handed back, then the store closes.
    runtime_.reset();
    route_.reset();
    checked_.reset();
    bool saved = true;
    // A launch refused before its store was opened has none here and reports true. So does a
    // second call, which makes the destructor harmless after an explicit Close; only the first
    // call can report a failed save.
    if (store_) saved = store_->Close();
    store_.reset();
    return saved;
}

std::unique_ptr<Launch> Launch::Open(const LaunchRequest& request, std::ostream& err) {
    const Options& options = request.options;
    std::unique_ptr<Launch> launch(new Launch(request));
    engine::RuntimeSettings settings;
    settings.seed = options.seed;
    launch->runtime_ = std::make_unique<engine::Runtime>(settings);
    engine::Runtime& rt = *launch->runtime_;
    engine::Screen::SetSize(options.screenWidth, options.screenHeight);
    PrepareLaunch(rt, options);
    if (request.checks) rt.Get<CheckWatch>().checks = request.checks;
    if (request.scenes) request.scenes(rt);
    if (rt.sceneCount() == 0) {
        err << "pawhouse: there are no scenes to play\n";
        return nullptr;
    }
    launch->startScene_ = FindStartScene(rt, options, err);
    // Returning here destroys the launch, and with it the runtime, before any store file has been
    // touched.
    if (launch->startScene_ < 0) return nullptr;
    if (request.script && !CheckScript(options, err, rt, *request.script, request.scriptLabel)) return nullptr;

    // The path is checked before the deletion below, so --fresh-store never acts on a path this
    // test refuses.
    if (!CheckStorePath(options, err)) return nullptr;
    if (options.freshStore && !DeleteStoreFiles(options.storePath, err)) return nullptr;
    // A recording brings its starting progress along; replaying it leaves the player's alone.
    const bool ownStart = request.script && HasLaunchValues(*request.script) && options.storePath.empty();
    if (request.demo) {
        // The demo plays a first run; it must neither depend on nor overwrite a player's progress.
        err << "pawhouse: the demo keeps its progress in memory (--store FILE to use a file)\n";
        launch->store_ = std::make_unique<engine::MemoryProgressStore>();
    } else if (ownStart) {
        launch->store_ = std::make_unique<engine::MemoryProgressStore>();
    } else {
        engine::OpenedStore opened = engine::OpenStoreForLaunch(options.storePath);
        if (opened.outcome != engine::StoreOutcome::OnFile) {
            // Playing on would keep nothing and could look like success: only on the word of
            // whoever asked for the launch.
            const std::string refusal = StoreRefusal(options.storePath, opened);
            if (!request.playUnsaved || !request.playUnsaved(refusal)) {
                err << "pawhouse: --store: " << refusal << '\n';
                return nullptr;
            }
            // The flag is read again below to keep the settings in memory as well.
            launch->unsaved_ = true;
        }
        launch->store_ = std::move(opened.store);
    }
    if (request.checks) launch->checked_ = std::make_unique<CheckedStore>(*launch->store_, *request.checks);
    // This must follow the creation of checked_, because store() picks the wrapper only once it
    // exists; routed earlier, the game's writes would bypass the checks.
    launch->route_.emplace(&launch->store());
    // A launch playing unsaved keeps its settings in memory too: the file beside the store may
    // be another launch's.
    OpenSettings(rt, options.storePath, request.demo || ownStart || launch->unsaved_);
    if (request.script) ApplyLaunchValues(rt, *request.script);
    return launch;
}

void Launch::Start() {
    // Set before the load, so the scene's objects find the consent form's answering already
    // decided.
    runtime_->Get<engine::ConsentSdkService>().consent.settings().answersByItself = request_.consentAnswersItself;
    LoadStartScene(*runtime_, startScene_);
}

}  // namespace pet::runner
