#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/ProgressStore.h"
#include "app/runner/Options.h"
#include "app/runner/Script.h"

namespace pet::runner {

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

// The launch's store, closed last of the launch; `saved` turns false when some of its writes
// could not be saved.
struct LaunchStore {
    explicit LaunchStore(bool& saved) : saved_(saved) {}
    ~LaunchStore() {
        if (store && !store->Close()) saved_ = false;
    }
    LaunchStore(const LaunchStore&) = delete;
    LaunchStore& operator=(const LaunchStore&) = delete;
    std::unique_ptr<engine::ProgressStore> store;

private:
    bool& saved_;
};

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

}  // namespace pet::runner
