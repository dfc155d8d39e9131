#pragma once

#include <filesystem>
#include <string>

#include "model/geometry.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo::test {

// A table whose one key stands at x, so that two backups of different x differ.
inline KeyTable OneKey(int x) {
    const Scale unit = ComputeScale(1150, 698);
    KeyTable table;
    ResetKeyTable(table, unit);
    SetKeyRect(table[0], unit, x, 5, 10, 10);
    return table;
}

// The backup's file name without its folder.
inline std::string Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace marlo::test
