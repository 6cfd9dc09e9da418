// Every sprite, sound and font the game names is found through the resource layer and decodes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/FontLocator.h"
#include "runtime/resources/Resources.h"

namespace {

// Names carry neither folder nor extension, since DecodeNamedSprite adds "Sprite/" and lets the
// resource layer pick the file. The length of this list is also the lowest number of .svg files
// that SpriteFilesUseOnlyWhatTheSvgRendererDraws accepts, so a new name here raises that bound
// too.
constexpr std::string_view kSprites[] = {
    // targets: kind + color
    "SpiralPink",
    "SpiralBlue",
    "SpiralYellow",
    "SpiralGreen",
    "SpiralBrown",
    "SpiralPurple",
    "CakePink",
    "CakeBlue",
    "CakeYellow",
    "CakeGreen",
    "CakeBrown",
    "CakePurple",
    "CandyPink",
    "CandyBlue",
    "CandyYellow",
    "CandyGreen",
    "CandyBrown",
    "CandyPurple",
    "StarPink",
    "StarBlue",
    "StarYellow",
    "IceBlue",
    "IceYellow",
    "GoodClockBlue",
    "BadClockPink",
    // lollipops
    "LollipopWhite",
    "LollipopBlue",
    "LollipopYellow",
    "LollipopGreen",
    "LollipopPink",
    "LollipopBrown",
    "LollipopPurple",
    // stars earned or not
    "RateGray",
    "RateYellow",
    // screens
    "MainBackground",
    "LoadingBackground",
    "WinBackground0",
    "WinBackground1",
    "WinBackground2",
    "WinBackground3",
    "WinBackground4",
    "WinBackground5",
    "LoseBackground",
    "LoseShine",
    "PanelFrame",
    "PanelInner",
    "PanelRibbon",
    "HudPill",
    "TipBubble",
    "MoreGamesEntry",
    "ButtonPlain",
    "ButtonBegin",
    "ButtonNext",
    "ButtonReplay",
    "ButtonClose",
    "ButtonPause",
    "ButtonResume",
    "ButtonHome",
    "LevelCompleted",
    "LevelNew",
    "LevelLocked",
    "MusicPurple",
    "MusicGrey",
    "SoundYellow",
    "SoundGrey",
    "IconMessage",
    "Tree",
    "IconLife",
    "IconCoin",
    "ButtonAddLife",
    "ButtonAddCoin",
    "IconLock",
    "CheckBox",
    "CheckMark",
    "CountDown0",
    "CountDown1",
    "CountDown2",
    "CountDown3",
    "CountDown4",
    "CountDown5",
    "EnergyBarBackground",
    "EnergyBarFill",
    "EnergyBarLight",
    "PlateColor",
    "PlateLight",
    "WallVertical",
    "WallHorizontal",
    "Finger",
    "ParticleSparkle",
    "ParticleRaindrop",
    "ParticleSkull",
    "ParticleGlow",
    "ParticleBubble",
    "White",
    "AppIcon",
};

// Stretched sprites: frames, buttons, bars, walls and plates need 9-slice borders.
constexpr std::string_view kSlicedSprites[] = {
    "PanelFrame",     "PanelInner",     "PanelRibbon",  "HudPill",        "TipBubble",
    "MoreGamesEntry", "ButtonPlain",    "WallVertical", "WallHorizontal", "EnergyBarBackground",
    "EnergyBarFill",  "EnergyBarLight", "PlateColor",   "PlateLight",
};

// These must be exactly 1080 by 1920 with no fully transparent pixel. WinBackground1 to
// WinBackground5 are left out, so they only meet the looser check that applies to all of kSprites.
constexpr std::string_view kFullScreenSprites[] = {"MainBackground", "LoadingBackground", "WinBackground0",
                                                   "LoseBackground"};

// Resource paths without extension, which LoadSound completes. Each entry must decode to different
// samples, so listing one path twice fails the effect test.
constexpr std::string_view kEffects[] = {
    "Audio/UI/Plop",        "Audio/UI/Bubble",       "Audio/UI/BubbleButton", "Audio/UI/BubbleLight",
    "Audio/UI/RateLeft",    "Audio/UI/RateMiddle",   "Audio/UI/RateRight",    "Audio/UI/CountDown",
    "Audio/UI/Magical",     "Audio/UI/Win",          "Audio/UI/Thunder",      "Audio/UI/Rain",
    "Audio/Object/Bounce",  "Audio/Object/Glass",    "Audio/Object/Eat",      "Audio/Object/Clock",
    "Audio/Object/PopDark", "Audio/Object/PopLight",
};

constexpr std::string_view kMusic[] = {"Audio/Music/0", "Audio/Music/1", "Audio/Music/2", "Audio/Music/3"};

// The rate and channel count asked of the mixer, and also the basis of all the arithmetic in
// Sound: one second is 44100 frames, or 88200 samples. SetUpTestSuite checks that the mixer really
// opened this way.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// The SDL libraries free their objects through their own functions, so each handle type gets a
// deleter. The owners are locals of tests and helpers, so everything is released before
// TearDownTestSuite shuts the libraries down.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// Points straight at the asset folder set at build time, bypassing the resource layer, so the
// scans also reach files that no list in this test names.
std::filesystem::path SpriteFolder() { return std::filesystem::path(SB_ASSETS_DIR) / "Sprite"; }

// Matches the end of the whole file name instead of using path::extension(), which would see only
// ".json" in "PanelFrame.sprite.json". A missing folder throws from the directory iterator.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder,
                                              std::string_view extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(extension)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, so sorting makes failures appear in the same order
    // on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Returns null when either the load or the conversion fails and leaves reporting to the caller.
// The result has four bytes per pixel in the order red, green, blue, alpha on any byte order,
// which CountVisiblePixels depends on.
SurfacePtr DecodeSprite(const std::filesystem::path& file) {
    SurfacePtr decoded(IMG_Load(file.string().c_str()));
    if (!decoded) {
        return nullptr;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The game's sprite of that name, decoded; none, with the failure recorded, when it is missing or broken.
SurfacePtr DecodeNamedSprite(const std::string& name) {
    const auto file = rt::Resources::Find("Sprite/" + name, {".svg", ".png"});
    if (!file) {
        ADD_FAILURE() << "no sprite file for " << name;
        return nullptr;
    }
    SurfacePtr sprite = DecodeSprite(*file);
    if (!sprite) ADD_FAILURE() << "cannot decode " << file->string() << ": " << IMG_GetError();
    return sprite;
}

// Expects a surface from DecodeSprite. Any alpha above zero counts as visible, even 1 of 255.
size_t CountVisiblePixels(SDL_Surface* rgba) {
    size_t visible = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may be larger than four times the width
        // because of padding. The cast widens the product before it can overflow an int.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Alpha is the fourth byte of each pixel, so for x = 2 it is at byte 11 of the row.
            visible += row[x * 4 + 3] > 0 ? 1 : 0;
        }
    }
    return visible;
}

// Decoded sound in the mixer's format: interleaved 16-bit stereo.
struct Sound {
    // Left and right alternate: frame n has its left sample at index 2n and its right one at 2n +
    // 1.
    std::vector<Sint16> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / (kMixRate * kMixChannels); }
    // Root mean square of the left channel between two times, 0..1.
    double Rms(double from, double to) const {
        // A negative start is clamped before the cast, because converting a negative double to
        // size_t is undefined. It can arise when a caller asks for the last 0.05 seconds of a
        // shorter sound.
        const size_t begin = static_cast<size_t>(std::max(from, 0.0) * kMixRate);
        // The end is held to the frames that exist, so a time past the end is harmless. From 0 to
        // 0.05 seconds covers frames 0 to 2204. A window with no frames gives 0 rather than a
        // division by zero.
        const size_t end = std::min(static_cast<size_t>(to * kMixRate), samples.size() / kMixChannels);
        double sum = 0.0;
        for (size_t frame = begin; frame < end; ++frame) {
            const double value = samples[frame * kMixChannels] / 32768.0;
            sum += value * value;
        }
        return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
    }
    // Looks at both channels, unlike Rms, and returns 0 for an empty sound. Working in int leaves
    // room for the magnitude of -32768, which has no positive 16-bit counterpart and gives a peak
    // of exactly 1.0.
    double Peak() const {
        int peak = 0;
        for (Sint16 sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak / 32768.0;
    }
    // Sign changes of the left channel per second, a stand-in for pitch.
    double CrossingsPerSecond(double from, double to) const {
        size_t crossings = 0;
        // Unlike Rms, the start is not clamped, so callers must pass a start of at least 0 and an
        // end later than the start.
        const size_t begin = static_cast<size_t>(from * kMixRate);
        const size_t end = std::min(static_cast<size_t>(to * kMixRate), samples.size() / kMixChannels);
        // Starts one frame in because each frame is compared with the one before it. Zero counts
        // as positive. A plain tone changes sign twice per cycle, so 440 Hz reads as about 880.
        for (size_t frame = begin + 1; frame < end; ++frame) {
            crossings +=
                (samples[frame * kMixChannels] >= 0) != (samples[(frame - 1) * kMixChannels] >= 0) ? 1 : 0;
        }
        // Divides by the length asked for, not the length found, so a sound that ends inside the
        // window gives a lower figure.
        return static_cast<double>(crossings) / (to - from);
    }
};

// Opens audio, fonts and the mixer once for the whole suite, since nothing in the tests changes
// that shared state. LoadSound needs the mixer open, because the mixer's format decides what the
// decoded samples look like.
class AssetCatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which picks the audio driver. The dummy driver lets the tests
        // run on a machine without a sound device, and the final 0 keeps a driver already chosen
        // in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ASSERT_EQ(Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, 1024), 0) << Mix_GetError();
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        // The mixer converts loaded sounds to the format it was opened with. Were that different
        // from the constants, Sound would compute wrong durations and levels without any error, so
        // the suite stops here instead.
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(frequency, kMixRate);
        ASSERT_EQ(channels, kMixChannels);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    // Closes in the reverse order of opening, as the mixer and the font library sit on top of SDL.
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        TTF_Quit();
        SDL_Quit();
    }

    // Finds a sound through the resource layer and decodes it whole; empty on failure (reported).
    static std::optional<Sound> LoadSound(std::string_view path) {
        const auto file = rt::Resources::Find(path, {".ogg", ".wav"});
        if (!file) {
            ADD_FAILURE() << "no resource file for " << path;
            return std::nullopt;
        }
        // Despite its name, Mix_LoadWAV also reads Ogg files. It decodes the whole file at once
        // and converts it to the mixer's format.
        ChunkPtr chunk(Mix_LoadWAV(file->string().c_str()));
        if (!chunk) {
            ADD_FAILURE() << file->string() << " does not decode: " << Mix_GetError();
            return std::nullopt;
        }
        // The length is in bytes, so it is divided by the sample size: one second is 176400 bytes,
        // or 88200 samples. The samples are copied because the chunk is freed on return.
        const auto* begin = reinterpret_cast<const Sint16*>(chunk->abuf);
        return Sound{std::vector<Sint16>(begin, begin + chunk->alen / sizeof(Sint16))};
    }
};

