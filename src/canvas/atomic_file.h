#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace marlo {

// Writes the bytes to a temporary file beside path, flushes it to disk and renames it over path,
// so a failed write never leaves a half-written file or destroys the previous one. An existing
// file's permissions are kept. On failure returns false and says why in reason.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& reason);

}  // namespace marlo
