// Renders every screen of the game at each screen format into one PNG, for reviewing the layouts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/data/GameSession.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/testing/Harness.h"
#include "tools/screens/ScreenFormat.h"
#include "tools/screens/ScreenWalk.h"
#include "tools/sheet/SheetCanvas.h"
#include "tools/sheet/SheetCommandLine.h"

namespace {

constexpr const char* kTool = "sweet-bounce-screens";

// One row of the sheet: a screen and whether its step starts from a fresh boot or goes on from the
// row above.
struct Screen {
    // Labels the row on the sheet, starts the temporary PNG's name and appears in the message when
    // the screen is not reached.
    const char* name;
    bool (ScreenWalk::*show)();
    // False ties the row to the one above it: its step is called on the same running game, so the
    // row cannot be moved on its own.
    bool freshBoot;
};
// The order is both the order of play and the order of the rows. Pause, win and lose carry on in
// the game that battle booted, so a row with a fresh boot put among them would take that battle
// away.
const Screen kScreens[] = {
    {"loading", &ScreenWalk::ShowLoading, true}, {"main", &ScreenWalk::ShowMain, true},
    {"info", &ScreenWalk::ShowInfo, true},       {"lock", &ScreenWalk::ShowLock, true},
    {"more", &ScreenWalk::ShowMore, true},       {"battle", &ScreenWalk::ShowBattle, true},
    {"pause", &ScreenWalk::ShowPause, false},    {"win", &ScreenWalk::ShowWin, false},
    {"lose", &ScreenWalk::ShowLose, false},
};

constexpr int kLabelHeight = 34;
constexpr int kRowLabelWidth = 110;
constexpr int kGap = 8;
// Fills the cell of a shot that was not taken, so a gap in the walk shows on the sheet and the
// other cells keep their places.
constexpr SDL_Color kMissing = {90, 90, 90, 255};

constexpr const char* kUsage =
    "usage: sweet-bounce-screens OUT.png [--height PIXELS]\n"
    "  plays the game headless to each screen and draws it at 9:16, 9:19.5 and 3:4 in English\n"
    "  and Chinese, one row per screen, each shot scaled to the height (default 480)\n";

// A new run of the game at the format, past its first frame, with the tutorial done; none when it
// does not boot.
std::unique_ptr<rt::testing::Harness> Boot(const ScreenFormat& format) {
    auto harness = std::make_unique<rt::testing::Harness>(format.launchOptions());
    if (!harness->booted()) {
        std::fprintf(stderr, "%s: the game did not boot at %s\n", kTool, format.label().c_str());
        return nullptr;
    }
    harness->Step();
    GameSession::userData.SetTutorial(false);
    return harness;
}

// Accepts null, because Shoot calls it before its first boot and after a failed one. The entries
// are read through the harness, so this has to run before the harness is destroyed.
void PrintErrors(const rt::testing::Harness* harness, const ScreenFormat& format) {
    if (!harness) return;
    for (const rt::Log::Entry& entry : harness->log().entries())
        if (entry.level == rt::LogLevel::Error)
            std::fprintf(stderr, "%s: %s: %s\n", kTool, format.label().c_str(), entry.message.c_str());
}

// The shots of one format, one per screen, none where the walk did not get there.
std::vector<SurfacePtr> Shoot(const ScreenFormat& format, const std::filesystem::path& folder,
                              int& failures) {
    std::vector<SurfacePtr> shots;
    std::unique_ptr<rt::testing::Harness> harness;
    for (const Screen& screen : kScreens) {
        // A row that goes on from the one above still gets a boot when there is no game to go on
        // with, as after a failed boot.
        if (screen.freshBoot || !harness) {
            PrintErrors(harness.get(), format);
            // The old game is destroyed before Boot runs. Assigning alone would build the new game
            // while the old one was still alive.
            harness.reset();
            harness = Boot(format);
        }
        const std::filesystem::path file =
            folder / (std::string(screen.name) + "-" + format.label() + ".png");
        SurfacePtr shot;
        if (harness) {
            ScreenWalk walk(*harness);
            // Save runs only when the step got there. Loading the PNG back keeps the picture in
            // memory, so main can delete the folder afterwards; a file that does not load leaves
            // the shot empty and counts as a failure.
            if ((walk.*screen.show)() && walk.Save(file)) shot.reset(IMG_Load(file.string().c_str()));
        }
        if (!shot) {
            std::fprintf(stderr, "%s: did not reach %s at %s\n", kTool, screen.name, format.label().c_str());
            ++failures;
        }
        // An empty shot is stored too, so the index in this list stays equal to the row in
        // kScreens, which main relies on when it fills the cells.
        shots.push_back(std::move(shot));
    }
    // The loop prints a game's errors only when the next boot replaces it, so the last game is
    // left for here.
    PrintErrors(harness.get(), format);
    return shots;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool is a host of the game: it gives the harness the game's resources.
    rt::MediaDrivers::Use(rt::MediaDrivers::Sdl());
    rt::testing::Harness::SetHostRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    // Each boot reads the language table and the games offered again, in its own language.
    rt::testing::Harness::SetHostReset(ResetGameGlobals);
    std::filesystem::path output;
    int cellHeight = 480;
    SheetCommandLine commandLine(kTool, kUsage);
    commandLine.AddNumber("--height", 64, 2048, cellHeight);
    if (!commandLine.Parse(argc, argv, output)) return SheetCommandLine::kBadLine;
    if (!SheetCanvas::StartUp(kTool)) return 1;
    const std::vector<ScreenFormat>& formats = ScreenFormats();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sweet-bounce-screens-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int failures = 0;
    std::vector<std::vector<SurfacePtr>> shots;  // per format, per screen
    for (const ScreenFormat& format : formats) shots.push_back(Shoot(format, folder, failures));
    std::error_code error;
    std::filesystem::remove_all(folder, error);

    std::vector<int> widths;
    int sheetWidth = kRowLabelWidth + kGap;
    for (const ScreenFormat& format : formats) {
        widths.push_back(cellHeight * format.width / format.height);
        sheetWidth += widths.back() + kGap;
    }
    const int rows = static_cast<int>(std::size(kScreens));
    const int sheetHeight = kLabelHeight + kGap + rows * (cellHeight + kGap);
    std::unique_ptr<SheetCanvas> sheet = SheetCanvas::Create(kTool, sheetWidth, sheetHeight, 18);
    if (!sheet) return 1;
    int x = kRowLabelWidth + kGap;
    for (size_t column = 0; column < formats.size(); ++column) {
        sheet->DrawText(formats[column].label(), x + widths[column] / 2, kGap, widths[column]);
        for (int row = 0; row < rows; ++row) {
            const SDL_Rect cell = {x, kLabelHeight + kGap + row * (cellHeight + kGap), widths[column],
                                   cellHeight};
            if (SDL_Surface* shot = shots[column][static_cast<size_t>(row)].get()) {
                sheet->DrawImage(shot, cell);
            } else {
                sheet->Fill(cell, kMissing);
            }
        }
        x += widths[column] + kGap;
    }
    for (int row = 0; row < rows; ++row)
        sheet->DrawText(kScreens[row].name, kRowLabelWidth / 2 + kGap / 2,
                        kLabelHeight + kGap + row * (cellHeight + kGap) + cellHeight / 2 - kLabelHeight / 2,
                        kRowLabelWidth);
    const bool saved = sheet->Save(output);
    if (saved) std::printf("%d screens x %zu formats -> %s\n", rows, formats.size(), output.string().c_str());
    // SDL_ttf stays up: the runtime's own fonts are closed as the program ends.
    return saved && failures == 0 ? 0 : 1;
}
