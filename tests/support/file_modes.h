#pragma once

namespace marlo::test {

// Whether files and folders carry POSIX modes that the program sets (0700 and the like). Windows
// has access lists instead, inherited from the user's profile folders.
bool FilesHaveModes();

}  // namespace marlo::test
