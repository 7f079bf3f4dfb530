#pragma once
#include <cstddef>

namespace engine::pool {

// Size-class slab allocation for objects the frame loop walks every frame (components,
// objects, sequence frames): objects of one class sit side by side, which keeps per-frame
// passes cache-friendly. Main thread only. Sanitizer builds use the global heap instead, so
// that use-after-free still shows.
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

}  // namespace engine::pool
