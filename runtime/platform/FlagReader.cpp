#include "runtime/platform/FlagReader.h"

#include <optional>

namespace rt {

Result<void> FlagReader::Read(const std::vector<std::string>& arguments,
                              std::vector<std::string>* unknown) const {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (auto sw = _switches.find(flag); sw != _switches.end() && !inlineValue) {
            *sw->second = true;
            continue;
        }
        auto reader = _valued.find(flag);
        if (reader == _valued.end()) {
            if (!unknown) return Failure{"unknown option '" + arguments[i] + "'"};
            unknown->push_back(arguments[i]);
            continue;
        }
        if (!inlineValue && i + 1 >= arguments.size()) return Failure{"option '" + flag + "' needs a value"};
        const std::string value = inlineValue ? *inlineValue : arguments[++i];
        if (!reader->second(value)) return Failure{"bad value '" + value + "' for option '" + flag + "'"};
    }
    return {};
}

}  // namespace rt
