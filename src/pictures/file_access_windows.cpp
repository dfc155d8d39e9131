/*
 * Windows versions of the picture file calls: paths are converted from UTF-8 to wide text, files
 * are opened in binary mode and kept from child processes, positioned reads go through ReadFile
 * with an OVERLAPPED offset, and stamps come from GetFileAttributesExW.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "files/windows_text.h"
#include "pictures/file_access.h"

namespace marlo {

int OpenPictureFile(const std::string& path) {
    return ::_wopen(Utf8ToWide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int64_t ReadFileAt(int fd, void* buffer, size_t count, uint64_t offset) {
    const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    // Windows reads at an offset through OVERLAPPED; the file's position moves, which no reader
    // of pictures relies on.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    // Each read asks for at most 0x40000000 bytes (1 GiB), so a larger count gives a short read
    // that the caller must repeat.
    const DWORD asked = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    if (::ReadFile(file, buffer, asked, &got, &at) == FALSE) {
        // Reading at or past the end reports ERROR_HANDLE_EOF, which becomes 0 as with pread; any
        // other failure becomes EIO.
        if (::GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        errno = EIO;
        return -1;
    }
    return static_cast<int64_t>(got);
}

bool ReadRegularFileStamp(const std::string& path, FileStamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) == FALSE)
        return false;
    // Directories and devices are refused; anything else with readable attributes counts as a
    // regular file.
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    stamp.size =
        static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    // 100-nanosecond steps since 1601; the stamp is compared only with other stamps.
    const uint64_t steps = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                           data.ftLastWriteTime.dwLowDateTime;
    stamp.modified.tv_sec = static_cast<time_t>(steps / 10000000u);
    stamp.modified.tv_nsec = static_cast<long>((steps % 10000000u) * 100u);
    return true;
}

}  // namespace marlo
