// sweet-bounce-balance [--runs K] [--levels A-B] [--jobs J] [--json FILE] [--plot FILE.png] [--assets DIR]
// plays every level K times with the automatic player, each run a process of the real game, and prints
// a table per level.
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/battle/SpawnDataManager.h"
#include "tools/balance/BalancePlot.h"
#include "tools/balance/BalanceReport.h"
#include "tools/common/ReadFile.h"

namespace {

struct Options {
    int runs = 100;
    std::optional<std::pair<int, int>> levels;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::optional<std::filesystem::path> json, plot, assets;
    std::filesystem::path game = SB_GAME_PATH;
};

int Usage(const std::string& error) {
    std::cerr << "sweet-bounce-balance: " << error << "\n"
              << "usage: sweet-bounce-balance [--runs K] [--levels A-B] [--jobs J] [--json FILE] [--plot "
                 "FILE.png]\n"
                 "                            [--assets DIR] [--game PATH]\n"
                 "  --runs K        plays of each level, seeds 1 to K (default 100)\n"
                 "  --levels A-B    the levels to play (default every level of the level file)\n"
                 "  --jobs J        games running at once (default: one per core)\n"
                 "  --json FILE     the table as data\n"
                 "  --plot FILE     the score spread per level against the thresholds, as a PNG\n"
                 "  --assets DIR    a resource folder the games read first (a draft DIR/Config/Spawn.json)\n"
                 "  --game PATH     the game program (default: the one built beside this tool)\n";
    return 2;
}

bool ParseInt(const std::string& text, int& out) {
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && at == text.data() + text.size();
}

std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return "option '" + flag + "' needs a value";
        const std::string value = argv[++i];
        const std::string bad = "bad value '" + value + "' for option '" + flag + "'";
        int number = 0;
        if (flag == "--runs") {
            if (!ParseInt(value, number) || number < 1) return bad;
            options.runs = number;
        } else if (flag == "--jobs") {
            if (!ParseInt(value, number) || number < 1) return bad;
            options.jobs = static_cast<unsigned>(number);
        } else if (flag == "--levels") {
            const size_t dash = value.find('-');
            int first = 0, last = 0;
            if (dash == std::string::npos) {
                if (!ParseInt(value, first)) return bad;
                last = first;
            } else if (!ParseInt(value.substr(0, dash), first) || !ParseInt(value.substr(dash + 1), last) ||
                       last < first) {
                return bad;
            }
            options.levels = {first, last};
        } else if (flag == "--json") {
            options.json = value;
        } else if (flag == "--plot") {
            options.plot = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--game") {
            options.game = value;
        } else {
            return "unknown option '" + flag + "'";
        }
    }
    return std::nullopt;
}

// Single quotes keep every character but the quote itself.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Job {
    int level;
    unsigned seed;
};

// One game, headless, in a data directory of its own; its result line, or none (with what it printed).
std::optional<balance::RunResult> Play(const Options& options, const Job& job,
                                       const std::filesystem::path& data, std::string& output) {
    std::string command = Quote(options.game.string()) + " --headless --autoplay --play-level " +
                          std::to_string(job.level) + " --seed " + std::to_string(job.seed) + " --data-dir " +
                          Quote(data.string());
    if (options.assets) command += " --assets " + Quote(options.assets->string());
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (status != 0) return std::nullopt;
    std::istringstream lines(output);
    std::optional<balance::RunResult> result;
    for (std::string line; std::getline(lines, line);)
        if (auto run = balance::ParseRunLine(line)) result = run;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto error = ParseOptions(argc, argv, options)) return Usage(*error);

    const std::filesystem::path levelFile =
        (options.assets && std::filesystem::exists(*options.assets / "Config/Spawn.json") ? *options.assets
                                                                                          : SB_ASSETS_DIR) /
        "Config/Spawn.json";
    std::vector<std::pair<int, balance::Thresholds>> levels;
    try {
        const std::optional<std::string> text = ReadFile(levelFile);
        if (!text) throw std::runtime_error("cannot read " + levelFile.string());
        const auto read = SpawnDataManager::ParseLevelFile(*text);
        if (!read) throw std::runtime_error(read.error());
        for (const SpawnConfig& level : *read) {
            if (options.levels &&
                (level.index < options.levels->first || level.index > options.levels->second))
                continue;
            levels.push_back({level.index, {level.firstRate, level.secondRate, level.thirdRate}});
        }
    } catch (const std::exception& error) {
        std::cerr << "sweet-bounce-balance: the level file " << levelFile << ": " << error.what() << "\n";
        return 1;
    }
    if (levels.empty()) return Usage("no level of the level file lies in --levels");

    std::vector<Job> jobs;
    for (const auto& [level, thresholds] : levels)
        for (int run = 1; run <= options.runs; ++run) jobs.push_back({level, static_cast<unsigned>(run)});

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sweet-bounce-balance-" + std::to_string(getpid()));
    std::vector<balance::RunResult> results;
    std::vector<std::string> failures;
    std::mutex lock;
    std::atomic<size_t> next{0};
    size_t done = 0;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            std::string output;
            const auto result = Play(options, job, scratch / std::to_string(i), output);
            std::lock_guard guard(lock);
            if (result) {
                results.push_back(*result);
            } else {
                failures.push_back("level " + std::to_string(job.level) + " seed " +
                                   std::to_string(job.seed) + ": " + (output.empty() ? "no result" : output));
            }
            std::cerr << "\rbalance: " << ++done << "/" << jobs.size() << " runs" << std::flush;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < std::min<size_t>(options.jobs, jobs.size()); ++j) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    std::cerr << "\n";
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    const std::vector<balance::LevelReport> reports = balance::Summarize(results, levels);
    std::cout << balance::FormatTable(reports);
    for (const std::string& failure : failures)
        std::cerr << "sweet-bounce-balance: failed run, " << failure << "\n";
    if (options.json) {
        std::ofstream out(*options.json);
        out << balance::ToJson(reports).dump(2) << "\n";
        if (!out) {
            std::cerr << "sweet-bounce-balance: cannot write " << *options.json << "\n";
            return 1;
        }
    }
    if (options.plot && !balance::DrawPlot(reports, *options.plot)) {
        std::cerr << "sweet-bounce-balance: cannot write " << *options.plot << "\n";
        return 1;
    }
    return failures.empty() ? 0 : 1;
}
