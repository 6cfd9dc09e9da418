#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/core/SimpleEvent.h"
#include "game/data/ConfigWord.h"
#include "runtime/core/SystemLanguage.h"

namespace rt {
class Font;
class Text;
}  // namespace rt

namespace Vantora {

// The language table: every text the game shows, by page and id, in the device's language. It is
// read from "Config/language_config" on the first lookup.
class Language {
public:
    // Raised whenever the current language is assigned.
    static inline SimpleEvent Changed;
    // Keyed by page + "_" + id.
    static inline std::unordered_map<std::string, ConfigWord> lanDict;
    static inline bool initialized = false;
    // Drops the table, so the next reading loads it again in the language in force then.
    static void Forget();

    static rt::SystemLanguage currentLanguage() { return _currentLanguage; }

    // Rebuilds the table from the XML text in the device's language (plain Chinese reads as
    // Simplified; a language the table has no texts for reads as English). A text that is not well-formed is
    // logged with the fault's position, and the entries read before the fault are kept.
    static void Init(std::string_view xmlTxt);

    // The entry's text in the current language (empty when it has none). A missing entry is logged and
    // shows as "[page:id]".
    static std::string GetStr(std::string_view page, std::string_view id);

    // Sets the text element's string, in the Chinese font for the two Chinese languages and in the
    // other font otherwise; by default for the current language.
    static void SetStr(rt::Text* text, std::string_view page, std::string_view id);
    static void SetStr(rt::Text* text, std::string_view str);
    static void SetStr(rt::Text* text, std::string_view str, rt::SystemLanguage language);

    static std::shared_ptr<rt::Font> GetCnFont();
    static std::shared_ptr<rt::Font> GetEnFont();

private:
    static void setCurrentLanguage(rt::SystemLanguage value);
    static void Begin();
    // The language whose texts the table holds that stands in for `language`.
    static rt::SystemLanguage WithTexts(rt::SystemLanguage language);
    // Keeps what reads; the problems on the way, in file order.
    static std::vector<std::string> Read(std::string_view xmlTxt);
    static void LogProblems(const std::vector<std::string>& problems);
    static void Load();

    static inline rt::SystemLanguage _currentLanguage = rt::SystemLanguage::Unknown;

    friend void ::ResetGameGlobals();
};

}  // namespace Vantora
