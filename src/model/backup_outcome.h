#pragma once

#include <string>

namespace marlo {

// What became of a copy of the keyboard's configuration taken before a write: saved to Path, or
// not needed because the newest copy at Path already holds the same, or failed with Reason.
struct BackupOutcome {
    bool Ok = false;
    bool Saved = false;
    std::string Path;
    std::string Reason;
};

}  // namespace marlo
