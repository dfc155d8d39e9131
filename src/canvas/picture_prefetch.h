#pragma once

#include <cairo.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace marlo {

// A picture decoded ahead of time, with the size and modification time its file had before it
// was read: a file changed since then is decoded again by whoever takes it.
struct PrefetchedPicture {
    cairo_surface_t* surface = nullptr;  // nullptr: the file is there but is not a picture
    int64_t fileSize = 0;
    timespec modified{};
};

// Decodes pictures on background threads while the program does other work, such as starting
// the toolkit, so that the first frame of a layout opened at start-up finds them ready.
//
//   auto prefetch = std::make_shared<PicturePrefetch>(paths);   // threads start
//   ...
//   renderer.Pictures().AdoptPrefetch(prefetch);                // taken at the first frame
class PicturePrefetch {
public:
    // threads = 0 leaves one core of the machine to the caller.
    explicit PicturePrefetch(std::vector<std::string> paths, unsigned threads = 0);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Waits until every picture has been read.
    void Wait();

    // Waits for the threads and hands over every picture that was read (the caller owns the
    // surfaces). Missing and unreadable files are left out. Later calls return nothing.
    std::unordered_map<std::string, PrefetchedPicture> Take();

private:
    std::vector<std::string> paths_;
    std::vector<PrefetchedPicture> pictures_;
    std::vector<char> found_;  // one byte a slot: threads write neighbouring slots
    std::vector<std::thread> workers_;
    bool taken_ = false;
};

}  // namespace marlo
