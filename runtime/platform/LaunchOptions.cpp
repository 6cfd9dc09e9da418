#include "runtime/platform/LaunchOptions.h"

#include <charconv>

#include "runtime/core/FloatText.h"
#include "runtime/platform/FlagReader.h"

namespace rt {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = FromChars(text.data(), end, out);
    return error == std::errc() && at == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    return width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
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
    flags.Valued("--frames", [&](const std::string& v) {
        long long n;
        return ParseNumber(v, n) && n > 0 && (o.frames = n, true);
    });
    flags.Valued("--dt", [&](const std::string& v) {
        double d;
        return ParseNumber(v, d) && d > 0 && d <= 1 && (o.dt = d, true);
    });
    flags.Valued("--seed", [&](const std::string& v) {
        uint32_t s;
        return ParseNumber(v, s) && (o.seed = s, true);
    });
    flags.Valued("--data-dir",
                 [&](const std::string& v) { return !v.empty() && (o.dataDirectory = v, true); });
    flags.Valued("--lang", [&](const std::string& v) {
        auto l = ParseLanguageCode(v);
        return l && (o.language = l, true);
    });
    flags.Valued("--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); });
    flags.Valued("--screenshot",
                 [&](const std::string& v) { return !v.empty() && (o.screenshot = v, true); });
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
