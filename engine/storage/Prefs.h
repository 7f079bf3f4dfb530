#pragma once
#include <string_view>

#include "engine/storage/ProgressStore.h"

namespace engine {

// The game's access to the progress store; game code reads and writes progress only here.
class Prefs {
public:
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);

    // Routes every later call to the store. Prefs does not own it: the caller keeps it alive
    // until it sets another one. Null routes back to the process-wide in-memory store.
    static void SetStore(ProgressStore* store);
    // The store in use; never null.
    static ProgressStore* store();
};

}  // namespace engine
