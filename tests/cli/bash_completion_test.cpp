// Runs the completion the build installs in bash, as the shell would call it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets a folder named by the process id, with a subfolder and four files of which only
// some carry layout extensions, so what the completion leaves out is visible.
class BashCompletion : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("marlo_completion_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tills");
        for (const char* name : {"till1.ckf", "till2.JSON", "notes.txt", "sheet.png"})
            std::ofstream(dir_ / name) << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The words offered for the command line `words`, the last one being typed.
    std::string Complete(const std::string& words) const {
        // The script exits 3 if sourcing left no completion for marlo. The shell splits the words
        // into COMP_WORDS, so '' becomes an empty word being completed. Replies are sorted
        // bytewise and each is followed by one space; no reply prints nothing.
        const fs::path script = dir_ / "run.sh";
        std::ofstream(script)
            << "source '" << MARLO_BASH_COMPLETION << "'\n"
            << "complete -p marlo >/dev/null || exit 3\n"
            << "COMP_WORDS=(" << words << ")\n"
            << "COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
            << "_marlo\n"
            << "(( ${#COMPREPLY[@]} )) || exit 0\n"
            << "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | tr '\\n' ' '\n";
        // Running from the fixture folder lets names complete against its files; --norc and
        // --noprofile keep the user's shell setup out.
        const std::string command =
            "cd '" + dir_.string() + "' && bash --norc --noprofile '" + script.string() + "' 2>&1";
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return "(no shell)";
        char buffer[1024];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        const int status = ::pclose(pipe);
        // A failed run comes back as text starting with its exit code, so the comparison shows
        // why.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "(exit " + std::to_string(WEXITSTATUS(status)) + ") " + out;
        return out;
    }

    fs::path dir_;
};

// Both till files are offered though one extension is in capitals, and the folder always is.
// sheet.png appears only where export wants its output, and --simulate-keyboard takes any file.
TEST_F(BashCompletion, OffersCommandsOptionsAndLayoutFiles) {
    struct Case {
        const char* words;
        const char* offered;
    };
    const Case cases[] = {
        {"marlo c", "check convert "},
        {"marlo show --", "--help --json "},
        {"marlo export till1.ckf --", "--bpp --client --copies --cut-lines --dpi --help --page "},
        {"marlo show ''", "till1.ckf till2.JSON tills "},
        {"marlo show ti", "till1.ckf till2.JSON tills "},
        // After export's first layout come more layouts or the sheet; an option's value does not
        // count as a file.
        {"marlo export --client 800x600 till1.ckf ''", "sheet.png till1.ckf till2.JSON tills "},
        {"marlo export till1.ckf out.png --bpp ''", "24 32 "},
        {"marlo write till1.ckf --simulate-keyboard n", "notes.txt "},
        {"marlo show till1.ckf ''", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Complete(c.words), c.offered) << c.words;
}

}  // namespace
