#include <windows.h>

#include "raster/page_memory.h"

namespace marlo {

// Committed memory is zero-filled by the system; large pages would need a privilege users do not
// have, so ordinary ones serve.
uint8_t* MapPageMemory(size_t bytes) {
    return static_cast<uint8_t*>(
        VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

void UnmapPageMemory(uint8_t* memory, size_t /*bytes*/) {
    if (memory != nullptr)
        VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace marlo
