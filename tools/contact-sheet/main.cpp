// Renders every sprite into one PNG with its name, size and 9-slice guides, for reviewing the art.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/sheet/SheetCanvas.h"

namespace {

constexpr int kMaxColumns = 10;
constexpr int kLabelHeight = 44;
constexpr int kPadding = 12;
constexpr SDL_Color kField = {207, 239, 255, 255};
constexpr SDL_Color kCell = {190, 230, 250, 255};
constexpr SDL_Color kInk = {40, 70, 110, 255};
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

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: sweet-bounce-contact-sheet OUT.png [--dir SPRITE_DIR] [--cell PIXELS] [NAME_PREFIX...]\n"
        "  draws every sprite (or those whose name starts with a prefix) with its name and size;\n"
        "  magenta lines mark 9-slice borders, a magenta dot a pivot set in X.sprite.json\n");
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    Options options;
    options.output = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--dir" || argument == "--cell") && i + 1 >= argc) {
            std::fprintf(stderr, "sweet-bounce-contact-sheet: %s needs a value\n", argument.c_str());
            return std::nullopt;
        }
        if (argument == "--dir") {
            options.spriteDir = argv[++i];
        } else if (argument == "--cell") {
            options.cell = std::atoi(argv[++i]);
            if (options.cell < 32 || options.cell > 2048) {
                std::fprintf(stderr, "sweet-bounce-contact-sheet: --cell must be 32..2048, got '%s'\n",
                             argv[i]);
                return std::nullopt;
            }
        } else if (argument.starts_with("--")) {
            std::fprintf(stderr, "sweet-bounce-contact-sheet: unknown option '%s'\n", argument.c_str());
            return std::nullopt;
        } else {
            options.prefixes.push_back(argument);
        }
    }
    return options;
}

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
        std::fprintf(stderr, "sweet-bounce-contact-sheet: %s is not a JSON object\n", file.string().c_str());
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
        sheet.DrawText(name + " (broken)", cell.x + cell.w / 2, cell.y + cell.h / 2, cell.w, kInk);
        std::fprintf(stderr, "sweet-bounce-contact-sheet: cannot decode %s: %s\n", file.string().c_str(),
                     IMG_GetError());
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
    sheet.DrawText(name, cell.x + cell.w / 2, labelY, cell.w - 4, kInk);
    std::string size = std::to_string(image->w) + " x " + std::to_string(image->h);
    if (scale < 1.0) {
        size += "  (shown at " + std::to_string(static_cast<int>(scale * 100.0 + 0.5)) + "%)";
    }
    sheet.DrawText(size, cell.x + cell.w / 2, labelY + kLabelHeight / 2, cell.w - 4, kInk);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(options->spriteDir, error)) {
        std::fprintf(stderr, "sweet-bounce-contact-sheet: no sprite folder at %s\n",
                     options->spriteDir.string().c_str());
        return 1;
    }
    const std::vector<std::filesystem::path> sprites = FindSprites(*options);
    if (sprites.empty()) {
        std::fprintf(stderr, "sweet-bounce-contact-sheet: no sprite matches\n");
        return 1;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "sweet-bounce-contact-sheet: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    const int cell = options->cell;
    // Roughly square, so the sheet reads well when viewed scaled down.
    const int columns =
        std::min(kMaxColumns, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sprites.size())))));
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    const int gap = 6;
    const int cellHeight = cell + kLabelHeight;
    std::unique_ptr<SheetCanvas> sheet =
        SheetCanvas::Create("sweet-bounce-contact-sheet", columns * (cell + gap) + gap,
                            rows * (cellHeight + gap) + gap, kField, 15);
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
    if (!sheet->Save(options->output)) {
        return 1;
    }
    std::printf("%zu sprites -> %s\n", sprites.size(), options->output.string().c_str());
    sheet.reset();
    TTF_Quit();
    SDL_Quit();
    return broken == 0 ? 0 : 1;
}
