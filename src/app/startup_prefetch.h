#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pictures/picture_prefetch.h"
#include "pictures/picture_request.h"

namespace marlo {

// The pictures a layout file shows and their sizes on the window's canvas as it first opens
// (1150 x 698 pixels): its background and the pictures of its placed keys. Empty when the file
// cannot be read; the window's own Open reports that.
std::vector<PictureRequest> LayoutPictureRequests(const std::string& layoutPath);

// Starts decoding and scaling the pictures of the layout named on the command line while the
// toolkit starts, so the first frame does not wait for them. nullptr when there is nothing to do.
// Where the window opens at another size the first frame decodes them itself, as without this.
std::shared_ptr<PicturePrefetch> PrefetchLayoutPictures(const std::string& layoutPath);

}  // namespace marlo