TEST_F(AssetCatalogTest, EverySpriteTheGameNamesIsFoundAndDrawsSomething) {
    for (std::string_view name : kSprites) {
        SCOPED_TRACE(std::string(name));
        const SurfacePtr sprite = DecodeNamedSprite(std::string(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->w, 0);
        EXPECT_GT(sprite->h, 0);
        // More than one pixel in 200 must be visible, so a 100 by 100 sprite needs at least 51.
        // This catches files that decode but draw nothing or nearly nothing.
        EXPECT_GT(CountVisiblePixels(sprite.get()), static_cast<size_t>(sprite->w * sprite->h) / 200);
    }
}

TEST_F(AssetCatalogTest, BackgroundsCoverTheReferenceScreen) {
    for (std::string_view name : kFullScreenSprites) {
        SCOPED_TRACE(std::string(name));
        const SurfacePtr sprite = DecodeNamedSprite(std::string(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->w, 1080);
        EXPECT_EQ(sprite->h, 1920);
        // Every one of the 2073600 pixels must have some alpha, otherwise whatever lies behind the
        // background would show through.
        EXPECT_EQ(CountVisiblePixels(sprite.get()), static_cast<size_t>(sprite->w * sprite->h));
    }
}

// The SVG renderer (nanosvg) draws paths, shapes, solid paint and gradients only; anything else is
// dropped silently, and it reads bounding-box gradient coordinates only as percentages.
TEST_F(AssetCatalogTest, SpriteFilesUseOnlyWhatTheSvgRendererDraws) {
    // Elements are checked against a list of what is allowed, attributes against a list of what is
    // refused. An unfamiliar element therefore fails, while an unfamiliar attribute passes.
    const std::set<std::string> elements = {
        "svg",  "g",        "defs",    "path",           "rect",           "circle", "ellipse",
        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    const std::set<std::string> refused = {"class",     "style", "filter",    "mask",
                                           "clip-path", "href",  "xlink:href"};
    const std::vector<std::filesystem::path> files = FilesBelow(SpriteFolder(), ".svg");
    // Stops a wrong or empty folder from passing because the loop had nothing to check. Only the
    // counts are compared, not the names.
    ASSERT_GE(files.size(), std::size(kSprites));
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.string().c_str()));
        const pugi::xml_node root = document.document_element();
        ASSERT_STREQ(root.name(), "svg");
        const std::string width = root.attribute("width").value();
        const std::string height = root.attribute("height").value();
        ASSERT_TRUE(width.ends_with("px") && height.ends_with("px")) << "size in reference pixels";
        const SurfacePtr sprite = DecodeSprite(file);
        ASSERT_NE(sprite, nullptr);
        // std::stoi reads the leading digits and stops at the unit, so "128px" gives 128. The
        // decoded surface must have that same size, one pixel per px.
        EXPECT_EQ(sprite->w, std::stoi(width));
        EXPECT_EQ(sprite->h, std::stoi(height));

        // Both sets are filled during the walk and start empty for each file, so an id defined in
        // another file does not satisfy a reference.
        std::set<std::string> gradients;
        std::set<std::string> references;
        // Held in a std::function because the lambda has to call itself for child elements.
        std::function<void(const pugi::xml_node&)> visit = [&](const pugi::xml_node& node) {
            EXPECT_TRUE(elements.contains(node.name())) << "element <" << node.name() << ">";
            for (const pugi::xml_attribute& attribute : node.attributes()) {
                EXPECT_FALSE(refused.contains(attribute.name())) << "attribute " << attribute.name();
                const std::string value = attribute.value();
                if (value.starts_with("url(#")) {
                    // Drops the five characters "url(#" and the closing bracket: "url(#a1)" has 8
                    // characters, so 2 are taken from position 5, giving "a1".
                    references.insert(value.substr(5, value.size() - 6));
                }
            }
            const std::string name = node.name();
            if (name == "linearGradient" || name == "radialGradient") {
                gradients.insert(node.attribute("id").value());
                // A missing gradientUnits reads as an empty string and so counts as bounding-box
                // units, which is the SVG default. Coordinates that are not written also read as
                // empty and pass.
                if (std::string_view(node.attribute("gradientUnits").value()) != "userSpaceOnUse") {
                    for (const char* coordinate : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                        const std::string value = node.attribute(coordinate).value();
                        EXPECT_TRUE(value.empty() || value.ends_with("%"))
                            << node.attribute("id").value() << " " << coordinate << "=" << value;
                    }
                }
            }
            for (const pugi::xml_node& child : node.children()) {
                // Text and comments are skipped, as they have no element name and would fail the
                // check on allowed elements.
                if (child.type() == pugi::node_element) {
                    visit(child);
                }
            }
        };
        visit(root);
        // Compared only after the whole tree is visited, because a shape may refer to a gradient
        // defined later in the file. Each reference must name a gradient, not just any element
        // with an id.
        for (const std::string& reference : references) {
            EXPECT_TRUE(gradients.contains(reference)) << "url(#" << reference << ") is not defined";
        }
    }
}

