/*
 * Windows builds carry no POSIX modes, so this always answers false.
 */
#include "file_modes.h"

namespace marlo::test {

bool FilesHaveModes() {
    return false;
}

}  // namespace marlo::test
