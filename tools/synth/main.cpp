// Generates the game's sound effects and music into the generated-assets root. What it makes is what its
// catalogs hold (the effects' and the playlist's): the build asks for every sound, so a new one is made
// once it is in a catalog.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "OggVorbisFile.h"
#include "Playlist.h"
#include "SongRenderer.h"
#include "SoundEffects.h"
#include "WavFile.h"

namespace {

constexpr int kMusicSampleRate = 44100;
constexpr float kMusicQuality = 0.3f;

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: sweet-bounce-synth OUT_DIR [SOUND...]\n"
                 "       sweet-bounce-synth --list\n"
                 "  makes every sound, or each SOUND given: a file under OUT_DIR, an effect such as\n"
                 "  Audio/UI/Plop.wav or a music track such as Audio/Music/0.ogg; --list prints them all\n");
}

// Every file the tool makes, under the output folder.
std::vector<std::string> AllSounds() {
    std::vector<std::string> sounds;
    for (const std::string& effect : SoundEffects::Paths()) sounds.push_back(effect + ".wav");
    for (size_t track = 0; track < Playlist::Tracks().size(); ++track)
        sounds.push_back("Audio/Music/" + std::to_string(track) + ".ogg");
    return sounds;
}

// The playlist entry that "Audio/Music/N.ogg" names, or none.
const Song* MusicTrack(const std::filesystem::path& relative) {
    const std::string stem = relative.stem().string();
    const std::vector<Song>& tracks = Playlist::Tracks();
    // The length test must come before stem[0] is read, and the '0' test before the subtraction,
    // which would otherwise go negative and wrap. With four tracks, "3" gives index 3 and passes,
    // while "4" fails because 4 >= 4. A two-character stem such as "10" is refused outright.
    if (relative.parent_path() != "Audio/Music" || relative.extension() != ".ogg" || stem.size() != 1 ||
        stem[0] < '0' || static_cast<size_t>(stem[0] - '0') >= tracks.size()) {
        return nullptr;
    }
    return &tracks[static_cast<size_t>(stem[0] - '0')];
}

// Makes one requested file; throws with a message naming it when it is not a sound we make.
void Generate(const std::filesystem::path& outDir, const std::string& sound) {
    const std::filesystem::path relative(sound);
    const std::filesystem::path target = outDir / relative;
    if (const Song* track = MusicTrack(relative)) {
        const AudioBuffer music = SongRenderer(kMusicSampleRate).Render(*track);
        // Directories are created only after rendering, so a render that throws leaves no empty
        // folder behind.
        std::filesystem::create_directories(target.parent_path());
        OggVorbisFile::Write(target, music, kMusicQuality);
        return;
    }
    if (relative.extension() == ".wav") {
        // Effects are looked up by path without extension, so Audio/UI/Plop.wav asks for
        // "Audio/UI/Plop". generic_string keeps forward slashes on every platform.
        if (const auto effect =
                SoundEffects::Make((relative.parent_path() / relative.stem()).generic_string())) {
            std::filesystem::create_directories(target.parent_path());
            WavFile::Write(target, *effect);
            return;
        }
    }
    throw std::runtime_error("no sound is made for '" + sound + "'");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const std::string& sound : AllSounds()) std::printf("%s\n", sound.c_str());
        return 0;
    }
    if (args.empty() || args[0].starts_with("-")) {
        PrintUsage();
        return 2;
    }
    const std::filesystem::path outDir(args[0]);
    const std::vector<std::string> sounds =
        args.size() > 1 ? std::vector<std::string>(args.begin() + 1, args.end()) : AllSounds();
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    {
        std::vector<std::jthread> workers;
        for (const std::string& sound : sounds) {
            workers.emplace_back([&, sound] {
                try {
                    Generate(outDir, sound);
                } catch (const std::exception& error) {
                    const std::lock_guard lock(errorsMutex);
                    errors.push_back(error.what());
                }
            });
        }
    }
    for (const std::string& error : errors) {
        std::fprintf(stderr, "sweet-bounce-synth: %s\n", error.c_str());
    }
    if (!errors.empty()) {
        PrintUsage();
        return 1;
    }
    return 0;
}
