// The CPU a window costs on one screen, for scripts/idle-cost.sh, which runs two of these side by side
// under one Xvfb. A whole-process workload: the real host with a window and the game's own frame loop
// and pacing; it prints the process's CPU seconds per wall second over the measured seconds.
//
// usage: bench_idle_window start|battle|paused SECONDS
//   start   the main menu, as the start scene leads to it
//   battle  level 1 of the fixture levels, playing, then its result screen
//   paused  the same level, paused by its pause button
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/GameResources.h"
#include "game/battle/SpawnDataManager.h"
#include "game/data/GameSession.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameController.h"
#include "game/flow/GameState.h"
#include "game/ui/BattlePanel.h"
#include "game/ui/ColorTransition.h"
#include "runtime/platform/Host.h"
#include "runtime/resources/Resources.h"
#include "runtime/ui/Button.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RunFor(rt::Host& host, double seconds) {
    const double end = WallSeconds() + seconds;
    while (WallSeconds() < end && !host.engine().quitRequested()) host.Frame();
}

bool Shows(GameState state) {
    GameController* controller = GameController::GetInstance();
    if (!controller || CommonUtil::IsTransiting() || ColorTransition::GetInstance()) return false;
    auto found = controller->handlerDict.find(state);
    return found != controller->handlerDict.end() && controller->currentHandler == found->second.get();
}

// Frames until the state's screen is up and uncovered; false after ten seconds.
bool RunUntilShown(rt::Host& host, GameState state) {
    const double end = WallSeconds() + 10;
    while (!Shows(state)) {
        if (WallSeconds() > end || host.engine().quitRequested()) return false;
        host.Frame();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string screen = argc > 1 ? argv[1] : "";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
    if ((screen != "start" && screen != "battle" && screen != "paused") || !(seconds > 0)) {
        std::fprintf(stderr, "usage: bench_idle_window start|battle|paused SECONDS\n");
        return 2;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      ("sweet-bounce-idle-" + screen + "-" + std::to_string(getpid()));
    bench::UseMediaDrivers();
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/flow", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::LaunchOptions options;
    options.mute = true;
    options.seed = 1;
    options.dataDirectory = data;
    int code = 0;
    {
        rt::Host host(options);
        if (!host.Boot()) return 1;
        if (!RunUntilShown(host, GameState::Main)) return 1;
        if (screen != "start") {
            GameSession::userData.SetTutorial(false);
            if (!CommonUtil::EnterBattle(SpawnDataManager::GetInstance().GetSpawnData(1))) return 1;
            if (!RunUntilShown(host, GameState::Battle)) return 1;
            BattlePanel* panel = BattlePanel::GetInstance();
            if (!panel || !panel->pauseBtn) return 1;
            if (screen == "paused") panel->pauseBtn->onClick.Invoke();
        }
        // Whatever opened last has finished opening by then.
        RunFor(host, 1);
        const double cpuStart = CpuSeconds(), wallStart = WallSeconds();
        RunFor(host, seconds);
        const double share = (CpuSeconds() - cpuStart) / (WallSeconds() - wallStart);
        std::printf("%s: %.1f%% of a core\n", screen.c_str(), 100 * share);
        code = host.engine().quitRequested() ? 1 : 0;
    }
    std::filesystem::remove_all(data);
    return code;
}
