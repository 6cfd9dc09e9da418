#include "tools/screens/ScreenFormat.h"

const std::vector<ScreenFormat>& ScreenFormats() {
    static const std::vector<ScreenFormat> formats = {
        {540, 960, "9x16", rt::SystemLanguage::English, "en"},
        {540, 960, "9x16", rt::SystemLanguage::ChineseSimplified, "zh"},
        {540, 1170, "9x19_5", rt::SystemLanguage::English, "en"},
        {540, 1170, "9x19_5", rt::SystemLanguage::ChineseSimplified, "zh"},
        {720, 960, "3x4", rt::SystemLanguage::English, "en"},
        {720, 960, "3x4", rt::SystemLanguage::ChineseSimplified, "zh"},
    };
    return formats;
}
