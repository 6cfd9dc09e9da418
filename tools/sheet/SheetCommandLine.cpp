/*
 * Turns a tool's arguments into values through a table of flags, each paired with a closure that
 * checks and stores its value. The flags must be registered before Parse, which hands everything
 * after the output file to ParseOptions. Values are stored as they are read, so a line that fails
 * halfway leaves the earlier ones changed, while the output path is set only on success.
 */
#include "tools/sheet/SheetCommandLine.h"

#include <algorithm>
#include <cstdio>

#include "runtime/core/ParseNumber.h"

SheetCommandLine::SheetCommandLine(const char* tool, const char* usage) : _tool(tool), _usage(usage) {}

void SheetCommandLine::AddNumber(const char* flag, int low, int high, int& value) {
    // Holds this object, the flag pointer and a reference to the target, so all three must still
    // be alive when Parse runs.
    _options.push_back({flag, [this, flag, low, high, &value](const std::string& text) {
                            const std::optional<int> number = rt::ParseNumber<int>(text);
                            // Both ends are allowed: with 1..8, 8 passes and 9 is refused.
                            if (!number || *number < low || *number > high) {
                                std::fprintf(stderr, "%s: %s must be %d..%d, got '%s'\n", _tool, flag, low,
                                             high, text.c_str());
                                return false;
                            }
                            value = *number;
                            return true;
                        }});
}

void SheetCommandLine::AddPath(const char* flag, std::filesystem::path& value) {
    _options.push_back({flag, [&value](const std::string& text) {
                            value = text;
                            return true;
                        }});
}

void SheetCommandLine::AcceptNames(std::vector<std::string>& names) { _names = &names; }

bool SheetCommandLine::Parse(int argc, char** argv, std::filesystem::path& output) {
    // A tool started with an option first, --help among them, has no output file to write.
    const bool parsed = argc >= 2 && !std::string(argv[1]).starts_with("--") && ParseOptions(argc, argv);
    // The argc test comes first, so argv[1] is never read when it is absent.
    if (!parsed) {
        std::fputs(_usage, stderr);
        return false;
    }
    output = argv[1];
    return true;
}

bool SheetCommandLine::ParseOptions(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto option = std::find_if(_options.begin(), _options.end(),
                                         [&](const Option& candidate) { return candidate.flag == argument; });
        if (option != _options.end()) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs a value\n", _tool, argument.c_str());
                return false;
            }
            // The next argument is taken as the value whatever it looks like, even one starting
            // with "--".
            if (!option->read(argv[++i])) return false;
        } else if (argument.starts_with("--") || !_names) {
            std::fprintf(stderr, "%s: unknown option '%s'\n", _tool, argument.c_str());
            return false;
        } else {
            _names->push_back(argument);
        }
    }
    return true;
}
