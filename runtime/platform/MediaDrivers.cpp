#include "runtime/platform/MediaDrivers.h"

#include "runtime/platform/draw/null/NullDrawDriver.h"
#include "runtime/platform/draw/sdl/SdlDrawDriver.h"
#include "runtime/platform/image/null/NullImageDecoder.h"
#include "runtime/platform/image/sdl/SdlImageDecoder.h"
#include "runtime/platform/text/null/NullTextRaster.h"
#include "runtime/platform/text/sdl/SdlTextRaster.h"

namespace rt {
namespace {

// The drivers hold no state of their own, so one of each serves every host of the process.
SdlDrawDriver sdlDrawing;
SdlImageDecoder sdlImages;
SdlTextRaster sdlText;
NullDrawDriver nullDrawing;
NullImageDecoder nullImages;
NullTextRaster nullText;

DrawDriver* drawingInUse = &nullDrawing;
ImageDecoder* imagesInUse = &nullImages;
TextRasterDriver* textInUse = &nullText;

}  // namespace

MediaDrivers MediaDrivers::Sdl() { return {sdlDrawing, sdlImages, sdlText}; }

MediaDrivers MediaDrivers::Null() { return {nullDrawing, nullImages, nullText}; }

void MediaDrivers::Use(const MediaDrivers& drivers) {
    drawingInUse = &drivers.drawing;
    imagesInUse = &drivers.images;
    textInUse = &drivers.text;
}

MediaDrivers MediaDrivers::InUse() { return {*drawingInUse, *imagesInUse, *textInUse}; }

}  // namespace rt