TEST_F(AssetCatalogTest, SpriteSettingsAreValidAndSetWhereSpritesStretch) {
    const std::set<std::string> members = {"pivot", "border", "pixelsPerUnit"};
    std::set<std::string> sliced;
    for (const std::filesystem::path& file : FilesBelow(SpriteFolder(), ".sprite.json")) {
        // ".sprite.json" is 12 characters long, so "PanelFrame.sprite.json" becomes "PanelFrame".
        const std::string name = file.filename().string().substr(0, file.filename().string().size() - 12);
        SCOPED_TRACE(name);
        std::ifstream stream(file);
        // The last argument turns exceptions off. Broken or unreadable JSON then yields a
        // discarded value, which is not an object, and the next line reports it as a test failure.
        const nlohmann::json settings = nlohmann::json::parse(stream, nullptr, false);
        ASSERT_TRUE(settings.is_object());
        const SurfacePtr sprite = DecodeNamedSprite(name);
        ASSERT_NE(sprite, nullptr) << "settings without a sprite";
        // Rejects misspelled members, which the optional checks below would otherwise pass over as
        // if they were not set.
        for (const auto& [key, value] : settings.items()) {
            EXPECT_TRUE(members.contains(key)) << "unknown member " << key;
        }
        if (settings.contains("pivot")) {
            // The settings are const, so indexing a missing key is not allowed. Each member is
            // therefore looked up with contains first.
            const nlohmann::json& pivot = settings["pivot"];
            ASSERT_TRUE(pivot.is_array() && pivot.size() == 2);
            for (const nlohmann::json& coordinate : pivot) {
                ASSERT_TRUE(coordinate.is_number());
                EXPECT_GE(coordinate.get<double>(), 0.0);
                EXPECT_LE(coordinate.get<double>(), 1.0);
            }
        }
        if (settings.contains("border")) {
            const nlohmann::json& border = settings["border"];
            ASSERT_TRUE(border.is_array() && border.size() == 4);
            for (const nlohmann::json& side : border) {
                ASSERT_TRUE(side.is_number());
                EXPECT_GE(side.get<double>(), 0.0);
            }
            // The order is left, bottom, right, top, so entries 0 and 2 share the width and 1 and
            // 3 the height. Opposite borders may meet but not overlap: on a sprite 100 wide, 50
            // and 50 pass, 60 and 50 fail.
            EXPECT_LE(border[0].get<double>() + border[2].get<double>(), sprite->w) << "left + right";
            EXPECT_LE(border[1].get<double>() + border[3].get<double>(), sprite->h) << "bottom + top";
            sliced.insert(name);
        }
        if (settings.contains("pixelsPerUnit")) {
            ASSERT_TRUE(settings["pixelsPerUnit"].is_number());
            EXPECT_GT(settings["pixelsPerUnit"].get<double>(), 0.0);
        }
    }
    // The scan above starts from the settings files, so it cannot notice one that is missing. This
    // loop starts from the names instead and needs the finished set.
    for (std::string_view name : kSlicedSprites) {
        EXPECT_TRUE(sliced.contains(std::string(name))) << name << " has no 9-slice border";
    }
    for (const char* plate : {"PlateColor", "PlateLight"}) {
        std::ifstream stream(SpriteFolder() / (std::string(plate) + ".sprite.json"));
        const nlohmann::json settings = nlohmann::json::parse(stream, nullptr, false);
        // Both plates need their pivot at 0 along the first axis and halfway along the second. A
        // missing pivot becomes null and fails the comparison, while 0 and 0.0 compare as equal.
        EXPECT_EQ(settings.value("pivot", nlohmann::json()), nlohmann::json::array({0, 0.5})) << plate;
    }
}

