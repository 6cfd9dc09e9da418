#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/ui/BattlePanel.h"
#include "game/ui/InfoPanel.h"
#include "tests/e2e/MenuFlowFixture.h"
#include "tests/runtime/render/ScreenshotImage.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Rgb = ScreenshotImage::Rgb;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool Installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with extra environment entries (which win over the inherited ones); -1 when it
// cannot start. Actions may redirect its output.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (const auto& each : arguments) argv.push_back(const_cast<char*>(each.c_str()));
    for (const auto& each : environment) envp.push_back(const_cast<char*>(each.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Waits for the process to end by itself; false (and it is killed) after the timeout.
bool WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// A started program that is stopped, if it still runs, when the test leaves.
class Process {
public:
    explicit Process(pid_t pid) : _pid(pid) {}
    ~Process() {
        if (_pid > 0) WaitFor(_pid, 0ms);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return _pid > 0; }
    // Asks it to quit (SIGTERM, which SDL turns into a quit event) and waits; false when it would not.
    bool Quit(std::chrono::milliseconds timeout) {
        kill(_pid, SIGTERM);
        const bool quit = WaitFor(_pid, timeout);
        _pid = -1;
        return quit;
    }

private:
    pid_t _pid;
};

// Whether the log file holds a line with the text, waiting for it at most the timeout.
bool LogSays(const std::filesystem::path& log, const std::string& text, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// An X server of its own on a free display, stopped with the test.
class VirtualDisplay {
public:
    // Tries free display numbers until a server listens on one, for at most 15 s each.
    VirtualDisplay() {
        for (int number = 100 + getpid() % 400; number < 1000 && _display.empty(); number += 7) {
            const std::string name = std::to_string(number);
            const std::filesystem::path socket = "/tmp/.X11-unix/X" + name;
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + name + "-lock"))
                continue;
            _pid = Spawn({"Xvfb", ":" + name, "-screen", "0", "720x1280x24", "-nolisten", "tcp", "-noreset"},
                         {});
            if (_pid <= 0) return;
            const auto until = std::chrono::steady_clock::now() + 15s;
            while (std::chrono::steady_clock::now() < until) {
                if (std::filesystem::exists(socket)) {
                    _display = ":" + name;
                    break;
                }
                // A server that quit lost the number to another one: try the next.
                if (waitpid(_pid, nullptr, WNOHANG) == _pid) break;
                std::this_thread::sleep_for(50ms);
            }
            if (_display.empty()) {
                WaitFor(_pid, 0ms);
                _pid = -1;
            }
        }
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        WaitFor(_pid, 5s);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server could start.
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

class RealWindowTest : public MenuFlowTest {
protected:
    // xdotool on the virtual display; true when it succeeded.
    bool Xdotool(const std::string& arguments) const {
        return std::system(("DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) ==
               0;
    }
    // The game's window as it shows now (the renderer may make the window again at start-up); empty
    // when none shows within 20 s.
    std::string GameWindow() const {
        FILE* search =
            popen(("DISPLAY=" + display +
                   " timeout 20 xdotool search --sync --onlyvisible --name 'Sweet Bounce' | tail -n 1")
                      .c_str(),
                  "r");
        if (!search) return {};
        char id[64] = {};
        const bool found = fgets(id, sizeof id, search) != nullptr;
        pclose(search);
        return found ? std::string(id, strcspn(id, "\n")) : std::string();
    }
    // A real press and release of the left button at a screen point (origin at the lower left).
    bool ClickAt(rt::Vector2 at) const {
        const std::string window = GameWindow();
        const std::string x = std::to_string(static_cast<int>(at.x));
        const std::string y = std::to_string(kHeight - static_cast<int>(at.y));
        return !window.empty() && Xdotool("mousemove --window " + window + " " + x + " " + y) &&
               Xdotool("mousedown 1") && (std::this_thread::sleep_for(150ms), Xdotool("mouseup 1"));
    }

    // The main menu headless, on a fresh data directory at the window's size: this records the tutorial
    // as done and tells where the buttons are. Gives the directory.
    std::filesystem::path BootMenuHeadless(const std::string& label) {
        const auto data = std::filesystem::temp_directory_path() /
                          ("sweet-bounce-" + label + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        fixtureLevels = false;
        rt::LaunchOptions options = rt::testing::Harness::HeadlessOptions(data);
        options.width = kWidth;
        options.height = kHeight;
        BootMenu(options);
        WaitForItems();
        return data;
    }
    // The game in a window on the display, with its log in `log` and its last frame saved to `shot`.
    pid_t LaunchGame(const std::filesystem::path& data, const std::filesystem::path& shot,
                     const std::filesystem::path& log) const {
        posix_spawn_file_actions_t toLog;
        posix_spawn_file_actions_init(&toLog);
        posix_spawn_file_actions_addopen(&toLog, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Under the sanitizers the window's system drivers (GL, D-Bus) leak at exit, out of our reach; the
        // game's own leaks are checked headless.
        const pid_t pid =
            Spawn({SB_APP_PATH, "--data-dir", data.string(), "--size",
                   std::to_string(kWidth) + "x" + std::to_string(kHeight), "--screenshot", shot.string()},
                  {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                   "ASAN_OPTIONS=detect_leaks=0"},
                  &toLog);
        posix_spawn_file_actions_destroy(&toLog);
        return pid;
    }

    std::string display;
};

// The real program in an X window, played with real mouse events: level 1 from the menu, then begin.
TEST_F(RealWindowTest, AMouseStartsLevelOneFromTheMenuInARealWindow) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt; ./test.sh installs them)";
    // Headless first; this also tells how the battle's pause button looks.
    const auto data = BootMenuHeadless("window");
    const rt::Vector2 level1 = ScreenOf(ItemOf(1)->button);
    Click(ItemOf(1)->button);
    harness->StepSeconds(0.5);
    const rt::Vector2 begin = ScreenOf(InfoPanel::GetInstance()->beginBtn);
    Click(InfoPanel::GetInstance()->beginBtn);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Battle));
    const rt::Vector2 pause = ScreenOf(battle()->battlePanel->pauseBtn);
    const auto reference = data / "reference.png";
    ASSERT_TRUE(harness->host().SaveScreenshot(reference.string()));
    const Rgb pauseLook = ScreenshotImage(reference).At(pause);
    harness.reset();

    const VirtualDisplay server;
    if (server.display().empty()) GTEST_SKIP() << "no X server could start (Xvfb)";
    display = server.display();
    const auto shot = data / "battle.png";
    // The game's log tells which screen it is on, so the clicks wait for the screen, however slow the
    // machine is.
    const auto log = data / "game.log";
    Process game(LaunchGame(data, shot, log));
    ASSERT_TRUE(game.started());
    ASSERT_FALSE(GameWindow().empty()) << "the game's window never showed";
    ASSERT_TRUE(LogSays(log, "state Main", 60s)) << "the game never reached its main menu";
    // The page fills up at 0.1 s a level.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(ClickAt(level1));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(ClickAt(begin));
    ASSERT_TRUE(LogSays(log, "state Battle", 60s)) << "begin never started the battle";
    // The transition uncovers the battle.
    std::this_thread::sleep_for(2s);
    // Asked to quit, the game draws its last frame into the screenshot.
    ASSERT_TRUE(game.Quit(20s)) << "the game did not quit";

    const ScreenshotImage battleShot(shot);
    ASSERT_TRUE(battleShot.loaded());
    ASSERT_EQ(battleShot.width(), kWidth);
    ASSERT_EQ(battleShot.height(), kHeight);
    const Rgb pauseShown = battleShot.At(pause);
    EXPECT_NEAR(pauseShown.r, pauseLook.r, 40) << "the battle's pause button";
    EXPECT_NEAR(pauseShown.g, pauseLook.g, 40);
    EXPECT_NEAR(pauseShown.b, pauseLook.b, 40);
    const Rgb whereLevel1Was = battleShot.At(level1);
    EXPECT_FALSE(whereLevel1Was.r > 200 && whereLevel1Was.g > 150 && whereLevel1Was.b < 120)
        << "the menu is gone";
    // SB_KEEP_SCREENSHOTS keeps both pictures.
    if (!std::getenv("SB_KEEP_SCREENSHOTS")) std::filesystem::remove_all(data);
}

// F11 where no window manager can make the window full screen: the picture stays whole, at the size the
// window really has.
TEST_F(RealWindowTest, FullScreenWithoutAWindowManagerKeepsTheWholePicture) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt; ./test.sh installs them)";
    const auto data = BootMenuHeadless("fullscreen");
    const rt::Vector2 level1 = ScreenOf(ItemOf(1)->button);
    harness.reset();

    const VirtualDisplay server;
    if (server.display().empty()) GTEST_SKIP() << "no X server could start (Xvfb)";
    display = server.display();
    const auto shot = data / "menu.png";
    const auto log = data / "game.log";
    Process game(LaunchGame(data, shot, log));
    ASSERT_TRUE(game.started());
    const std::string window = GameWindow();
    ASSERT_FALSE(window.empty()) << "the game's window never showed";
    ASSERT_TRUE(LogSays(log, "state Main", 60s)) << "the game never reached its main menu";
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(Xdotool("key --window " + window + " F11"));
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(game.Quit(20s)) << "the game did not quit";

    const ScreenshotImage menuShot(shot);
    ASSERT_TRUE(menuShot.loaded());
    EXPECT_EQ(menuShot.width(), kWidth);
    EXPECT_EQ(menuShot.height(), kHeight);
    const Rgb atLevel1 = menuShot.At(level1);
    EXPECT_TRUE(atLevel1.r > 200 && atLevel1.g > 150 && atLevel1.b < 120)
        << "level 1's yellow button where it was before F11: " << atLevel1;
    if (!std::getenv("SB_KEEP_SCREENSHOTS")) std::filesystem::remove_all(data);
}

}  // namespace
