#pragma once
// Large buffers filled once (a year's records, an import's rows) on huge
// pages where the system allows it, or with their pages made in one call:
// each fresh 4 KB page costs a fault, and faults are what reading a large
// year mostly cost.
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

// Makes the pages inside [data, data + bytes) at once, ready to be written,
// instead of one fault each as they are first written (on a virtual machine a
// fault costs several microseconds: 3 MB of records took 8 ms in faults, 4 ms
// this way). Advice only: a system without it leaves the faults as they were.
inline void MakePagesAtOnce(const void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (begin + bytes) & ~(kPage - 1);
    if (end > from) ::madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace solbeck
