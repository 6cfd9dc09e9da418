// The command line the review-sheet tools share: TOOL OUT.png [--option VALUE]... [NAME]...
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class SheetCommandLine {
public:
    // What a tool returns when its command line is bad.
    static constexpr int kBadLine = 2;

    // Both texts must outlive the command line; the usage is printed as it is.
    SheetCommandLine(const char* tool, const char* usage);
    SheetCommandLine(const SheetCommandLine&) = delete;
    SheetCommandLine& operator=(const SheetCommandLine&) = delete;

    // Each value read goes straight to the place given, which must outlive Parse; a default is whatever
    // the place holds. "--flag N" is a whole number from low to high.
    void AddNumber(const char* flag, int low, int high, int& value);
    void AddPath(const char* flag, std::filesystem::path& value);
    // Arguments that are no option go to names; without this they are refused.
    void AcceptNames(std::vector<std::string>& names);

    // Reads the output file, then the options. On a bad line prints what is wrong under the tool's
    // name, then the usage, and returns false.
    bool Parse(int argc, char** argv, std::filesystem::path& output);

private:
    struct Option {
        std::string flag;
        // False, with the message printed, when the value is refused.
        std::function<bool(const std::string& value)> read;
    };
    bool ParseOptions(int argc, char** argv);

    const char* _tool;
    const char* _usage;
    std::vector<Option> _options;
    std::vector<std::string>* _names = nullptr;
};
