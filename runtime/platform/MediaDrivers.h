#pragma once

namespace rt {

class DrawDriver;
class ImageDecoder;
class TextRasterDriver;

// The drivers that draw, decode bitmaps and raster text, each an interface of the runtime with SDL's
// driver and a null one side by side, as the sound drivers are (audio/AudioDrivers.h):
//   drawing    runtime/render/DrawDriver.h        draw/sdl/ (SDL's renderer)  draw/null/
//   bitmaps    runtime/render/ImageDecoder.h      image/sdl/ (SDL_image)      image/null/
//   text       runtime/ui/TextRasterDriver.h      text/sdl/ (SDL_ttf)         text/null/
// A program's host hands its choice over once, before anything is loaded or drawn (the game's, the test
// programs', the benchmarks' and the tools' hosts); the render servers, the sprite pipeline and the fonts
// made from then on take these. Until a host does, a program has the null drivers.
struct MediaDrivers {
    DrawDriver& drawing;
    ImageDecoder& images;
    TextRasterDriver& text;

    // SDL's renderer, SDL_image and SDL_ttf.
    static MediaDrivers Sdl();
    // Draw, decode and raster nothing.
    static MediaDrivers Null();

    static void Use(const MediaDrivers& drivers);
    static MediaDrivers InUse();
};

}  // namespace rt
