/*
 * Sends each message to standard error, to a log file and to the live captures, all from Write.
 * The three outputs share one static LogState, created on first use, and work independently: echo
 * can be off while the file and captures still receive messages. Captures register their own
 * address on construction and remove it on destruction.
 */
#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace rt {
namespace {

struct LogState {
    std::ofstream file;
    bool echo = true;
    std::vector<Log::Capture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.echo) std::cerr << Prefix(level) << message << '\n';
    // std::endl flushes each line, so the file is up to date even if the process dies right after.
    if (state.file.is_open()) state.file << Prefix(level) << message << std::endl;
    for (Capture* capture : state.captures) capture->_entries.push_back({level, std::string(message)});
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    // An open stream refuses a second open, so the old file has to be closed first.
    state.file.close();
    state.file.open(path, std::ios::out | std::ios::app);
    // With no file open, this error reaches standard error and the captures but not a file.
    if (!state.file.is_open()) Error("cannot open log file " + path.string());
}

void Log::CloseFile() { State().file.close(); }

void Log::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }

Log::Capture::Capture() { State().captures.push_back(this); }

Log::Capture::~Capture() {
    auto& captures = State().captures;
    // Removed by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
    // Matches part of a message, case-sensitively; an empty text matches any entry of that level.
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool Log::Capture::ContainsExactly(LogLevel level, std::string_view message) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.level == level && e.message == message; });
}

size_t Log::Capture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace rt
