#pragma once
// Large buffers filled once (a year's records, an import's rows) on huge
// pages where the system allows it: each fresh 4 KB page costs a fault, and
// faults are what reading a large year mostly cost.
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace solbeck {

// Advice only: the whole 2 MB pages inside [data, data + bytes).
inline void AdviseHugePages(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (begin + bytes) & ~(kHuge - 1);
    if (end > from) ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

}  // namespace solbeck
