#include "app/GameCommandLine.h"

#include <charconv>

#include "runtime/platform/FlagReader.h"

namespace {

bool ParseCount(const std::string& text, int& count, int least) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, count);
    return error == std::errc() && at == end && count >= least;
}

}  // namespace

std::string GameCommandLineUsage() {
    return "  --play-level N     play level N straight away, as after its begin button; prints the result\n"
           "                     as one JSON line at exit\n"
           "  --autoplay         the automatic player plays (from the main menu, level after level,\n"
           "                     unless --play-level names one)\n"
           "  --record FILE      keep the session in FILE, to replay it exactly\n"
           "  --replay FILE      play a kept session back headless, on its own saved records\n"
           "  --assets DIR       read resources from DIR before the game's own (a draft "
           "DIR/Config/Spawn.json)\n"
           "  --soak N           the automatic player plays N battles from the main menu, then the program\n"
           "                     quits; pools, objects, memory and frame cost are printed on the way\n"
           "  --report-every N   with --soak: print the figures every N battles (default 50)\n";
}

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& arguments) {
    GameCommandLine result;
    GameFlags& flags = result.flags;
    bool reportEveryGiven = false;
    rt::FlagReader reader;
    reader.Switch("--autoplay", &flags.autoplay);
    reader.Valued("--play-level", [&](const std::string& v) {
        int level = 0;
        return ParseCount(v, level, 0) && (flags.playLevel = level, true);
    });
    reader.Valued("--record", [&](const std::string& v) { return !v.empty() && (flags.record = v, true); });
    reader.Valued("--replay", [&](const std::string& v) { return !v.empty() && (flags.replay = v, true); });
    reader.Valued("--assets", [&](const std::string& v) {
        return std::filesystem::is_directory(v) && (flags.assets = v, true);
    });
    reader.Valued("--soak", [&](const std::string& v) {
        int battles = 0;
        return ParseCount(v, battles, 1) && (flags.soak = battles, true);
    });
    reader.Valued("--report-every", [&](const std::string& v) {
        reportEveryGiven = true;
        return ParseCount(v, flags.reportEvery, 1);
    });
    result.error = reader.Read(arguments, &result.rest);
    if (!result.error.empty()) return result;
    if (flags.replay && (flags.playLevel || flags.autoplay || flags.record)) {
        result.error =
            "option '--replay' takes the session's options from its file: drop --play-level, "
            "--autoplay and --record";
    } else if (flags.soak && (flags.playLevel || flags.replay)) {
        result.error = "option '--soak' plays from the main menu: drop --play-level and --replay";
    } else if (reportEveryGiven && !flags.soak) {
        result.error = "option '--report-every' goes with --soak";
    }
    return result;
}
