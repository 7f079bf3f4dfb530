#pragma once
#include <cstddef>

namespace engine::pool {

// Size-class slab allocation for objects the frame loop walks every frame (components,
// objects, sequence frames): objects of one size sit side by side, which keeps per-frame
// passes cache-friendly. Main thread only. Sanitizer builds use the global heap instead, so
// that use-after-free still shows.
//
// Each arena has slabs of its own, so that sequence frames do not interleave with objects of
// the same size (walking 10,000 frames between game objects cost half as much again).
enum class Arena : unsigned char { Objects, Sequences };

void* Allocate(std::size_t size, Arena arena = Arena::Objects);
// `size` and `arena` as given to Allocate.
void Free(void* p, std::size_t size, Arena arena = Arena::Objects) noexcept;

}  // namespace engine::pool
