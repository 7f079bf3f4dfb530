#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Integers by exact key, looked up by string_view without building a std::string.
class IntMap {
public:
    // Null when the key is absent. The pointer lives until the next Add.
    const int* Find(std::string_view key) const {
        // Up to about this many short keys, comparing them one by one beats hashing the key
        // (measured with the game's dozen keys); most comparisons stop at the length.
        if (map_.size() <= 20) {
            for (auto& entry : map_)
                if (entry.first == key) return &entry.second;
            return nullptr;
        }
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    int* Find(std::string_view key) { return const_cast<int*>(std::as_const(*this).Find(key)); }
    // The key must be absent.
    void Add(std::string key, int value) { map_.emplace(std::move(key), value); }
    std::size_t size() const { return map_.size(); }
    // The keys that read other than 0, with their values, sorted by key.
    std::vector<std::pair<std::string, int>> NonZero() const {
        std::vector<std::pair<std::string, int>> out;
        for (auto& [key, value] : map_)
            if (value != 0) out.emplace_back(key, value);
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> map_;
};

}  // namespace engine
