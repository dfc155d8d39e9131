#pragma once

#include <string>
#include <vector>

namespace marlo {

// Where the picture a layout names is read from. A layout travels with its pictures (copied to
// another machine, mailed as a folder), while the paths it stores point where they were made,
// often on another machine ("C:\pics\coffee.png"). So:
// - a relative path is taken from the layout file's folder, not the working folder;
// - a path that does not exist there stands for the file of the same name in the layout file's
//   folder, when there is one; a Windows path counts by its last component.
// The stored path itself is never changed. Without a layout folder (a layout not yet saved) the
// path is taken as it is.
struct PictureLocation {
    std::string path;  // the file to read; the stored path's own place when nothing is found
    bool besideLayout = false;  // found by its name in the layout's folder instead
    // The places looked at in vain: should one of them appear, the answer may change.
    std::vector<std::string> absent;
};
PictureLocation LocatePicture(const std::string& stored, const std::string& layoutFolder);

// The folder a layout file lies in, as an absolute path; empty for an empty name.
std::string LayoutFolderOf(const std::string& layoutPath);

}  // namespace marlo
