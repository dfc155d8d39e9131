#pragma once

#include <cairo.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "pictures/picture_request.h"

namespace marlo {

// A picture prepared ahead of time: its copies at the sizes asked for, and the size and
// modification time its file had before it was read. A file changed since then is decoded again
// by whoever takes it.
struct PrefetchedPicture {
    struct Copy {
        int32_t width = 0;
        int32_t height = 0;
        cairo_surface_t* surface = nullptr;
    };
    bool loadable = false;  // false: the file is there but is not a picture
    std::vector<Copy> copies;
    std::string file;  // where it was read from
    int64_t fileSize = 0;
    timespec modified{};
};

// Decodes pictures on background threads while the program does other work, such as starting
// the toolkit, and scales each to the sizes the first frame is expected to ask for, so that frame
// finds them ready. The decoded originals are not kept.
//
//   auto prefetch = std::make_shared<PicturePrefetch>(requests);   // threads start
//   ...
//   renderer.Pictures().AdoptPrefetch(prefetch);                    // taken at the first frame
class PicturePrefetch {
public:
    // Paths are as the layout stores them, looked up from layoutFolder as the cache does
    // (picture_location.h); threads = 0: DefaultThreads.
    explicit PicturePrefetch(const std::vector<PictureRequest>& requests,
                             const std::string& layoutFolder = {}, unsigned threads = 0);

    // One thread per core but one, left to the caller, and at least one; no more than there are
    // pictures. hardwareThreads is what std::thread::hardware_concurrency says (0: unknown).
    static unsigned DefaultThreads(unsigned hardwareThreads, size_t pictures);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Waits until every picture has been read.
    void Wait();

    // Waits for the threads and hands over every picture whose file was found, by the file it
    // was read from (the caller owns the copies). Missing files are left out. Later calls return
    // nothing.
    std::unordered_map<std::string, PrefetchedPicture> Take();

private:
    struct Job {
        std::string path;  // as stored; the file read is picture.file
        std::vector<std::pair<int32_t, int32_t>> sizes;
        PrefetchedPicture picture;
        bool found = false;
    };

    std::vector<Job> jobs_;
    std::vector<std::thread> workers_;
    bool taken_ = false;
};

}  // namespace marlo
