#pragma once
#include "runtime/render/ImageDecoder.h"

namespace rt {

// Decodes no bitmap (a bitmap sprite then fails to load, logged with this reason); SVG sprites load as
// ever, since their sizes are read without decoding. For hosts that draw nothing.
class NullImageDecoder : public ImageDecoder {
public:
    Result<Picture> Decode(const std::string&) override {
        return Failure{"this run decodes no bitmaps (the null image decoder)"};
    }
};

}  // namespace rt
