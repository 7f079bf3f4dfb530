/*
 * Forwards static reads and writes to one current store, or to an in-memory store while none is
 * set.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/MemoryProgressStore.h"

namespace engine {

namespace {
ProgressStore* current = nullptr;

// Built on first use, and then the same store for the whole process.
ProgressStore& ProcessStore() {
    static MemoryProgressStore store;
    return store;
}
}  // namespace

int Prefs::GetInt(std::string_view key) { return store()->GetInt(key); }

void Prefs::SetInt(std::string_view key, int value) { store()->SetInt(key, value); }

// Only the pointer changes: values are not copied between stores.
void Prefs::SetStore(ProgressStore* store) { current = store; }

ProgressStore* Prefs::store() { return current ? current : &ProcessStore(); }

}  // namespace engine