TEST_F(AssetCatalogTest, EveryEffectDecodesIsAudibleShortAndDistinct) {
    // Keeps the full samples of the effects already loaded, so a file copied under a second name
    // is found by its decoded content.
    std::set<std::vector<Sint16>> seen;
    for (std::string_view path : kEffects) {
        SCOPED_TRACE(std::string(path));
        const std::optional<Sound> sound = LoadSound(path);
        ASSERT_TRUE(sound.has_value());
        EXPECT_GT(sound->Seconds(), 0.05);
        EXPECT_LT(sound->Seconds(), 6.0);
        // The loudest sample of either channel must exceed 0.3 of full scale, which rules out
        // silent or very faint files.
        EXPECT_GT(sound->Peak(), 0.3);
        EXPECT_TRUE(seen.insert(sound->samples).second) << "same samples as another effect";
    }
}

TEST_F(AssetCatalogTest, RateSoundsRiseInPitch) {
    std::vector<double> pitches;
    for (std::string_view path : {"Audio/UI/RateLeft", "Audio/UI/RateMiddle", "Audio/UI/RateRight"}) {
        const std::optional<Sound> sound = LoadSound(path);
        ASSERT_TRUE(sound.has_value());
        // All three are measured over the same 0.28 seconds, leaving out the first 20
        // milliseconds. Only their order matters, so no absolute pitch is fixed here.
        pitches.push_back(sound->CrossingsPerSecond(0.02, 0.3));
    }
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
}

