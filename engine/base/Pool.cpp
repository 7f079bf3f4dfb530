/*
 * Hands out memory blocks from free lists kept per arena and size class, or straight from the
 * global heap when ENGINE_NO_POOL is defined. A pooled request first reuses a freed block of its
 * class, then cuts one from the class's current chunk, and takes a new chunk only when that has no
 * room left. Chunks are released together, when the pools are destroyed.
 */
#include "engine/base/Pool.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace engine::pool {

#if defined(ENGINE_NO_POOL)

void* Allocate(std::size_t size, Arena) { return ::operator new(size); }
void Free(void* p, std::size_t, Arena) noexcept { ::operator delete(p); }

#else

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 2048;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kArenas = 2;

// The link is stored in the freed block itself; even the smallest block, 16 bytes, has room for
// it.
struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[kArenas][kMaxPooled / kGranule + 1];
    std::vector<void*> chunks;
    ~Pools() {
        for (void* c : chunks) std::free(c);
    }
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}
}  // namespace

void* Allocate(std::size_t size, Arena arena) {
    if (size == 0) size = 1;
    if (size > kMaxPooled) return ::operator new(size);
    // Rounds up to a multiple of 16: a request for 20 bytes becomes 32 and uses class 2.
    std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    Pools& pools = ThePools();
    SizeClass& sc = pools.classes[static_cast<std::size_t>(arena)][rounded / kGranule];
    if (sc.free) {
        FreeNode* n = sc.free;
        sc.free = n->next;
        return n;
    }
    if (sc.cursor + rounded > sc.end) {
        std::size_t bytes = kChunkBytes < rounded * 8 ? rounded * 8 : kChunkBytes;
        char* chunk = static_cast<char*>(std::aligned_alloc(kGranule, bytes));
        if (!chunk) throw std::bad_alloc();
        pools.chunks.push_back(chunk);
        sc.cursor = chunk;
        sc.end = chunk + bytes;
    }
    void* p = sc.cursor;
    sc.cursor += rounded;
    return p;
}

// The size must round to the same class as at allocation, or the block joins a list that hands it
// out at the wrong length.
void Free(void* p, std::size_t size, Arena arena) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& sc = ThePools().classes[static_cast<std::size_t>(arena)][rounded / kGranule];
    auto* n = static_cast<FreeNode*>(p);
    n->next = sc.free;
    sc.free = n;
}

#endif

}  // namespace engine::pool
