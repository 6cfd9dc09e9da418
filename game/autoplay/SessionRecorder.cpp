#include "game/autoplay/SessionRecorder.h"

#include "game/data/PlayerPrefManager.h"
#include "runtime/core/Log.h"
#include "runtime/storage/PlayerPrefs.h"

namespace {

// Often enough that a session cut short keeps nearly all of itself, seldom enough to cost nothing.
constexpr long long kFlushFrames = 60;

}  // namespace

SessionRecorder::SessionRecorder(const std::vector<std::filesystem::path>& files,
                                 const SessionRecord& header) {
    std::ostringstream lines;
    header.WriteHeader(lines);
    _written = lines.str().size();
    for (const std::filesystem::path& file : files) {
        auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
        *out << lines.str();
        out->flush();
        if (!*out) {
            rt::Log::Error("Could not write the session record " + file.string());
            continue;
        }
        _files.push_back(std::move(out));
    }
}

void SessionRecorder::Event(long long frame, const rt::PlatformEvent& event) {
    if (!_files.empty()) SessionRecord::WriteEvent(_frame, frame, event);
}

void SessionRecorder::Finger(long long frame, const rt::Touch& touch) {
    if (!_files.empty()) SessionRecord::WriteFinger(_frame, frame, touch);
}

void SessionRecorder::Frame(long long frame, double clock) {
    if (_files.empty()) return;
    SessionRecord::WriteFrame(_frame, frame, clock);
    const std::string lines = _frame.str();
    _frame.str({});
    if (_written + lines.size() > SessionRecord::kLargestBytes) {
        rt::Log::Error("The session record reached " + std::to_string(SessionRecord::kLargestBytes >> 20) +
                       " MB, the most a replay may take; it ends at frame " + std::to_string(frame - 1));
        _files.clear();
        return;
    }
    _written += lines.size();
    for (auto& out : _files) {
        *out << lines;
        if (frame % kFlushFrames == 0) out->flush();
    }
}

std::map<std::string, std::optional<std::string>> SessionRecorder::SavedRecords() {
    std::map<std::string, std::optional<std::string>> saved;
    for (std::string_view key : {PlayerPrefManager::Key_UserData, PlayerPrefManager::Key_SettingData,
                                 PlayerPrefManager::Key_LevelData}) {
        std::optional<std::string> value;
        if (rt::PlayerPrefs::HasKey(key)) value = rt::PlayerPrefs::GetString(key);
        saved.emplace(std::string(key), std::move(value));
    }
    return saved;
}

void SessionRecorder::RestoreSavedRecords(const std::map<std::string, std::optional<std::string>>& saved) {
    for (const auto& [key, value] : saved) {
        if (value) {
            rt::PlayerPrefs::SetString(key, *value);
        } else {
            rt::PlayerPrefs::DeleteKey(key);
        }
    }
    rt::PlayerPrefs::Save();
}