TEST_F(AssetCatalogTest, RainLoopsWithoutADipAtTheSeam) {
    const std::optional<Sound> rain = LoadSound("Audio/UI/Rain");
    ASSERT_TRUE(rain.has_value());
    const double whole = rain->Rms(0.0, rain->Seconds());
    const double head = rain->Rms(0.0, 0.05);
    const double tail = rain->Rms(rain->Seconds() - 0.05, rain->Seconds());
    // A nearly silent file would make the ratios below meaningless, so the overall level is
    // checked first.
    ASSERT_GT(whole, 0.02);
    // The first and last 50 milliseconds must each stay between half and twice the overall level.
    // With a whole of 0.1, both have to lie between 0.05 and 0.2, so a fade in or out at the loop
    // point fails.
    EXPECT_GT(head, whole * 0.5);
    EXPECT_LT(head, whole * 2.0);
    EXPECT_GT(tail, whole * 0.5);
    EXPECT_LT(tail, whole * 2.0);
}

// The playlist plays the tracks one after another, so each must end by itself rather than stop mid-bar.
TEST_F(AssetCatalogTest, MusicTracksLastOneToTwoMinutesAndEndOnTheirOwn) {
    for (std::string_view path : kMusic) {
        SCOPED_TRACE(std::string(path));
        // LoadSound would also accept a .wav, so the Ogg file is asked for separately first.
        ASSERT_TRUE(rt::Resources::Find(path, {".ogg"}).has_value()) << "music is encoded as Ogg Vorbis";
        const std::optional<Sound> track = LoadSound(path);
        ASSERT_TRUE(track.has_value());
        EXPECT_GE(track->Seconds(), 60.0);
        EXPECT_LE(track->Seconds(), 120.0);
        // Takes ten seconds around the midpoint as the normal level: for a 90 second track, from
        // 40 to 50 seconds.
        const double middle = track->Rms(track->Seconds() / 2 - 5.0, track->Seconds() / 2 + 5.0);
        EXPECT_GT(middle, 0.05);
        // The last half second must be below a tenth of that level, so a middle of 0.2 requires an
        // ending under 0.02. A track cut off while still playing fails.
        EXPECT_LT(track->Rms(track->Seconds() - 0.5, track->Seconds()), middle * 0.1);
    }
}

