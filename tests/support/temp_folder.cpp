/*
 * Makes a private, randomly named folder under the system's temporary folder for one test. On
 * destruction it removes the folder with all its contents, after first giving back owner rights
 * that tests may have taken away. Also offers a sorted listing of entries and whole-file byte
 * reads and writes.
 */
#include "temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace marlo::test {

TempFolder::TempFolder() {
    // A new folder of a name nobody else has, open to its owner only.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device seed;
    std::mt19937_64 random(seed());
    // Up to 100 random names. create_directory returns false without an error when a name exists,
    // so the loop tries again, while a real error ends it and leaves path_ empty.
    for (int attempt = 0; attempt < 100 && !error; ++attempt) {
        char name[40];
        // The mask keeps 48 bits, printed as exactly 12 hexadecimal digits.
        std::snprintf(name, sizeof name, "marlo-test-%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        const std::filesystem::path candidate = base / name;
        if (std::filesystem::create_directory(candidate, error)) {
            // Uses replace rather than add, so only the owner has rights (0700), whatever the
            // umask gave.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    // A constructor that failed leaves path_ empty, so nothing is removed.
    if (path_.empty())
        return;
    // Tests take rights away to make saves fail; give them back so everything can go.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // Folders without read or execute rights can be neither walked nor emptied, so each one found
    // gets owner rights back. The walk stops at the first error.
    std::filesystem::recursive_directory_iterator entry(path_, ignored);
    for (; !ignored && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(ignored)) {
        if (entry->is_directory(ignored))
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    // Clears any error left from the walk before reusing the code for removal.
    ignored.clear();
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Listing() const {
    std::vector<std::string> names;
    std::error_code unreadable;
    // If the folder cannot be read, the iterator starts at its end and the listing is empty.
    for (const auto& entry : std::filesystem::directory_iterator(path_, unreadable))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string listing;
    // Each name is followed by one space, the last included, e.g. "a.txt b.txt ".
    for (const std::string& name : names)
        listing += name + " ";
    return listing;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // A failure to open or write goes unreported.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened yields an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace marlo::test
