#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game/audio/MusicManager.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LateAssets.h"
#include "runtime/core/Log.h"
#include "tests/game/audio/SoundFixture.h"

namespace {

namespace fs = std::filesystem;

std::string UserRecord(int music) {
    return R"({"version":0,"music":)" + std::to_string(music) + R"(,"level":1,"tutorial":true})";
}

class MusicManagerTest : public SoundFixture {
protected:
    // Init on the launch's manager, as loading does when it ends.
    MusicManager& StartMusic() {
        MusicManager* manager = MusicManager::GetInstance();
        EXPECT_NE(manager, nullptr);
        manager->Init();
        return *manager;
    }

    static std::string Playing(const MusicManager& manager) {
        const rt::AudioSource* source = manager.audioSource.get();
        if (!source || !source->isPlaying() || !source->clip()) return "nothing";
        return source->clip()->path();
    }

    void PlayToTheEnd(const MusicManager& manager) {
        Frame(manager.audioSource->clip()->length() - manager.audioSource->time() + 0.01);
    }

    // A music folder of its own, ahead of the shipped one: the short fixture track under the given
    // positions, and a file that is no sound under the damaged ones.
    void UseTracks(std::initializer_list<int> playable, std::initializer_list<int> damaged = {}) {
        const fs::path music = directory / "assets" / "Audio" / "Music";
        fs::create_directories(music);
        for (int position : playable)
            fs::copy_file(SB_FIXTURES_DIR "/audio/Audio/Music/Track.ogg",
                          music / (std::to_string(position) + ".ogg"));
        for (int position : damaged)
            std::ofstream(music / (std::to_string(position) + ".ogg")) << "not a sound";
        rt::Resources::SetRoots({directory / "assets", SB_ASSETS_DIR});
    }
};

TEST_F(MusicManagerTest, PlaylistContinuesAcrossLaunchesWithTheTrackAfterTheLastStarted) {
    MusicManager& first = StartMusic();
    EXPECT_EQ(Playing(first), "Audio/Music/0");
    EXPECT_EQ(StoredUserData(), UserRecord(1));
    PlayToTheEnd(first);
    EXPECT_EQ(Playing(first), "Audio/Music/1");
    EXPECT_EQ(StoredUserData(), UserRecord(2));

    Relaunch();
    MusicManager& second = StartMusic();
    std::vector<std::string> order{Playing(second)};
    std::vector<std::string> saved{StoredUserData()};
    for (int track = 0; track < 3; ++track) {
        PlayToTheEnd(second);
        order.push_back(Playing(second));
        saved.push_back(StoredUserData());
    }
    EXPECT_THAT(order,
                ::testing::ElementsAre("Audio/Music/2", "Audio/Music/3", "Audio/Music/0", "Audio/Music/1"));
    EXPECT_THAT(saved, ::testing::ElementsAre(UserRecord(3), UserRecord(0), UserRecord(1), UserRecord(2)));
}

TEST_F(MusicManagerTest, SavedTrackOutsideThePlaylistStartsAtTrackZero) {
    for (int saved : {4, -1, 1000}) {
        SCOPED_TRACE(saved);
        rt::PlayerPrefs::SetString(PlayerPrefManager::Key_UserData, UserRecord(saved));
        Relaunch();
        rt::Log::Capture log;
        MusicManager& manager = StartMusic();
        EXPECT_EQ(Playing(manager), "Audio/Music/0");
        EXPECT_EQ(StoredUserData(), UserRecord(1));
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "saved music track " + std::to_string(saved)));
    }
}

TEST_F(MusicManagerTest, PlayBeforeInitOrOutsideThePlaylistIsHarmless) {
    rt::GameObject* bare = rt::GameObject::Create("Bare");
    MusicManager* unset = bare->AddComponent<MusicManager>();
    unset->Play(2);  // no source, no tracks yet
    MusicManager& manager = StartMusic();
    manager.Play(7);
    EXPECT_EQ(Playing(manager), "Audio/Music/0");
}

TEST_F(MusicManagerTest, TracksThatCannotLoadAreSkippedAndAnUnchangedNextTrackIsNotSavedAgain) {
    UseTracks({1}, {2});
    rt::Log::Capture log;
    GameSession::userData.music = 3;
    MusicManager& manager = StartMusic();
    EXPECT_EQ(Playing(manager), "Audio/Music/1");
    EXPECT_EQ(StoredUserData(), UserRecord(2));
    for (const char* track : {"\"Audio/Music/0\"", "\"Audio/Music/2\"", "\"Audio/Music/3\""})
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, track)) << track;

    // A write of the record would replace the marker.
    rt::PlayerPrefs::SetString(PlayerPrefManager::Key_UserData, "unchanged");
    const size_t errors = log.Count(rt::LogLevel::Error);
    PlayToTheEnd(manager);
    EXPECT_EQ(Playing(manager), "Audio/Music/1");
    EXPECT_EQ(manager.index, 1);
    Frames(0.5);
    EXPECT_EQ(rt::PlayerPrefs::GetString(PlayerPrefManager::Key_UserData), "unchanged");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), errors);
}

