#include "app/startup_prefetch.h"

#include "files/layout_file.h"
#include "model/geometry.h"

namespace marlo {

std::vector<std::string> LayoutPicturePaths(const std::string& layoutPath) {
    std::vector<std::string> paths;
    if (layoutPath.empty())
        return paths;
    // Any scale does: only the names of the pictures are wanted.
    const LayoutOpenResult opened =
        OpenLayoutFile(layoutPath, ComputeScale(1150, 698), KeyboardSettings{});
    if (!opened.Ok)
        return paths;
    if (!opened.Settings.BackgroundImage.empty())
        paths.push_back(opened.Settings.BackgroundImage);
    for (const KeyInfo& key : opened.Table.Keys) {
        if (!key.Image.empty() && !key.AreaRect.IsEmpty())
            paths.push_back(key.Image);
    }
    return paths;
}

std::shared_ptr<PicturePrefetch> PrefetchLayoutPictures(const std::string& layoutPath) {
    std::vector<std::string> paths = LayoutPicturePaths(layoutPath);
    if (paths.empty())
        return nullptr;
    return std::make_shared<PicturePrefetch>(std::move(paths));
}

}  // namespace marlo
