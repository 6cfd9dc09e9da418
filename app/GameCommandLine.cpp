#include "app/GameCommandLine.h"

#include "runtime/core/ParseNumber.h"
#include "runtime/platform/FlagReader.h"

namespace {

std::optional<int> ParseCount(const std::string& text, int least) {
    std::optional<int> count = rt::ParseNumber<int>(text);
    if (!count || *count < least) return std::nullopt;
    return count;
}

// Reads a whole number of at least `least` into the flag.
rt::FlagReader::Reader CountInto(std::optional<int>& flag, int least) {
    return [&flag, least](const std::string& value) {
        std::optional<int> count = ParseCount(value, least);
        if (!count) return false;
        flag = count;
        return true;
    };
}

// Reads a path into the flag when `usable` accepts it.
rt::FlagReader::Reader PathInto(std::optional<std::filesystem::path>& flag,
                                bool (*usable)(const std::string& value)) {
    return [&flag, usable](const std::string& value) {
        if (!usable(value)) return false;
        flag = value;
        return true;
    };
}

bool NotEmpty(const std::string& value) { return !value.empty(); }
// A folder this user cannot reach is no folder to read from, not a crash.
bool IsFolder(const std::string& value) {
    std::error_code unreachable;
    return std::filesystem::is_directory(value, unreachable);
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
    GameFlags flags;
    bool reportEveryGiven = false;
    rt::FlagReader reader;
    reader.Switch("--autoplay", &flags.autoplay);
    reader.Valued("--play-level", CountInto(flags.playLevel, 0));
    reader.Valued("--record", PathInto(flags.record, NotEmpty));
    reader.Valued("--replay", PathInto(flags.replay, NotEmpty));
    reader.Valued("--assets", PathInto(flags.assets, IsFolder));
    reader.Valued("--soak", CountInto(flags.soak, 1));
    reader.Valued("--report-every", [&](const std::string& v) {
        reportEveryGiven = true;
        std::optional<int> count = ParseCount(v, 1);
        if (!count) return false;
        flags.reportEvery = *count;
        return true;
    });
    if (rt::Result<void> read = reader.Read(arguments, &result.rest); !read) {
        result.flags = read.failure();
    } else if (flags.replay && (flags.playLevel || flags.autoplay || flags.record)) {
        result.flags = rt::Failure{
            "option '--replay' takes the session's options from its file: drop --play-level, "
            "--autoplay and --record"};
    } else if (flags.soak && (flags.playLevel || flags.replay)) {
        result.flags =
            rt::Failure{"option '--soak' plays from the main menu: drop --play-level and --replay"};
    } else if (reportEveryGiven && !flags.soak) {
        result.flags = rt::Failure{"option '--report-every' goes with --soak"};
    } else {
        result.flags = flags;
    }
    return result;
}
