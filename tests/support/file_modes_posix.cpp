/*
 * POSIX builds do carry file modes, so this always answers true.
 */
#include "file_modes.h"

namespace marlo::test {

bool FilesHaveModes() {
    return true;
}

}  // namespace marlo::test
