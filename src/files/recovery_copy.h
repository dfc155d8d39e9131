#pragma once

// Recovery copies: while a window has unsaved changes it keeps its layout in a .ckf file of its
// own under $XDG_STATE_HOME/marlo-utility/ (default ~/.local/state/marlo-utility/). Each window's
// copy is "window-<pid>-<unique>.ckf" beside a lock file of the same name ending in ".lock", which
// the window holds locked for as long as it runs (file_lock.h). A copy whose lock nobody holds was
// left by a window that did not exit cleanly; the next window to start claims it by taking that
// lock, so two windows never offer, overwrite or remove the same copy.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_io.h"
#include "files/file_lock.h"
#include "files/layout_reader.h"
#include "files/user_folders.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// The folder from the two variables' values (null when unset). XDG_STATE_HOME counts only when it
// is an absolute path; otherwise HOME/.local/state is used. Empty when neither gives a folder.
std::string RecoveryFolderFor(const char* xdgStateHome, const char* home);

// The bytes of a recovery copy: the layout file, then, when the work belongs to a layout file,
// the lines "[Recovery]" and "SourceFile=" with that file's path (bytes outside printable ASCII
// and "%" written as %XX). A layout is read up to its last key and no further, so the copy still
// opens as the layout wherever a layout file opens.
std::string RecoveryCopyBytes(const KeyTable& table, const KeyboardSettings& settings,
                              const std::string& sourceFile);

// The source file a copy's bytes name; empty when they name none or the line is damaged.
std::string RecoveredSourceFile(std::string_view bytes);

// What a left copy holds.
struct RecoveredWork {
    LayoutReadResult layout;
    std::string sourceFile;     // the layout file the work was based on; empty: none or unknown
    std::time_t writtenAt = 0;  // when the copy was last brought in step with the work
};

// This window's own copy. The name and lock are taken at the first Write, so a window that never
// changes anything leaves no file behind.
class RecoveryCopy {
public:
    explicit RecoveryCopy(std::string folder);
    ~RecoveryCopy();  // releases the lock; files stay unless Remove/Close ran
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Writes RecoveryCopyBytes through the atomic save, creating the folder if needed.
    FileWriteResult Write(const KeyTable& table, const KeyboardSettings& settings,
                          const std::string& sourceFile = {});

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
    FileLock lock_;
};

// A copy left by a window that is gone, claimed by this process: nobody else offers or removes it
// while this object lives.
class LeftRecoveryCopy {
public:
    LeftRecoveryCopy(LeftRecoveryCopy&& other) noexcept = default;
    LeftRecoveryCopy& operator=(LeftRecoveryCopy&& other) noexcept = default;
    ~LeftRecoveryCopy() = default;  // gives the claim up; the files stay unless Discard ran

    const std::string& Path() const { return copyPath_; }

    // The layout it holds, read like a layout file, with the file it came from.
    RecoveredWork Read(const Scale& scale, const KeyboardSettings& currentSettings) const;

    // Deletes the copy and its lock file.
    void Discard();

private:
    friend std::optional<LeftRecoveryCopy> ClaimLeftRecoveryCopy(const std::string& folder);
    LeftRecoveryCopy(std::string copyPath, std::string lockPath, FileLock lock,
                     std::time_t writtenAt);

    std::string copyPath_;
    std::string lockPath_;
    FileLock lock_;
    std::time_t writtenAt_ = 0;
};

// Claims the most recently written copy in the folder whose window is gone; nothing when there is
// none. Lock files left without a copy by windows that are gone are removed on the way.
std::optional<LeftRecoveryCopy> ClaimLeftRecoveryCopy(const std::string& folder);

}  // namespace marlo
