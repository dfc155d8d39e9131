/*
 * Gives the arguments and the program path on POSIX systems, taking argv as it is and reading the
 * path from /proc/self/exe.
 */
#include "cli/program_invocation.h"

#include <unistd.h>

#include <climits>

namespace marlo {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // With argc 0 the range is empty, rather than starting past argv's end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string RunningProgramPath() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    // readlink adds no terminator. A result that fills the whole buffer may have been cut short,
    // so it is treated as unknown.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof self)
        return std::string();
    return std::string(self, static_cast<size_t>(length));
}

}  // namespace marlo
