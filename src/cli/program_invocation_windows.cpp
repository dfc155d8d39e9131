/*
 * On Windows, gives the arguments as UTF-8 taken from the wide command line, and the program path
 * from GetModuleFileNameW.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "cli/program_invocation.h"
#include "files/windows_text.h"

namespace marlo {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // Text mode would write every "\n" as "\r\n" (and "\r\n" as "\r\r\n").
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    // Entry 0 of the wide list is the program, so the loop starts at 1. If the split fails, argv's
    // bytes are used as they are.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(WideToUtf8(wide[i]));
    // CommandLineToArgvW's array is freed with LocalFree once every argument has been copied.
    LocalFree(wide);
    return arguments;
}

std::string RunningProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A result equal to the buffer size means the path was cut short. With 260 slots and a
        // 300-character path, the first try returns 260, the buffer grows to 520, and the second
        // try returns 300.
        if (length < path.size()) {
            path.resize(length);
            return WideToUtf8(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace marlo
