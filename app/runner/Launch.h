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

// False, with one line on `err`, when --store names something that is not a regular file (a
// folder, FIFO, device, socket or symbolic link, or such a thing where SQLite keeps its
// companions): nothing there is opened, moved or deleted.
bool CheckStorePath(const Options& options, std::ostream& err);

// Deletes the store file and the files SQLite keeps beside it (--fresh-store); false, with
// the reason on `err`, when that fails or any of them is not a regular file.
bool DeleteStoreFiles(const std::string& path, std::ostream& err);

// What every launch of the game does, whichever program runs it: the ad network's fill
// setting and the "scene loaded: NAME" log line after every load.
void PrepareLaunch(engine::Runtime& rt, const Options& options);

}  // namespace pet::runner
