#pragma once
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// The real program, run from the tests as a player's shell would run it.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// Runs the real program with its standard error folded into the output.
inline ProgramRun RunProgram(const std::string& arguments) {
    std::string command = std::string(SB_APP_PATH) + " " + arguments + " 2>&1";
    ProgramRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::filesystem::path TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sweet-bounce-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}
