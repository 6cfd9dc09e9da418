#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioServer.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/Resources.h"

// An engine on the manual clock with the audio fixtures and the game's mixers as resources. Fixture
// clips: Audio/Effect/Half (0.5 s), Audio/Effect/Quarter (0.25 s, stereo), Audio/Effect/Chime (0.75 s,
// Ogg) and the streamed Audio/Music/Track (1.5 s, Ogg).
class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(rt::AudioOutput output = rt::AudioOutput::Null) {
        rt::AudioServer::SetOutput(output);
    }
    ~AudioFixture() override { rt::AudioServer::SetOutput(rt::AudioOutput::Automatic); }

    void SetUp() override {
        rt::Resources::RegisterKind<rt::AudioClip>();
        rt::Resources::RegisterKind<rt::AudioMixer>();
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/audio", SB_ASSETS_DIR});
    }
    void TearDown() override { rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR}); }

    static std::shared_ptr<rt::AudioClip> Clip(const std::string& path) {
        auto clip = rt::Resources::Load<rt::AudioClip>(path);
        EXPECT_TRUE(clip) << path;
        return clip;
    }
    static std::shared_ptr<rt::AudioMixer> Mixer(const std::string& path) {
        auto mixer = rt::Resources::Load<rt::AudioMixer>(path);
        EXPECT_TRUE(mixer) << path;
        return mixer;
    }

    // A source on a new active object, not playing on its own.
    rt::AudioSource* Source(const std::string& clipPath = "Audio/Effect/Half") {
        auto* source = rt::GameObject::Create("Source")->AddComponent<rt::AudioSource>();
        source->playOnAwake = false;
        source->setClip(Clip(clipPath));
        return source;
    }

    // One frame after the given real seconds.
    void Frame(double seconds) {
        engine.manualClock()->Advance(seconds);
        engine.Step();
    }

    rt::AudioServer& server() { return engine.GetSubsystem<rt::AudioServer>(); }

    rt::Engine engine;
};
