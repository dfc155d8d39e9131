/*
 * Opens the layout file ahead of the window, at the scale of the window's first canvas and with
 * default keyboard settings. It collects the pictures that would be drawn and hands them, with the
 * layout's folder, to a PicturePrefetch.
 */
#include "app/startup_prefetch.h"

#include "files/layout_file.h"
#include "model/geometry.h"
#include "pictures/picture_location.h"
#include "render/canvas_drawing.h"

namespace marlo {

std::vector<PictureRequest> LayoutPictureRequests(const std::string& layoutPath) {
    if (layoutPath.empty())
        return {};
    const Scale scale = ComputeScale(1150, 698);
    const LayoutOpenResult opened = OpenLayoutFile(layoutPath, scale, KeyboardSettings{});
    // A file that cannot be opened gives no requests, so no prefetch is made.
    if (!opened.Ok)
        return {};
    return PicturesToDraw(opened.Table, opened.Settings, scale);
}

std::shared_ptr<PicturePrefetch> PrefetchLayoutPictures(const std::string& layoutPath) {
    const std::vector<PictureRequest> requests = LayoutPictureRequests(layoutPath);
    if (requests.empty())
        return nullptr;
    return std::make_shared<PicturePrefetch>(requests, LayoutFolderOf(layoutPath));
}

}  // namespace marlo
