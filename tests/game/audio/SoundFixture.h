#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameSession.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioServer.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/audio/null/NullAudioDevice.h"
#include "runtime/platform/audio/sdl/MixerSession.h"
#include "runtime/resources/Resources.h"
#include "runtime/storage/PlayerPrefs.h"

// A launch of the game's sound on the null device and the manual clock, with its saved records in a
// store of its own. Relaunch() ends the engine and the store and starts both again, as a new run does.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() { rt::AudioServer::SetOutput(rt::AudioOutput::Null); }
    ~SoundFixture() override { rt::AudioServer::SetOutput(rt::AudioOutput::Automatic); }

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        Launch();
    }

    void TearDown() override {
        engine.reset();
        rt::PlayerPrefs::Close();
        // The mixers read their stored level again, and roots a test changed go back.
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        std::filesystem::remove_all(directory);
    }

    void Relaunch() {
        engine.reset();
        rt::PlayerPrefs::Close();
        Launch();
    }

    void Frame(double seconds = 1.0 / 60) {
        engine->manualClock()->Advance(seconds);
        engine->Step();
    }
    // Frames of 1/60 s until at least `seconds` passed.
    void Frames(double seconds) {
        for (double passed = 0; passed < seconds; passed += 1.0 / 60) Frame();
    }

    rt::NullAudioDevice& device() {
        return static_cast<rt::NullAudioDevice&>(engine->GetSubsystem<rt::AudioServer>().device());
    }
    // The device's channels that hold the sound, paused or not.
    std::vector<rt::NullAudioDevice::Channel> Heard(const std::string& path) {
        std::vector<rt::NullAudioDevice::Channel> heard;
        for (int i = 0; i < rt::MixerSession::kChannels; ++i) {
            const auto& channel = device().channel(i);
            if (channel.clip && channel.clip->path() == path) heard.push_back(channel);
        }
        return heard;
    }

    static std::string StoredUserData() {
        return rt::PlayerPrefs::GetString(PlayerPrefManager::Key_UserData);
    }

    std::optional<rt::Engine> engine;
    std::filesystem::path directory;

private:
    void Launch() {
        engine.emplace();
        ASSERT_TRUE(rt::PlayerPrefs::Open(directory / "prefs.sqlite3"));
        GameSession::userData = PlayerPrefManager::GetUserData();
    }
};
