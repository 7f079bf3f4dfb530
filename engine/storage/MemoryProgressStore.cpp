/*
 * Keeps integers in a map in memory; a key that was never set reads 0.
 */
#include "engine/storage/MemoryProgressStore.h"

namespace engine {

int MemoryProgressStore::GetInt(std::string_view key) const {
    const int* value = values_.Find(key);
    return value ? *value : 0;
}

void MemoryProgressStore::SetInt(std::string_view key, int value) {
    // Add needs an absent key: its emplace would leave an existing value unchanged.
    if (int* stored = values_.Find(key))
        *stored = value;
    else
        values_.Add(std::string(key), value);
}

}  // namespace engine
