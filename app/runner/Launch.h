#pragma once
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/ProgressStore.h"
#include "app/runner/Options.h"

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

// Deletes the store file and the files SQLite keeps beside it (--fresh-store); false, with
// the reason on `err`, when that fails or the path is a folder.
bool DeleteStoreFiles(const std::string& path, std::ostream& err);

// The player's settings file beside the progress store at `storePath` (empty: the default
// store's), or settings kept in memory for a launch whose progress is in memory.
void OpenSettings(engine::Runtime& rt, const std::string& storePath, bool inMemory);

// What every launch of the game does, whichever program runs it: the ad network's fill
// setting and the "scene loaded: NAME" log line after every load.
void PrepareLaunch(engine::Runtime& rt, const Options& options);

}  // namespace pet::runner
