#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// 32 layers by number; layer 0 is "Default". Names are the launch's layer table.
struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();  // back to the built-in names
    template <class... Names>
    static LayerMask GetMask(Names... names) {
        LayerMask m{0};
        ((m.value |= NameToLayer(names) >= 0 ? 1u << NameToLayer(names) : 0u), ...);
        return m;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
