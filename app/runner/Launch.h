#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/ProgressStore.h"
#include "app/runner/Options.h"
#include "app/runner/Script.h"

namespace pet::runner {

class Checks;
class CheckedStore;

// Registers the launch's scenes in build order (the game's, or a test's own).
using SceneSetup = std::function<void(engine::Runtime&)>;

// Routes the game's progress reads and writes to `store` while alive; hands Prefs back to its
// own in-memory store before the store closes.
class PrefsRoute {
public:
    explicit PrefsRoute(engine::ProgressStore* store);
    ~PrefsRoute();
    PrefsRoute(const PrefsRoute&) = delete;
    PrefsRoute& operator=(const PrefsRoute&) = delete;
};

// False, with one line on `err`, when --store names something that is not a regular file (a
// folder, FIFO, device, socket or symbolic link, or such a thing where SQLite keeps its
// companions): nothing there is opened, moved or deleted.
bool CheckStorePath(const Options& options, std::ostream& err);

// Deletes the store file and the files SQLite keeps beside it (--fresh-store); false, with
// the reason on `err`, when that fails or any of them is not a regular file.
bool DeleteStoreFiles(const std::string& path, std::ostream& err);

// Why a launch refuses to play on the store it asked for (in use by another launch, or no file
// that can be used), for one line after "pawhouse: --store: ".
std::string StoreRefusal(const std::string& storePath, const engine::OpenedStore& opened);

// Exit status of a run whose progress could not all be saved (a store whose file went away or
// cannot be written); the run itself went as asked.
inline constexpr int kExitUnsaved = 6;

// The player's settings file beside the progress store at `storePath` (empty: the default
// store's), or settings kept in memory for a launch whose progress is in memory.
void OpenSettings(engine::Runtime& rt, const std::string& storePath, bool inMemory);

// What every launch of the game does, whichever program runs it: the ad network's fill
// setting and the "scene loaded: NAME" log line after every load.
void PrepareLaunch(engine::Runtime& rt, const Options& options);

// The build index --start-scene names (a scene name, else a build index), 0 when it is empty;
// -1 with one line on `err` when there is no such scene.
int FindStartScene(const engine::Runtime& rt, const Options& options, std::ostream& err);

// Loads the scene to start at. A start past the first scene loads the first scene before it,
// so that its surviving objects (the sound player, the ad manager) exist as they would after
// the boot screens; the first scene's other objects go with that load, before any of them starts.
void LoadStartScene(engine::Runtime& rt, int buildIndex);

// Whether the script starts the launch from values of its own (`store`, `setting`): such a
// script, a recording, keeps its progress in memory unless --store names a file.
bool HasLaunchValues(const Script& script);
// Writes the script's `store` and `setting` values into the launch's progress and settings;
// called once they are open and before the first scene loads, so its objects wake to them.
void ApplyLaunchValues(engine::Runtime& rt, const Script& script);

// What a program asks of a launch. Every program (the headless runner, the window, the web
// build, a test with frames of its own) fills one and calls Launch::Open.
struct LaunchRequest {
    Options options;              // --store, --fresh-store, --start-scene, --seed, --ads, --screen
    SceneSetup scenes;            // registers the scenes in build order
    // A script to play, checked against the scenes and the screen before the store is touched;
    // its `store` and `setting` lines start the launch (in memory unless --store names a file).
    const Script* script = nullptr;
    std::string scriptLabel;      // names the script in its error lines
    // The built-in demo: a first run whose progress stays in memory, leaving the player's
    // store alone (with a note on `err`).
    bool demo = false;
    // The consent form answers itself, as a run without a player needs; false leaves it on
    // screen until the player answers it.
    bool consentAnswersItself = true;
    Checks* checks = nullptr;     // when set, every write of progress and every frame is checked
    // Asked, with StoreRefusal's text, when the store is in use by another launch or cannot be
    // used: true plays on with the progress in memory, keeping nothing (the window asks its
    // player). Unset, or false, refuses the launch with that line.
    std::function<bool(const std::string& refusal)> playUnsaved;
};

// One launch of the game, set up the same way by every program; the programs differ only in
// where the frames come from and where the output goes. Open does, in this order:
//   1. the runtime (its seed), the screen's size, the ad network's mode, the scene-load log;
//   2. the scenes, and the start scene (--start-scene) found among them;
//   3. the script checked against them;
//   4. --store checked and (--fresh-store) deleted with its settings;
//   5. the progress store opened and locked for this launch (in memory for the demo and a
//      script with its own start; a store in use or unusable refuses the launch unless
//      playUnsaved says to play on in memory), routed to the game's progress, behind the checks
//      when there are any;
//   6. the settings file beside it opened, and the script's `store`/`setting` values written.
// Nothing touches the store before the script and the start scene are known to be sound.
// The program then attaches its frame source (a window, a script's executor, a browser's
// animation frames) and calls Start, which loads the start scene; from there it calls
// runtime().Frame(dt) (or has its window do so) once a frame.
class Launch {
public:
    // Null, with one line on `err` for each problem, when the launch is refused; the exit
    // status is then 2 (bad arguments or script).
    static std::unique_ptr<Launch> Open(const LaunchRequest& request, std::ostream& err);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    // The progress store the game reads and writes (behind the checks when there are any).
    engine::ProgressStore& store();
    // The consent form's answering, then the start scene (and the first scene before it).
    void Start();
    // True when the store could not be used and the launch plays on in memory (playUnsaved).
    bool unsaved() const { return unsaved_; }
    // Ends the launch: the game's objects go, Prefs is handed back, the store closes (its last
    // writes saved and synced). False when some of the launch's progress could not be saved
    // (the store's file went away or cannot be written); the exit status is then kExitUnsaved.
    // Destroying the launch closes it likewise; after Close only unsaved() may be asked.
    bool Close();

private:
    explicit Launch(const LaunchRequest& request);

    LaunchRequest request_;
    int startScene_ = 0;
    bool unsaved_ = false;
    // Declared before the runtime, so that they close after every object of the launch is gone.
    std::unique_ptr<engine::ProgressStore> store_;
    std::unique_ptr<CheckedStore> checked_;
    std::optional<PrefsRoute> route_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace pet::runner