TEST_F(AssetCatalogTest, FontsResolveToInstalledFacesWithTheirGlyphs) {
    struct Case {
        std::string_view path;
        std::string_view family;
        Uint32 sample;
    };
    // The family expected need not resemble the resource name: LilitaOne-Regular must resolve to
    // Comfortaa. Each sample is a character the face has to contain, a Chinese one for the first
    // font and a Latin one for the second.
    const Case cases[] = {
        {"Font/NotoSansHans-Bold", "Noto Sans CJK SC", U'甜'},
        {"LilitaOne-Regular", "Comfortaa", U'B'},
    };
    for (const Case& font : cases) {
        SCOPED_TRACE(std::string(font.path));
        const auto file = rt::Resources::Find(font.path, {".font.json"});
        ASSERT_TRUE(file.has_value());
        std::ifstream stream(*file);
        const nlohmann::json settings = nlohmann::json::parse(stream, nullptr, false);
        ASSERT_TRUE(settings.is_object() && settings.contains("pattern") && settings["pattern"].is_string());
        const auto face = rt::FontLocator::ResolveFace(settings["pattern"].get<std::string>());
        ASSERT_TRUE(face.has_value());
        // One font file can hold several faces, so the index is needed along with the path to open
        // the right one. The size of 32 does not affect the names or the glyphs checked below.
        const FontPtr opened(TTF_OpenFontIndex(face->file.string().c_str(), 32, face->index));
        ASSERT_NE(opened, nullptr) << TTF_GetError();
        EXPECT_EQ(std::string_view(TTF_FontFaceFamilyName(opened.get())), font.family);
        EXPECT_EQ(std::string_view(TTF_FontFaceStyleName(opened.get())), "Bold");
        EXPECT_TRUE(TTF_GlyphIsProvided32(opened.get(), font.sample));
    }
}

// Uses plain TEST because looking up a face needs neither SDL nor the mixer from the fixture.
TEST(FontLocator, ResolvesAFaceAndItsFileAlike) {
    const auto face = rt::FontLocator::ResolveFace("Noto Sans CJK SC:style=Bold");
    ASSERT_TRUE(face.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(face->file));
    // Resolve and ResolveFace must agree on the file for one pattern. An empty result from Resolve
    // compares unequal to a path, so it fails here too.
    EXPECT_EQ(rt::FontLocator::Resolve("Noto Sans CJK SC:style=Bold"), face->file);
}

// Both calls must report no match for an empty pattern instead of falling back to some default
// face.
TEST(FontLocator, AnEmptyPatternResolvesToNothing) {
    EXPECT_FALSE(rt::FontLocator::ResolveFace("").has_value());
    EXPECT_FALSE(rt::FontLocator::Resolve("").has_value());
}

}  // namespace
