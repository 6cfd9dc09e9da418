#include "game/data/Language.h"

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/TextAsset.h"
#include "runtime/resources/XmlDocument.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"

namespace Vantora {
namespace {
constexpr const char* kLanguageFile = "Config/language_config";
}

void Language::setCurrentLanguage(rt::SystemLanguage value) {
    _currentLanguage = value;
    Changed.Invoke();
}

void Language::Init(std::string_view xmlTxt) {
    Begin();
    LogProblems(Read(xmlTxt));
}

void Language::Forget() {
    initialized = false;
    lanDict.clear();
}

void Language::Begin() {
    initialized = true;
    setCurrentLanguage(WithTexts(rt::Application::systemLanguage()));
    lanDict.clear();
}

rt::SystemLanguage Language::WithTexts(rt::SystemLanguage language) {
    switch (language) {
        case rt::SystemLanguage::Chinese:
            return rt::SystemLanguage::ChineseSimplified;
        case rt::SystemLanguage::ChineseSimplified:
        case rt::SystemLanguage::ChineseTraditional:
            return language;
        default:
            // The table has no column for it: an empty screen helps nobody.
            return rt::SystemLanguage::English;
    }
}

std::vector<std::string> Language::Read(std::string_view xmlTxt) {
    std::vector<std::string> problems;
    rt::XmlDocument document = rt::XmlDocument::Parse(xmlTxt);
    if (const auto& error = document.error())
        problems.push_back("Language table is not well-formed XML at " + error->ToString());
    rt::XmlDocument::Element data = document.root();
    if (!data) return problems;
    if (data.name() != "data") {
        problems.push_back("Language table has <" + data.name() + "> at the top instead of <data>");
        return problems;
    }
    for (const rt::XmlDocument::Element& item : data.Children("item")) {
        std::string key = item.AttributeOr("parent") + "_" + item.AttributeOr("name");
        if (lanDict.contains(key)) {
            problems.push_back("Language duplicate " + key);
            continue;
        }
        lanDict.emplace(key, ConfigWord("", item));
    }
    return problems;
}

void Language::LogProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) rt::Log::Error(problem);
}

void Language::Load() {
    auto file = rt::Resources::Load<rt::TextAsset>(kLanguageFile);
    Begin();
    if (!file) {
        rt::Log::Error(std::string("Missing language file \"") + kLanguageFile +
                       "\": every text shows its key");
        return;
    }
    LogProblems(Read(file->text));
}

std::string Language::GetStr(std::string_view page, std::string_view id) {
    if (!initialized) Load();
    std::string key(page);
    key.append("_").append(id);
    auto found = lanDict.find(key);
    if (found != lanDict.end()) return found->second.GetValue(_currentLanguage);
    std::string missing("[");
    missing.append(page).append(":").append(id).append("]");
    rt::Log::Error("Can not find language : " + missing);
    return missing;
}

void Language::SetStr(rt::Text* text, std::string_view page, std::string_view id) {
    SetStr(text, GetStr(page, id));
}

void Language::SetStr(rt::Text* text, std::string_view str) { SetStr(text, str, _currentLanguage); }

void Language::SetStr(rt::Text* text, std::string_view str, rt::SystemLanguage language) {
    text->text = str;
    bool chinese = language == rt::SystemLanguage::ChineseSimplified ||
                   language == rt::SystemLanguage::ChineseTraditional;
    text->font = chinese ? GetCnFont() : GetEnFont();
}

std::shared_ptr<rt::Font> Language::GetCnFont() { return rt::Font::Load("Font/NotoSansHans-Bold"); }

std::shared_ptr<rt::Font> Language::GetEnFont() { return rt::Font::Load("LilitaOne-Regular"); }

}  // namespace Vantora
