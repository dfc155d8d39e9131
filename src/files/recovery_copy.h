#pragma once

// Recovery copies: while a window has unsaved changes it keeps its layout in a .ckf file of its
// own under $XDG_STATE_HOME/marlo-utility/ (default ~/.local/state/marlo-utility/). Each window's
// copy is "window-<pid>-<unique>.ckf" beside a lock file of the same name ending in ".lock", which
// the window holds locked (flock) for as long as it runs. A copy whose lock nobody holds was left
// by a window that did not exit cleanly; the next window to start claims it by taking that lock, so
// two windows never offer, overwrite or remove the same copy.

#include <optional>
#include <string>
#include <vector>

#include "files/file_io.h"
#include "files/layout_reader.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// The folder from the two variables' values (null when unset). XDG_STATE_HOME counts only when it
// is an absolute path; otherwise HOME/.local/state is used. Empty when neither gives a folder.
std::string RecoveryFolderFor(const char* xdgStateHome, const char* home);

// RecoveryFolderFor with this process's environment.
std::string RecoveryFolder();

// This window's own copy. The name and lock are taken at the first Write, so a window that never
// changes anything leaves no file behind.
class RecoveryCopy {
public:
    explicit RecoveryCopy(std::string folder);
    ~RecoveryCopy();  // releases the lock; files stay unless Remove/Close ran
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Writes the layout as a .ckf file through the atomic save, creating the folder if needed.
    FileWriteResult Write(const KeyTable& table, const KeyboardSettings& settings);

    // Deletes the copy but keeps the name and lock for later writes (after a save).
    void Remove();

    // Deletes the copy and the lock file and gives the lock up (a clean exit).
    void Close();

    // The copy's path once the first Write has chosen it, else empty.
    const std::string& Path() const { return copyPath_; }

private:
    bool TakeName(std::string& reason);

    std::string folder_;
    std::string copyPath_;
    std::string lockPath_;
    int lockFd_ = -1;
};

// A copy left by a window that is gone, claimed by this process: nobody else offers or removes it
// while this object lives.
class LeftRecoveryCopy {
public:
    LeftRecoveryCopy(LeftRecoveryCopy&& other) noexcept;
    LeftRecoveryCopy& operator=(LeftRecoveryCopy&& other) noexcept;
    ~LeftRecoveryCopy();  // gives the claim up; the files stay unless Discard ran

    const std::string& Path() const { return copyPath_; }

    // The layout it holds, read like a layout file.
    LayoutReadResult Read(const Scale& scale, const KeyboardSettings& currentSettings) const;

    // Deletes the copy and its lock file.
    void Discard();

private:
    friend std::optional<LeftRecoveryCopy> ClaimLeftRecoveryCopy(const std::string& folder);
    LeftRecoveryCopy(std::string copyPath, std::string lockPath, int lockFd);
    void Release();

    std::string copyPath_;
    std::string lockPath_;
    int lockFd_ = -1;
};

// Claims the most recently written copy in the folder whose window is gone; nothing when there is
// none. Lock files left without a copy by windows that are gone are removed on the way.
std::optional<LeftRecoveryCopy> ClaimLeftRecoveryCopy(const std::string& folder);

}  // namespace marlo
