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
    for (const std::filesystem::path& file : files) {
        auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
        header.WriteHeader(*out);
        out->flush();
        if (!*out) {
            rt::Log::Error("Could not write the session record " + file.string());
            continue;
        }
        _files.push_back(std::move(out));
    }
}

void SessionRecorder::Event(long long frame, const rt::PlatformEvent& event) {
    for (auto& out : _files) SessionRecord::WriteEvent(*out, frame, event);
}

void SessionRecorder::Finger(long long frame, const rt::Touch& touch) {
    for (auto& out : _files) SessionRecord::WriteFinger(*out, frame, touch);
}

void SessionRecorder::Frame(long long frame, double clock) {
    for (auto& out : _files) {
        SessionRecord::WriteFrame(*out, frame, clock);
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
