#include "app/GameCommandLine.h"

#include <charconv>

namespace {

bool ParseLevel(const std::string& text, int& level) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, level);
    return error == std::errc() && at == end && level >= 0;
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
           "DIR/Config/Spawn.json)\n";
}

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& arguments) {
    GameCommandLine result;
    GameFlags& flags = result.flags;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "--autoplay" && !inlineValue) {
            flags.autoplay = true;
            continue;
        }
        if (flag != "--play-level" && flag != "--record" && flag != "--replay" && flag != "--assets") {
            result.rest.push_back(arguments[i]);
            continue;
        }
        if (!inlineValue && i + 1 >= arguments.size()) {
            result.error = "option '" + flag + "' needs a value";
            return result;
        }
        const std::string value = inlineValue ? *inlineValue : arguments[++i];
        int level = 0;
        if (flag == "--play-level" && ParseLevel(value, level)) {
            flags.playLevel = level;
        } else if (flag == "--record" && !value.empty()) {
            flags.record = value;
        } else if (flag == "--replay" && !value.empty()) {
            flags.replay = value;
        } else if (flag == "--assets" && std::filesystem::is_directory(value)) {
            flags.assets = value;
        } else {
            result.error = "bad value '" + value + "' for option '" + flag + "'";
            return result;
        }
    }
    if (flags.replay && (flags.playLevel || flags.autoplay || flags.record))
        result.error =
            "option '--replay' takes the session's options from its file: drop --play-level, "
            "--autoplay and --record";
    return result;
}
