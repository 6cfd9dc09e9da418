// Renders every sprite into one PNG with its name, size and 9-slice guides, for reviewing the art.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/sheet/SheetCanvas.h"
#include "tools/sheet/SheetCommandLine.h"

namespace {

constexpr int kMaxColumns = 10;
constexpr int kLabelHeight = 44;
constexpr int kPadding = 12;
constexpr SDL_Color kCell = {190, 230, 250, 255};
constexpr SDL_Color kGuide = {255, 0, 170, 200};

struct Settings {
    std::optional<std::array<double, 4>> border;  // left, bottom, right, top in sprite pixels
    std::optional<std::array<double, 2>> pivot;   // normalized from the lower left
};

struct Options {
    std::filesystem::path output;
    std::filesystem::path spriteDir = std::filesystem::path(SB_ASSETS_DIR) / "Sprite";
    int cell = 220;
    std::vector<std::string> prefixes;
};

constexpr const char* kTool = "sweet-bounce-contact-sheet";
constexpr const char* kUsage =
    "usage: sweet-bounce-contact-sheet OUT.png [--dir SPRITE_DIR] [--cell PIXELS] [NAME_PREFIX...]\n"
    "  draws every sprite (or those whose name starts with a prefix) with its name and size;\n"
    "  magenta lines mark 9-slice borders, a magenta dot a pivot set in X.sprite.json\n";

std::vector<std::filesystem::path> FindSprites(const Options& options) {
    std::vector<std::filesystem::path> sprites;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(options.spriteDir)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".svg" && file.extension() != ".png") {
            continue;
        }
        const std::string name = file.stem().string();
        const bool wanted = options.prefixes.empty() ||
                            std::any_of(options.prefixes.begin(), options.prefixes.end(),
                                        [&](const std::string& prefix) { return name.starts_with(prefix); });
        if (wanted) {
            sprites.push_back(file);
        }
    }
    std::sort(sprites.begin(), sprites.end());
    return sprites;
}

Settings ReadSettings(const std::filesystem::path& sprite) {
    Settings settings;
    std::filesystem::path file = sprite;
    file.replace_extension(".sprite.json");
    std::ifstream stream(file);
    if (!stream) {
        return settings;
    }
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        std::fprintf(stderr, "%s: %s is not a JSON object\n", kTool, file.string().c_str());
        return settings;
    }
    if (json.contains("border") && json["border"].is_array() && json["border"].size() == 4) {
        settings.border = json["border"].get<std::array<double, 4>>();
    }
    if (json.contains("pivot") && json["pivot"].is_array() && json["pivot"].size() == 2) {
        settings.pivot = json["pivot"].get<std::array<double, 2>>();
    }
    return settings;
}

// Draws one sprite fitted into its cell; returns false when it does not decode.
bool DrawSprite(const SheetCanvas& sheet, const std::filesystem::path& file, const SDL_Rect& cell) {
    sheet.Fill(cell, kCell);
    SurfacePtr image(IMG_Load(file.string().c_str()));
    const std::string name = file.stem().string();
    if (!image) {
        sheet.DrawText(name + " (broken)", cell.x + cell.w / 2, cell.y + cell.h / 2, cell.w);
        std::fprintf(stderr, "%s: cannot decode %s: %s\n", kTool, file.string().c_str(), IMG_GetError());
        return false;
    }
    const int area = cell.w - 2 * kPadding;
    const double scale =
        std::min(1.0, std::min(static_cast<double>(area) / image->w,
                               static_cast<double>(cell.h - kLabelHeight - 2 * kPadding) / image->h));
    const int width = std::max(1, static_cast<int>(image->w * scale));
    const int height = std::max(1, static_cast<int>(image->h * scale));
    const SDL_Rect target = {cell.x + (cell.w - width) / 2,
                             cell.y + kPadding + (cell.h - kLabelHeight - 2 * kPadding - height) / 2, width,
                             height};
    sheet.DrawImage(image.get(), target);

    SDL_Renderer* renderer = sheet.renderer();
    const Settings settings = ReadSettings(file);
    sheet.SetColor(kGuide);
    if (settings.border) {
        const auto [left, bottom, right, top] = *settings.border;
        const int x0 = target.x + static_cast<int>(left * scale);
        const int x1 = target.x + target.w - static_cast<int>(right * scale);
        const int y0 = target.y + static_cast<int>(top * scale);
        const int y1 = target.y + target.h - static_cast<int>(bottom * scale);
        SDL_RenderDrawLine(renderer, x0, target.y, x0, target.y + target.h);
        SDL_RenderDrawLine(renderer, x1, target.y, x1, target.y + target.h);
        SDL_RenderDrawLine(renderer, target.x, y0, target.x + target.w, y0);
        SDL_RenderDrawLine(renderer, target.x, y1, target.x + target.w, y1);
    }
    if (settings.pivot) {
        const int pivotX = target.x + static_cast<int>((*settings.pivot)[0] * target.w);
        const int pivotY = target.y + target.h - static_cast<int>((*settings.pivot)[1] * target.h);
        const SDL_Rect dot = {pivotX - 3, pivotY - 3, 7, 7};
        SDL_RenderFillRect(renderer, &dot);
    }

    const int labelY = cell.y + cell.h - kLabelHeight;
    sheet.DrawText(name, cell.x + cell.w / 2, labelY, cell.w - 4);
    std::string size = std::to_string(image->w) + " x " + std::to_string(image->h);
    if (scale < 1.0) {
        size += "  (shown at " + std::to_string(static_cast<int>(scale * 100.0 + 0.5)) + "%)";
    }
    sheet.DrawText(size, cell.x + cell.w / 2, labelY + kLabelHeight / 2, cell.w - 4);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    SheetCommandLine commandLine(kTool, kUsage);
    commandLine.AddPath("--dir", options.spriteDir);
    commandLine.AddNumber("--cell", 32, 2048, options.cell);
    commandLine.AcceptNames(options.prefixes);
    if (!commandLine.Parse(argc, argv, options.output)) return SheetCommandLine::kBadLine;
    std::error_code error;
    if (!std::filesystem::is_directory(options.spriteDir, error)) {
        std::fprintf(stderr, "%s: no sprite folder at %s\n", kTool, options.spriteDir.string().c_str());
        return 1;
    }
    const std::vector<std::filesystem::path> sprites = FindSprites(options);
    if (sprites.empty()) {
        std::fprintf(stderr, "%s: no sprite matches\n", kTool);
        return 1;
    }
    if (!SheetCanvas::StartUp(kTool)) return 1;

    const int cell = options.cell;
    // Roughly square, so the sheet reads well when viewed scaled down.
    const int columns =
        std::min(kMaxColumns, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sprites.size())))));
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    const int gap = 6;
    const int cellHeight = cell + kLabelHeight;
    std::unique_ptr<SheetCanvas> sheet =
        SheetCanvas::Create(kTool, columns * (cell + gap) + gap, rows * (cellHeight + gap) + gap, 15);
    if (!sheet) {
        return 1;
    }
    int broken = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const SDL_Rect rect = {gap + column * (cell + gap), gap + row * (cellHeight + gap), cell, cellHeight};
        if (!DrawSprite(*sheet, sprites[i], rect)) {
            ++broken;
        }
    }
    if (!sheet->Save(options.output)) {
        return 1;
    }
    std::printf("%zu sprites -> %s\n", sprites.size(), options.output.string().c_str());
    sheet.reset();
    TTF_Quit();
    SDL_Quit();
    return broken == 0 ? 0 : 1;
}
