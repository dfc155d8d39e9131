/*
 * Resolves a layout's stored picture path against the layout's folder. The stored place is tried
 * first, then a file of the same last name beside the layout. Each missing place is recorded, so
 * its later appearance can change the answer.
 */
#include "pictures/picture_location.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace marlo {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    // Avoids a doubled slash; an empty folder leaves the name alone.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

}  // namespace

PictureLocation LocatePicture(const std::string& stored, const std::string& layoutFolder) {
    if (stored.empty() || layoutFolder.empty())
        return {stored, false, {}};
    // A path from the root, or on Windows from a drive ("C:\pics"), is read where it points.
    const bool absolute = stored.front() == '/' || std::filesystem::path(stored).is_absolute();
    const std::string own = absolute ? stored : InFolder(layoutFolder, stored);
    if (Exists(own))
        return {own, false, {}};
    PictureLocation location{own, false, {own}};
    // Both separators count, so a Windows path like C:\pics\coffee.png still yields coffee.png to
    // try beside the layout.
    const size_t separator = stored.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? stored : stored.substr(separator + 1);
    if (!name.empty() && name != "." && name != "..") {
        const std::string beside = InFolder(layoutFolder, name);
        // For a stored bare name this is the place already tried, so it is neither tried nor
        // listed twice.
        if (beside != own) {
            if (Exists(beside)) {
                location.path = beside;
                location.besideLayout = true;
            } else {
                location.absent.push_back(beside);
            }
        }
    }
    return location;
}

std::string LayoutFolderOf(const std::string& layoutPath) {
    if (layoutPath.empty())
        return {};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(layoutPath, error);
    if (error)
        absolute = layoutPath;
    return absolute.lexically_normal().parent_path().string();
}

}  // namespace marlo
