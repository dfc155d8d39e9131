#include <sys/mman.h>

#include "raster/page_memory.h"

namespace marlo {
namespace {

constexpr size_t kHugePage = 2u << 20;

size_t RoundUpToHugePage(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

// Anonymous memory, zero-filled by the kernel, aligned to a huge page inside a slightly larger
// mapping whose unused ends are returned at once.
uint8_t* MapPageMemory(size_t bytes) {
    const size_t length = RoundUpToHugePage(bytes);
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const size_t tail = start + length + kHugePage - (aligned + length);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    auto* memory = reinterpret_cast<uint8_t*>(aligned);
    // Only advice: where the kernel has no large pages the memory works in ordinary pages.
    ::madvise(memory, length, MADV_HUGEPAGE);
    return memory;
}

void UnmapPageMemory(uint8_t* memory, size_t bytes) {
    if (memory != nullptr)
        ::munmap(memory, RoundUpToHugePage(bytes));
}

}  // namespace marlo
