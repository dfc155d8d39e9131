#pragma once

#include <cstddef>
#include <cstdint>

namespace marlo {

// Zero-filled memory straight from the system for large images, which the system may back with
// large pages (2 MB on Linux, where the program asks for them; ordinary pages on Windows). Null
// when the system refuses; give it back with the same size.
uint8_t* MapPageMemory(size_t bytes);
void UnmapPageMemory(uint8_t* memory, size_t bytes);

}  // namespace marlo
