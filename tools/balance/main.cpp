// sweet-bounce-balance [--seeds A-B] [--tune A-B] [--levels A-B] [--jobs J] [--json FILE] [--plot FILE.png]
//                      [--assets DIR] [--game PATH] [--reuse FILE.json]
// plays every level once per seed with the automatic player, each run a process of the real game, and
// prints a table per level; with --tune it first chooses thresholds on the tuning seeds and reports them on
// the other seeds.
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/battle/SpawnDataManager.h"
#include "runtime/core/ParseNumber.h"
#include "tools/balance/BalancePlot.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/BalanceTuning.h"
#include "tools/common/ReadFile.h"

namespace {

using Range = std::pair<int, int>;

struct Options {
    Range seeds{1, 100};
    std::optional<Range> tune, levels;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::optional<std::filesystem::path> json, plot, assets;
    std::vector<std::filesystem::path> reuse;
    std::filesystem::path game = SB_GAME_PATH;
};

int Usage(const std::string& error) {
    std::cerr << "sweet-bounce-balance: " << error << "\n"
              << "usage: sweet-bounce-balance [--seeds A-B] [--tune A-B] [--levels A-B] [--jobs J] [--json "
                 "FILE]\n"
                 "                            [--plot FILE.png] [--assets DIR] [--game PATH] [--reuse FILE]\n"
                 "  --seeds A-B     the seeds each level is played with (default 1-100)\n"
                 "  --tune A-B      choose thresholds on these seeds, then report them on --seeds; the two\n"
                 "                  must not overlap\n"
                 "  --levels A-B    the levels to play (default every level of the level file)\n"
                 "  --jobs J        games running at once (default: one per core)\n"
                 "  --json FILE     the tables, the chosen thresholds and every run, as data\n"
                 "  --plot FILE     won share, star shares and score spread per level, as a PNG\n"
                 "  --assets DIR    a resource folder the games read first (a draft DIR/Config/Spawn.json)\n"
                 "  --game PATH     the game program (default: the one built beside this tool)\n"
                 "  --reuse FILE    take the runs of a former --json whose level is unchanged instead of\n"
                 "                  playing them again (may be given more than once)\n";
    return 2;
}

bool ParseInt(const std::string& text, int& out) {
    std::optional<int> number = rt::ParseNumber<int>(text);
    if (number) out = *number;
    return number.has_value();
}

// "A-B" or "A", with 0 < A <= B.
std::optional<Range> ParseRange(const std::string& value) {
    const size_t dash = value.find('-');
    int first = 0, last = 0;
    if (dash == std::string::npos) {
        if (!ParseInt(value, first)) return std::nullopt;
        last = first;
    } else if (!ParseInt(value.substr(0, dash), first) || !ParseInt(value.substr(dash + 1), last)) {
        return std::nullopt;
    }
    if (first < 1 || last < first) return std::nullopt;
    return Range{first, last};
}

std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return "option '" + flag + "' needs a value";
        const std::string value = argv[++i];
        const std::string bad = "bad value '" + value + "' for option '" + flag + "'";
        int number = 0;
        if (flag == "--seeds" || flag == "--tune" || flag == "--levels") {
            const std::optional<Range> range = ParseRange(value);
            if (!range) return bad;
            (flag == "--seeds"  ? options.seeds
             : flag == "--tune" ? options.tune.emplace()
                                : options.levels.emplace()) = *range;
        } else if (flag == "--jobs") {
            if (!ParseInt(value, number) || number < 1) return bad;
            options.jobs = static_cast<unsigned>(number);
        } else if (flag == "--json") {
            options.json = value;
        } else if (flag == "--plot") {
            options.plot = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--game") {
            options.game = value;
        } else if (flag == "--reuse") {
            options.reuse.push_back(value);
        } else {
            return "unknown option '" + flag + "'";
        }
    }
    if (options.tune && options.tune->first <= options.seeds.second &&
        options.seeds.first <= options.tune->second)
        return "the tuning seeds " + std::to_string(options.tune->first) + "-" +
               std::to_string(options.tune->second) + " overlap the validation seeds " +
               std::to_string(options.seeds.first) + "-" + std::to_string(options.seeds.second);
    return std::nullopt;
}

// Single quotes keep every character but the quote itself.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Level {
    int index;
    balance::Thresholds thresholds;
    // What the play depends on (everything but the thresholds), so kept runs are used only while it holds.
    std::string play;
};

// FNV-1a: the same text gives the same number on every build.
std::string Fingerprint(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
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

std::vector<Level> ReadLevels(const Options& options) {
    const std::filesystem::path levelFile =
        (options.assets && std::filesystem::exists(*options.assets / "Config/Spawn.json") ? *options.assets
                                                                                          : SB_ASSETS_DIR) /
        "Config/Spawn.json";
    const std::optional<std::string> text = ReadFile(levelFile);
    if (!text) throw std::runtime_error("the level file " + levelFile.string() + " cannot be read");
    std::vector<Level> levels;
    auto read = SpawnDataManager::ParseLevelFile(*text);
    if (!read) throw std::runtime_error("the level file " + levelFile.string() + ": " + read.error());
    for (SpawnConfig level : *read) {
        if (options.levels && (level.index < options.levels->first || level.index > options.levels->second))
            continue;
        const balance::Thresholds thresholds{level.firstRate, level.secondRate, level.thirdRate};
        level.firstRate = level.secondRate = level.thirdRate = 0;
        levels.push_back({level.index, thresholds, Fingerprint(level.Serialize())});
    }
    return levels;
}

// The runs a former report kept, by level fingerprint and seed.
std::map<std::pair<std::string, unsigned>, balance::RunResult> ReadKept(const std::filesystem::path& file) {
    std::map<std::pair<std::string, unsigned>, balance::RunResult> kept;
    const std::optional<std::string> text = ReadFile(file);
    if (!text) throw std::runtime_error("cannot read " + file.string());
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("runs") || !json["runs"].is_array())
        throw std::runtime_error(file.string() + " is not a report of this tool (no \"runs\" list)");
    for (const nlohmann::json& run : json["runs"]) {
        try {
            balance::RunResult result{run.at("level").get<int>(), run.at("seed").get<unsigned>(),
                                      run.at("score").get<int>(), 0, false};
            kept[{run.at("play").get<std::string>(), result.seed}] = result;
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(file.string() + ": a damaged run: " + run.dump() + " (" + error.what() +
                                     ")");
        }
    }
    return kept;
}

