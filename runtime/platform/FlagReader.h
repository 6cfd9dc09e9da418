#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

// Reads a command line of switches ("--mute") and flags with a value ("--dt 0.02" or "--dt=0.02"),
// with the same words for what is wrong everywhere a program reads its flags.
class FlagReader {
public:
    // Takes a flag's value; false when the value is bad.
    using Reader = std::function<bool(const std::string& value)>;

    void Switch(const std::string& flag, bool* target) { _switches[flag] = target; }
    void Valued(const std::string& flag, Reader reader) { _valued[flag] = std::move(reader); }

    // Fails with one line naming the first bad flag. An argument neither table knows (a switch given a
    // value among them) goes to `unknown`, or is the failure without it.
    Result<void> Read(const std::vector<std::string>& arguments,
                      std::vector<std::string>* unknown = nullptr) const;

private:
    std::map<std::string, bool*> _switches;
    std::map<std::string, Reader> _valued;
};

}  // namespace rt
