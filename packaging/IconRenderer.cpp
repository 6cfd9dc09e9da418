// Renders the game's icon SVG into the square PNGs of an icon theme, at build time.
// usage: sweet-bounce-icon SVG OUTPUT_ROOT SIZE...  writes OUTPUT_ROOT/SIZExSIZE/apps/sweet-bounce.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Rasterises the SVG afresh at size by size pixels, so each icon is drawn from the vector data and
// not scaled from another PNG. False means the file, the decode, the folder or the save failed.
bool RenderSize(const char* svg, const std::filesystem::path& root, int size) {
    SDL_RWops* stream = SDL_RWFromFile(svg, "rb");
    if (!stream) return false;
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(stream, size, size);
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here, ahead of the null check,
    // to cover a failed decode too.
    SDL_RWclose(stream);
    if (!raster) return false;
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const auto folder = root / name / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool saved = !error && IMG_SavePNG(raster, (folder / "sweet-bounce.png").c_str()) == 0;
    SDL_FreeSurface(raster);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: sweet-bounce-icon SVG OUTPUT_ROOT SIZE...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), size);
        // from_chars stops at the first character that is not a digit, so "48px" parses as 48 but
        // leaves end short of the text's end and is refused.
        if (failed != std::errc() || end != text.data() + text.size() || size < 1 || size > 1024) {
            std::fprintf(stderr, "sweet-bounce-icon: bad size '%s'\n", argv[i]);
            return 2;
        }
        if (!RenderSize(argv[1], argv[2], size)) {
            std::fprintf(stderr, "sweet-bounce-icon: could not render %s at %d: %s\n", argv[1], size,
                         SDL_GetError());
            return 1;
        }
    }
    return 0;
}
