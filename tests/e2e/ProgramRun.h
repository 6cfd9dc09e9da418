#pragma once
// Runs a real program of the game in a shell and keeps what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e {

struct ProgramRun {
    int exitCode;
    std::string output;
};

// `environment` goes before the program on the shell's line ("A=1 B=2"); standard error is folded into
// the output.
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                             const std::string& environment = "") {
    std::string command = environment + " " + program + " " + arguments + " 2>&1";
    ProgramRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game's own program, as built.
inline ProgramRun RunGame(const std::string& arguments, const std::string& environment = "") {
    return RunProgram(SB_APP_PATH, arguments, environment);
}

// A fresh, empty folder under the temporary directory, named for the test and the process.
inline std::filesystem::path TempFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sweet-bounce-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace e2e
