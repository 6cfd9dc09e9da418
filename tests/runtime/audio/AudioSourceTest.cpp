#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "runtime/audio/AudioMixerGroup.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/platform/audio/null/NullAudioDevice.h"
#include "runtime/platform/audio/sdl/MixerSession.h"
#include "runtime/resources/Template.h"

namespace {

class SourceTest : public AudioFixture {
protected:
    const rt::NullAudioDevice& device() {
        return dynamic_cast<const rt::NullAudioDevice&>(server().device());
    }
    // The channel playing the clip; fails the test when there is not exactly one.
    const rt::NullAudioDevice::Channel& ChannelOf(const std::shared_ptr<rt::AudioClip>& clip) {
        const rt::NullAudioDevice::Channel* found = nullptr;
        int count = 0;
        for (int i = 0; i < rt::MixerSession::kChannels; ++i) {
            if (device().channel(i).clip == clip.get()) {
                found = &device().channel(i);
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << clip->path();
        static const rt::NullAudioDevice::Channel none;
        return found ? *found : none;
    }
};

TEST_F(SourceTest, TheClipPlaysForItsLengthInRealTimeWhateverTheTimeScale) {
    rt::AudioSource* source = Source();
    rt::Time::setTimeScale(0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(server().usesSoundDevice());
    EXPECT_EQ(ChannelOf(source->clip()).gain, 1.0f);
    Frame(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    Frame(0.125);
    EXPECT_TRUE(source->isPlaying());
    Frame(0.125);
    EXPECT_FALSE(source->isPlaying()) << "ended at 0.5 s";
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(device().busyChannels(), 0) << "the ended voice left its channel";

    source->Play();
    Frame(0.25);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f) << "Play starts over";
    EXPECT_EQ(device().busyChannels(), 1);
}

TEST_F(SourceTest, ALoopingClipWrapsAndKeepsPlaying) {
    rt::AudioSource* source = Source("Audio/Music/Track");
    source->loop = true;
    source->Play();
    EXPECT_TRUE(ChannelOf(source->clip()).loop);
    for (int i = 0; i < 14; ++i) Frame(0.25);  // 3.5 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device().busyChannels(), 0);
}

TEST_F(SourceTest, APausedSourceResumesWhereItStopped) {
    rt::AudioSource* source = Source();
    source->Play();
    Frame(0.125);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(ChannelOf(source->clip()).paused);
    Frame(2.0);
    EXPECT_FLOAT_EQ(source->time(), 0.125f) << "a paused clip does not run out";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(ChannelOf(source->clip()).paused);
    Frame(0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.375f);

    source->Pause();
    Frame(1.0);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.375f) << "Play on a paused source resumes it";
    Frame(0.125);
    EXPECT_FALSE(source->isPlaying()) << "0.5 s of play in all";
}

TEST_F(SourceTest, OneShotsOverlapOnOneSourceAtTheirVolumeScale) {
    rt::AudioSource* source = Source();
    source->setVolume(0.5f);
    auto half = Clip("Audio/Effect/Half");
    auto quarter = Clip("Audio/Effect/Quarter");
    source->PlayOneShot(half, 0.5f);
    source->PlayOneShot(half, 0.5f);
    source->PlayOneShot(quarter, 1.0f);
    source->PlayOneShot(nullptr, 1.0f);
    EXPECT_EQ(device().busyChannels(), 3);
    EXPECT_EQ(ChannelOf(quarter).gain, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f) << "time belongs to the clip started by Play";

    source->setVolume(1.0f);
    EXPECT_EQ(ChannelOf(quarter).gain, 1.0f) << "a volume change reaches one-shots already playing";
    Frame(0.25);
    EXPECT_EQ(device().busyChannels(), 2) << "the quarter-second one ended";
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frame(1.0);
    source->UnPause();
    Frame(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device().busyChannels(), 0);
}

TEST_F(SourceTest, AMixerAtMinus80DecibelsSilencesRoutedSoundsAlreadyPlaying) {
    auto mixer = Mixer("Audio/Mixer/SoundMixer");
    auto group = rt::Resources::Load<rt::AudioMixerGroup>("Audio/Mixer/SoundMixer");
    rt::AudioSource* routed = Source("Audio/Effect/Half");
    routed->setOutputAudioMixerGroup(group);
    routed->setVolume(0.5f);
    rt::AudioSource* other = Source("Audio/Effect/Quarter");
    routed->Play();
    routed->PlayOneShot(Clip("Audio/Effect/Chime"), 1.0f);
    other->Play();

    ASSERT_TRUE(mixer->SetFloat("Volume", -80));
    EXPECT_EQ(ChannelOf(routed->clip()).gain, 0.0f);
    EXPECT_EQ(ChannelOf(Clip("Audio/Effect/Chime")).gain, 0.0f);
    EXPECT_EQ(ChannelOf(other->clip()).gain, 1.0f) << "a source routed elsewhere is untouched";
    EXPECT_TRUE(routed->isPlaying()) << "silent, still playing";

    ASSERT_TRUE(mixer->SetFloat("Volume", -6.0206f));
    EXPECT_NEAR(ChannelOf(routed->clip()).gain, 0.25f, 1e-4);
    ASSERT_TRUE(mixer->SetFloat("Volume", 0));
    EXPECT_EQ(ChannelOf(routed->clip()).gain, 0.5f);
    ASSERT_TRUE(mixer->SetFloat("Volume", 100));
    float decibels = 0;
    mixer->GetFloat("Volume", decibels);
    EXPECT_EQ(decibels, 20.0f) << "held at +20 dB";
    EXPECT_EQ(ChannelOf(routed->clip()).gain, 1.0f) << "never louder than the clip";
}

TEST_F(SourceTest, MutingSilencesTheDeviceAndKeepsTheMixers) {
    rt::AudioSource* source = Source();
    source->Play();
    server().setMuted(true);
    EXPECT_EQ(ChannelOf(source->clip()).gain, 0.0f);
    float decibels = -1;
    Mixer("Audio/Mixer/MusicMixer")->GetFloat("Volume", decibels);
    EXPECT_EQ(decibels, 0.0f);
    server().setMuted(false);
    EXPECT_EQ(ChannelOf(source->clip()).gain, 1.0f);
}

// Notes, when the application resumes, whether the server had already resumed its sounds.
class ResumeProbe : public rt::Component {
public:
    std::function<bool()> soundResumed;
    bool resumedFirst = false;
    void OnApplicationPause(bool paused) override {
        if (!paused) resumedFirst = soundResumed();
    }
};

TEST_F(SourceTest, ApplicationPauseHoldsThePlayingSoundsAndResumesExactlyThose) {
    rt::AudioSource* music = Source("Audio/Music/Track");
    rt::AudioSource* pausedByGame = Source("Audio/Effect/Half");
    rt::AudioSource* effects = Source("Audio/Effect/Quarter");
    music->Play();
    pausedByGame->Play();
    pausedByGame->Pause();
    effects->PlayOneShot(Clip("Audio/Effect/Chime"));
    Frame(0.25);

    auto* probe = rt::GameObject::Create("Probe")->AddComponent<ResumeProbe>();
    probe->soundResumed = [&] { return !ChannelOf(music->clip()).paused; };
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(ChannelOf(music->clip()).paused);
    EXPECT_TRUE(ChannelOf(Clip("Audio/Effect/Chime")).paused);
    EXPECT_TRUE(music->isPlaying()) << "the game does not see the application pause";
    rt::AudioSource* startedMeanwhile = Source("Audio/Effect/Quarter");
    startedMeanwhile->Play();
    EXPECT_EQ(device().busyChannels(), 3) << "a sound started during the pause waits for the resume";
    for (int i = 0; i < 20; ++i) Frame(0.5);  // far past every clip's end
    EXPECT_TRUE(music->isPlaying()) << "a held track is not taken for ended";
    EXPECT_FLOAT_EQ(music->time(), 0.25f);

    engine.SetApplicationPaused(false);
    EXPECT_TRUE(probe->resumedFirst) << "sounds resume before the components hear of it";
    EXPECT_FALSE(ChannelOf(Clip("Audio/Effect/Chime")).paused);
    EXPECT_TRUE(ChannelOf(pausedByGame->clip()).paused) << "the game's pause outlasts the application's";
    EXPECT_FALSE(pausedByGame->isPlaying());
    EXPECT_EQ(pausedByGame->time(), 0.0f) << "still where the game paused it";
    EXPECT_TRUE(startedMeanwhile->isPlaying());
    EXPECT_EQ(device().busyChannels(), 4);
    Frame(0.5);
    EXPECT_FLOAT_EQ(music->time(), 0.75f);
    EXPECT_FALSE(effects->isPlaying()) << "the chime had 0.5 s left";
    Frame(1.0);
    EXPECT_FALSE(music->isPlaying());
    pausedByGame->UnPause();
    EXPECT_TRUE(pausedByGame->isPlaying());
}

TEST_F(SourceTest, DeactivatingDisablingOrDestroyingASourceStopsIt) {
    struct Case {
        const char* how;
        std::function<void(rt::AudioSource*)> stop;
    };
    const Case cases[] = {
        {"deactivate", [](rt::AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"deactivate the parent",
         [](rt::AudioSource* s) {
             auto* parent = rt::GameObject::Create("Parent");
             s->transform()->SetParent(parent->transform(), false);
             parent->SetActive(false);
         }},
        {"disable", [](rt::AudioSource* s) { s->setEnabled(false); }},
        {"destroy the source", [](rt::AudioSource* s) { rt::Destroy(s); }},
        {"destroy the object", [](rt::AudioSource* s) { rt::Destroy(s->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        rt::AudioSource* source = Source();
        source->loop = true;
        source->Play();
        source->PlayOneShot(Clip("Audio/Effect/Chime"));
        ASSERT_EQ(device().busyChannels(), 2);
        c.stop(source);
        EXPECT_EQ(device().busyChannels(), 0) << "stopped at once";
        EXPECT_EQ(server().voiceCount(), 0u);
        Frame(1.0 / 60);
    }
}

TEST_F(SourceTest, PlayOnAwakePlaysOnEveryActivationAndAnInactiveSourceDoesNotPlay) {
    rt::AudioSource* source = Source();
    source->playOnAwake = true;
    source->gameObject()->SetActive(false);
    rt::Log::Capture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "cannot play"));
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Frame(0.25);
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_EQ(source->time(), 0.0f) << "parked and handed out again, it starts over";
}

TEST_F(SourceTest, AFullHouseDropsTheQuietestOneShot) {
    rt::AudioSource* source = Source();
    auto chime = Clip("Audio/Effect/Chime");
    auto quarter = Clip("Audio/Effect/Quarter");
    source->PlayOneShot(quarter, 0.1f);
    for (int i = 1; i < rt::MixerSession::kChannels; ++i) source->PlayOneShot(chime, 0.5f);
    ASSERT_EQ(device().busyChannels(), rt::MixerSession::kChannels);

    source->PlayOneShot(chime, 0.05f);
    EXPECT_EQ(ChannelOf(quarter).gain, 0.1f) << "the newcomer was the quietest and gave way";
    auto half = Clip("Audio/Effect/Half");
    source->PlayOneShot(half, 0.8f);
    EXPECT_EQ(ChannelOf(half).gain, 0.8f);
    for (int i = 0; i < rt::MixerSession::kChannels; ++i) EXPECT_NE(device().channel(i).clip, quarter.get());
    EXPECT_EQ(device().busyChannels(), rt::MixerSession::kChannels);

    rt::AudioSource* music = Source("Audio/Music/Track");
    music->Play();
    EXPECT_EQ(ChannelOf(music->clip()).gain, 1.0f) << "a clip started by Play also takes a one-shot's place";
}

TEST_F(SourceTest, ATemplateSetsUpTheSource) {
    rt::GameObject* speaker = rt::Instantiate("Speaker");
    ASSERT_TRUE(speaker);
    auto* source = speaker->GetComponent<rt::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip(), Clip("Audio/Effect/Half"));
    EXPECT_TRUE(source->loop);
    ASSERT_TRUE(source->outputAudioMixerGroup());
    EXPECT_EQ(source->outputAudioMixerGroup()->audioMixer().path(), "Audio/Mixer/SoundMixer");
    EXPECT_TRUE(source->isPlaying()) << "plays on awake";
    EXPECT_EQ(ChannelOf(source->clip()).gain, 0.5f);
    EXPECT_TRUE(ChannelOf(source->clip()).loop);
}

}  // namespace
