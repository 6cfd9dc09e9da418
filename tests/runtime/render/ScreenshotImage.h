#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "runtime/core/Vector2.h"

// A saved screenshot read back for checks by content: pixels addressed from the lower-left corner.
class ScreenshotImage {
public:
    struct Rgb {
        int r = 0, g = 0, b = 0;
        // For EXPECT_TRUE: the two colors within tolerance in every channel.
        static ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
            if (std::abs(actual.r - expected.r) <= tolerance &&
                std::abs(actual.g - expected.g) <= tolerance && std::abs(actual.b - expected.b) <= tolerance)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
        }
        friend std::ostream& operator<<(std::ostream& out, Rgb c) {
            return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
        }
    };

    explicit ScreenshotImage(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~ScreenshotImage() { SDL_FreeSurface(_surface); }
    ScreenshotImage(const ScreenshotImage&) = delete;
    ScreenshotImage& operator=(const ScreenshotImage&) = delete;

    bool loaded() const { return _surface != nullptr; }
    int width() const { return _surface ? _surface->w : 0; }
    int height() const { return _surface ? _surface->h : 0; }

    // The pixel that holds the screen point; black outside the picture.
    Rgb At(rt::Vector2 point) const {
        int x = static_cast<int>(std::floor(point.x));
        int y = height() - 1 - static_cast<int>(std::floor(point.y));
        if (!_surface || x < 0 || y < 0 || x >= width() || y >= height()) return {};
        const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* _surface = nullptr;
};
