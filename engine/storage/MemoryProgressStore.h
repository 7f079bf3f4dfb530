#pragma once
#include "engine/storage/IntMap.h"
#include "engine/storage/ProgressStore.h"

namespace engine {

// A progress store that lives for one run of the process: tests, the headless runner, and the
// fallback when no file can be used.
class MemoryProgressStore final : public ProgressStore {
public:
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::vector<std::pair<std::string, int>> Values() const override { return values_.NonZero(); }

private:
    IntMap values_;
};

}  // namespace engine
