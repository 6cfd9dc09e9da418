#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/autoplay/SessionRecord.h"

// Writes a session as it is played, line by line, to one or more files (the data directory's
// "last-session.replay" and the file --record names), so that even a session that never ends well
// leaves what happened up to its last frame. A session stops being recorded, whole frames only, before
// its file would pass SessionRecord::kLargestBytes, so every record it writes can be replayed.
class SessionRecorder {
public:
    static constexpr const char* kLastSession = "last-session.replay";

    // Opens every file and writes the header; a file that cannot be written is logged and left out.
    SessionRecorder(const std::vector<std::filesystem::path>& files, const SessionRecord& header);

    void Event(long long frame, const rt::PlatformEvent& event);
    void Finger(long long frame, const rt::Touch& touch);
    void Frame(long long frame, double clock);

    // The game's three saved records as the store holds them now; absent keys have none.
    static std::map<std::string, std::optional<std::string>> SavedRecords();
    // Puts the saved records back into the store, as they were when a session was recorded.
    static void RestoreSavedRecords(const std::map<std::string, std::optional<std::string>>& saved);

private:
    std::vector<std::unique_ptr<std::ofstream>> _files;
    // The lines of the frame under way, written with its frame line.
    std::ostringstream _frame;
    size_t _written = 0;
};
