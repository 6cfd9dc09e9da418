// The language file "Config/language_config": any text builds a table (what reads before a fault is
// kept), and every entry gives a text in every language without fault.
#include "fuzz/FuzzCheck.h"
#include "game/data/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = QuietLog();
    (void)quiet;
    Vantora::Language::Init(AsText(data, size));
    FuzzRequire(Vantora::Language::initialized, "the table counts as loaded");
    size_t length = 0;
    for (const auto& [key, word] : Vantora::Language::lanDict) {
        FuzzRequire(key.find('_') != std::string::npos, "a key is page, \"_\" and id");
        for (rt::SystemLanguage language :
             {rt::SystemLanguage::English, rt::SystemLanguage::ChineseSimplified,
              rt::SystemLanguage::ChineseTraditional, rt::SystemLanguage::Unknown})
            length += word.GetValue(language).size();
    }
    // Texts come from the file: with its line-break escapes replaced they never grow.
    FuzzRequire(length <= size, "no text longer than the file");
    return 0;
}
