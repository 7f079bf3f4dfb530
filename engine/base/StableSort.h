#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

// A stable sort into a buffer the caller keeps, for the lists a frame sorts every time:
// std::stable_sort takes a fresh temporary buffer from the heap at each call. Short lists are
// sorted by insertion; longer ones by a bottom-up merge through `buffer`.
template <class T, class Less>
void StableSort(std::vector<T>& items, std::vector<T>& buffer, Less less) {
    const size_t n = items.size();
    if (n < 2) return;
    if (n <= 16) {
        for (size_t i = 1; i < n; ++i) {
            T item = items[i];
            size_t j = i;
            for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    buffer.resize(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo), from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(mid), from->begin() + static_cast<std::ptrdiff_t>(hi),
                       to->begin() + static_cast<std::ptrdiff_t>(lo), less);
        }
        std::swap(from, to);
    }
    if (from != &items) items.swap(buffer);  // the sorted run ended in the buffer
}

}  // namespace engine
