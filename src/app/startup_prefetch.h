#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas/picture_prefetch.h"

namespace marlo {

// The pictures a layout file shows: its background and the pictures of its placed keys. Empty
// when the file cannot be read; the window's own Open reports that.
std::vector<std::string> LayoutPicturePaths(const std::string& layoutPath);

// Starts decoding the pictures of the layout named on the command line while the toolkit starts,
// so the first frame does not wait for them. nullptr when there is nothing to decode.
std::shared_ptr<PicturePrefetch> PrefetchLayoutPictures(const std::string& layoutPath);

}  // namespace marlo
