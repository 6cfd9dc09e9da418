/*
 * Checks what the command line stores and prints for good and bad arguments. The Parse helper
 * registers one path option, one number option and, on request, names, then captures stderr around
 * the call and hands everything back in a Parsed. The first test covers accepted lines and
 * defaults, the second refused lines with their exact messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sheet/SheetCommandLine.h"

namespace {

constexpr const char* kUsage = "usage: tool OUT.png\n";

// The starting values double as the option defaults, so a test can tell an option that was never
// stored from one that was.
struct Parsed {
    bool ok = false;
    std::string error;  // what was printed, the usage included
    std::filesystem::path output, dir = "default";
    int cell = 220;
    std::vector<std::string> names;
};

Parsed Parse(std::vector<std::string> arguments, bool acceptNames) {
    // The program's name takes the first place as in a real argv, so an empty list reaches the
    // parser with argc 1.
    arguments.insert(arguments.begin(), "tool");
    std::vector<char*> argv;
    // The pointers lead into the strings of this function's own copy, which must not grow or
    // change after this loop.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Parsed parsed;
    SheetCommandLine commandLine("tool", kUsage);
    commandLine.AddPath("--dir", parsed.dir);
    commandLine.AddNumber("--cell", 32, 2048, parsed.cell);
    if (acceptNames) commandLine.AcceptNames(parsed.names);
    // Capturing has to be ended by GetCapturedStderr, which also gives stderr back; the reason for
    // a failed check can then be printed.
    testing::internal::CaptureStderr();
    parsed.ok = commandLine.Parse(static_cast<int>(argv.size()), argv.data(), parsed.output);
    parsed.error = testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(SheetCommandLineTest, ReadsTheOutputOptionsAndNames) {
    // Names stand before and after the options, which shows that they keep their order and that
    // option values are not taken for names.
    const Parsed parsed = Parse({"out.png", "Lollipop", "--cell", "400", "--dir", "art", "Button"}, true);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.output.string(), "out.png");
    EXPECT_EQ(parsed.cell, 400);
    EXPECT_EQ(parsed.dir.string(), "art");
    EXPECT_EQ(parsed.names, (std::vector<std::string>{"Lollipop", "Button"}));

    const Parsed defaults = Parse({"out.png"}, false);
    ASSERT_TRUE(defaults.ok) << defaults.error;
    EXPECT_EQ(defaults.cell, 220);
    EXPECT_EQ(defaults.dir.string(), "default");
}

TEST(SheetCommandLineTest, ABadLineSaysWhatIsWrongThenTheUsage) {
    struct Case {
        std::vector<std::string> arguments;
        bool acceptNames;
        std::string message;
    };
    // An empty message marks lines refused for lack of an output file, where only the usage is
    // printed. 31 and 2049 lie one step outside the range on either side. The last case turns
    // names off, so a plain word becomes an unknown option.
    const Case cases[] = {
        {{}, true, ""},
        {{"--cell", "400"}, true, ""},
        {{"--help"}, true, ""},
        {{"out.png", "--cell"}, true, "tool: --cell needs a value\n"},
        {{"out.png", "--cell", "31"}, true, "tool: --cell must be 32..2048, got '31'\n"},
        {{"out.png", "--cell", "2049"}, true, "tool: --cell must be 32..2048, got '2049'\n"},
        {{"out.png", "--cell", "300px"}, true, "tool: --cell must be 32..2048, got '300px'\n"},
        {{"out.png", "--cell", ""}, true, "tool: --cell must be 32..2048, got ''\n"},
        {{"out.png", "--size", "3"}, true, "tool: unknown option '--size'\n"},
        {{"out.png", "Lollipop"}, false, "tool: unknown option 'Lollipop'\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.arguments, c.acceptNames);
        // Names the case in the report, since the checks are the same lines for every case.
        SCOPED_TRACE(c.message.empty() ? "usage only" : c.message);
        EXPECT_FALSE(parsed.ok);
        // Comparing the whole text catches a missing usage as well as an extra message.
        EXPECT_EQ(parsed.error, c.message + kUsage);
        EXPECT_EQ(parsed.cell, 220) << "a refused value is not kept";
    }
}

}  // namespace