TEST_F(MusicManagerTest, WithNoTrackThatPlaysThePlaylistStopsOnceAndSavesNothing) {
    UseTracks({}, {0, 3});
    rt::Log::Capture log;
    MusicManager& manager = StartMusic();
    EXPECT_EQ(Playing(manager), "nothing");
    EXPECT_TRUE(log.ContainsExactly(rt::LogLevel::Error, "No music track can play; the music stops"));
    const size_t errors = log.Count(rt::LogLevel::Error);
    Frames(1);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), errors);
    EXPECT_FALSE(rt::PlayerPrefs::HasKey(PlayerPrefManager::Key_UserData));
    EXPECT_EQ(GameSession::userData.music, 0);
}

TEST_F(MusicManagerTest, TracksStillOnTheirWayStartThePlaylistWhenTheyArriveWithoutAnError) {
    // (saved track, held by the lose screen when they arrive)
    for (const auto& [saved, held] : {std::pair{2, false}, std::pair{0, true}}) {
        SCOPED_TRACE(saved);
        rt::Resources::ClearCache();
        UseTracks({});
        rt::PlayerPrefs::SetString(PlayerPrefManager::Key_UserData, UserRecord(saved));
        Relaunch();
        rt::LateAssets::Expect({"Audio/Music/"});
        rt::Log::Capture log;
        MusicManager& manager = StartMusic();
        Frames(0.5);
        EXPECT_EQ(Playing(manager), "nothing");
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
        if (held) {
            manager.Pause();
            Frames(0.5);
        }

        UseTracks({0, 1, 2, 3});
        rt::LateAssets::Arrive({"Audio/Music/"});
        EXPECT_EQ(Playing(manager), held ? "nothing" : "Audio/Music/" + std::to_string(saved));
        EXPECT_EQ(StoredUserData(), UserRecord(MusicManager::NextPosition(saved)));
        if (held) {
            manager.Unpause();
            Frames(0.5);
            EXPECT_EQ(Playing(manager), "Audio/Music/" + std::to_string(saved));
        }
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
        std::filesystem::remove_all(directory / "assets");
    }
}

TEST_F(MusicManagerTest, PauseFadesOutAndHoldsTheTrackUntilUnpauseFadesItBackIn) {
    MusicManager& manager = StartMusic();
    rt::AudioSource& source = *manager.audioSource;
    EXPECT_FLOAT_EQ(manager.volume, 0.6f);
    Frame(1);
    manager.Pause();
    Frame(0.125);
    EXPECT_NEAR(source.volume(), 0.3f, 0.01f);
    EXPECT_TRUE(source.isPlaying());
    Frame(0.125);
    EXPECT_TRUE(manager.musicPaused);
    EXPECT_FALSE(source.isPlaying());
    const float held = source.time();

    // Long past the end of the track: the playlist does not move on while the game holds it.
    Frame(source.clip()->length());
    Frame();
    EXPECT_EQ(source.clip()->path(), "Audio/Music/0");
    EXPECT_EQ(StoredUserData(), UserRecord(1));

    manager.Unpause();
    EXPECT_FALSE(manager.musicPaused);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), held);
    EXPECT_FLOAT_EQ(source.volume(), 0);
    Frame(0.125);
    EXPECT_NEAR(source.volume(), 0.3f, 0.01f);
    Frame(0.125);
    EXPECT_FLOAT_EQ(source.volume(), 0.6f);
    EXPECT_EQ(Playing(manager), "Audio/Music/0");
}

TEST_F(MusicManagerTest, UnpauseDuringThePausesFadeKeepsTheMusicPlaying) {
    MusicManager& manager = StartMusic();
    manager.Pause();
    Frame(0.1);
    manager.Unpause();
    Frames(0.5);
    EXPECT_FALSE(manager.musicPaused);
    EXPECT_EQ(Playing(manager), "Audio/Music/0");
    EXPECT_FLOAT_EQ(manager.audioSource->volume(), 0.6f);
}

TEST_F(MusicManagerTest, MusicIsRoutedThroughTheMusicMixerTheSettingsSwitch) {
    StartMusic();
    ASSERT_EQ(Heard("Audio/Music/0").size(), 1u);
    EXPECT_FLOAT_EQ(Heard("Audio/Music/0")[0].gain, 0.6f);
    GameSession::settingData.SetSound(false);
    EXPECT_FLOAT_EQ(Heard("Audio/Music/0")[0].gain, 0.6f);
    GameSession::settingData.SetMusic(false);
    EXPECT_FLOAT_EQ(Heard("Audio/Music/0")[0].gain, 0);
    GameSession::settingData.SetMusic(true);
    EXPECT_FLOAT_EQ(Heard("Audio/Music/0")[0].gain, 0.6f);
}

}  // namespace