std::vector<std::pair<int, balance::Thresholds>> ThresholdsOf(const std::vector<Level>& levels) {
    std::vector<std::pair<int, balance::Thresholds>> out;
    for (const Level& level : levels) out.push_back({level.index, level.thresholds});
    return out;
}

std::string SeedText(Range seeds) { return std::to_string(seeds.first) + "-" + std::to_string(seeds.second); }

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto error = ParseOptions(argc, argv, options)) return Usage(*error);

    std::vector<Level> levels;
    std::map<std::pair<std::string, unsigned>, balance::RunResult> kept;
    int levelCount = 0;
    try {
        levels = ReadLevels(options);
        Options every = options;
        every.levels.reset();
        levelCount = static_cast<int>(ReadLevels(every).size());
        for (const auto& file : options.reuse) kept.merge(ReadKept(file));
    } catch (const std::exception& error) {
        std::cerr << "sweet-bounce-balance: " << error.what() << "\n";
        return 1;
    }
    if (levels.empty()) return Usage("no level of the level file lies in --levels");

    std::vector<Job> jobs;
    std::vector<balance::RunResult> results;
    std::map<int, std::string> plays;
    for (const Level& level : levels) plays[level.index] = level.play;
    for (const std::optional<Range>& sample : {options.tune, std::optional<Range>(options.seeds)}) {
        if (!sample) continue;
        for (const Level& level : levels)
            for (int seed = sample->first; seed <= sample->second; ++seed) {
                const auto found = kept.find({level.play, static_cast<unsigned>(seed)});
                if (found != kept.end())
                    results.push_back(found->second);
                else
                    jobs.push_back({level.index, static_cast<unsigned>(seed)});
            }
    }

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sweet-bounce-balance-" + std::to_string(getpid()));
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
            if (++done % 100 == 0 || done == jobs.size())
                std::cerr << "\rbalance: " << done << "/" << jobs.size() << " runs" << std::flush;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < std::min<size_t>(options.jobs, jobs.size()); ++j) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    if (!jobs.empty()) std::cerr << "\n";
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    auto inSample = [&results](Range seeds) {
        std::vector<balance::RunResult> runs;
        for (const balance::RunResult& run : results)
            if (run.seed >= static_cast<unsigned>(seeds.first) &&
                run.seed <= static_cast<unsigned>(seeds.second))
                runs.push_back(run);
        return runs;
    };
    nlohmann::ordered_json json;
    std::vector<std::pair<int, balance::Thresholds>> thresholds = ThresholdsOf(levels);
    if (options.tune) {
        const auto tuning = balance::Summarize(inSample(*options.tune), thresholds);
        const auto chosen = balance::ChooseThresholds(tuning, levelCount);
        for (auto& [level, t] : thresholds)
            if (auto found = chosen.find(level); found != chosen.end()) t = found->second;
        const auto retuned = balance::Summarize(inSample(*options.tune), thresholds);
        std::cout << "Tuned on seeds " << SeedText(*options.tune) << ":\n"
                  << balance::FormatTable(retuned) << "\nValidated on seeds " << SeedText(options.seeds)
                  << ":\n";
        json["tuning"] = {{"seeds", SeedText(*options.tune)}, {"levels", balance::ToJson(retuned)["levels"]}};
        nlohmann::ordered_json picked = nlohmann::ordered_json::object();
        for (const auto& [level, t] : thresholds)
            picked[std::to_string(level)] = {t.first, t.second, t.third};
        json["thresholds"] = picked;
    }
    const auto validation = balance::Summarize(inSample(options.seeds), thresholds);
    const auto verdicts = balance::Judge(validation);
    std::cout << balance::FormatJudgedTable(validation, verdicts);
    for (const std::string& failure : failures)
        std::cerr << "sweet-bounce-balance: failed run, " << failure << "\n";

    if (options.json) {
        json["validation"] = {{"seeds", SeedText(options.seeds)},
                              {"levels", balance::ToJson(validation)["levels"]}};
        nlohmann::ordered_json runs = nlohmann::ordered_json::array();
        for (const balance::RunResult& run : results)
            runs.push_back(
                {{"level", run.level}, {"play", plays[run.level]}, {"seed", run.seed}, {"score", run.score}});
        json["runs"] = runs;
        std::ofstream out(*options.json);
        out << json.dump(1) << "\n";
        if (!out) {
            std::cerr << "sweet-bounce-balance: cannot write " << *options.json << "\n";
            return 1;
        }
    }
    if (options.plot && !balance::DrawPlot(validation, *options.plot)) {
        std::cerr << "sweet-bounce-balance: cannot write " << *options.plot << "\n";
        return 1;
    }
    return failures.empty() ? 0 : 1;
}
