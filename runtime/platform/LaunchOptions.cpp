#include "runtime/platform/LaunchOptions.h"

#include <limits>
#include <string_view>

#include "runtime/core/ParseNumber.h"
#include "runtime/platform/FlagReader.h"

namespace rt {
namespace {

// Reads a number above 0 and at most `most` into the flag (a Number or an optional one).
template <class Number, class Flag>
FlagReader::Reader PositiveInto(Flag& flag, Number most) {
    return [&flag, most](const std::string& value) {
        std::optional<Number> number = ParseNumber<Number>(value);
        if (!number || !(*number > 0 && *number <= most)) return false;
        flag = *number;
        return true;
    };
}

// Reads any number the type holds into the flag.
template <class Number>
FlagReader::Reader NumberInto(std::optional<Number>& flag) {
    return [&flag](const std::string& value) {
        std::optional<Number> number = ParseNumber<Number>(value);
        if (!number) return false;
        flag = number;
        return true;
    };
}

// Reads a path into the flag unless it is empty.
FlagReader::Reader PathInto(std::optional<std::filesystem::path>& flag) {
    return [&flag](const std::string& value) {
        if (value.empty()) return false;
        flag = value;
        return true;
    };
}

FlagReader::Reader LanguageInto(std::optional<SystemLanguage>& flag) {
    return [&flag](const std::string& value) {
        std::optional<SystemLanguage> language = ParseLanguageCode(value);
        if (!language) return false;
        flag = language;
        return true;
    };
}

bool IsScreenSide(const std::optional<int>& side) { return side && *side >= 16 && *side <= 16384; }

// Reads "WxH" into the width and height.
FlagReader::Reader SizeInto(int& width, int& height) {
    return [&width, &height](const std::string& value) {
        const size_t x = value.find('x');
        if (x == std::string::npos) return false;
        const std::string_view text = value;
        const std::optional<int> readWidth = ParseNumber<int>(text.substr(0, x));
        const std::optional<int> readHeight = ParseNumber<int>(text.substr(x + 1));
        if (!IsScreenSide(readWidth) || !IsScreenSide(readHeight)) return false;
        width = *readWidth;
        height = *readHeight;
        return true;
    };
}

}  // namespace

std::string CommandLineUsage(const std::string& program) {
    std::string indent(program.size() + 8, ' ');
    return "usage: " + program +
           " [--headless] [--frames N] [--dt SECONDS] [--seed N] [--data-dir DIR] [--lang "
           "CODE]\n" +
           indent +
           "[--size WxH] [--fullscreen] [--mute] [--touch] [--screenshot FILE] [--help] "
           "[--version]\n"
           "  --headless         run without a window or sound device, on a manual clock\n"
           "  --frames N         stop after N frames\n"
           "  --dt SECONDS       the headless frame step (default 1/60)\n"
           "  --seed N           seed the random generator\n"
           "  --data-dir DIR     where saves and the log live\n"
           "  --lang CODE        en, zh (zh-Hans), zh-Hans or zh-Hant; fr, de, es, it, pt, ru, ja and ko\n"
           "                     have no texts yet and show English\n"
           "  --size WxH         window or headless screen size in pixels (default 540x960)\n"
           "  --fullscreen       start in full screen (F11 toggles)\n"
           "  --mute             no sound\n"
           "  --touch            play with real multi-touch (the game then ignores the mouse)\n"
           "  --screenshot FILE  draw the last frame into a PNG\n";
}

Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions o;
    FlagReader flags;
    flags.Valued("--frames", PositiveInto(o.frames, std::numeric_limits<long long>::max()));
    flags.Valued("--dt", PositiveInto(o.dt, 1.0));
    flags.Valued("--seed", NumberInto(o.seed));
    flags.Valued("--data-dir", PathInto(o.dataDirectory));
    flags.Valued("--lang", LanguageInto(o.language));
    flags.Valued("--size", SizeInto(o.width, o.height));
    flags.Valued("--screenshot", PathInto(o.screenshot));
    flags.Switch("--headless", &o.headless);
    flags.Switch("--fullscreen", &o.fullscreen);
    flags.Switch("--mute", &o.mute);
    flags.Switch("--touch", &o.touch);
    flags.Switch("--help", &o.help);
    flags.Switch("-h", &o.help);
    flags.Switch("--version", &o.version);
    if (Result<void> read = flags.Read(arguments); !read) return read.failure();
    return o;
}

}  // namespace rt
