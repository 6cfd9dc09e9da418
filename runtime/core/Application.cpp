#include "runtime/core/Application.h"

#include <cstdlib>
#include <utility>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/SystemShell.h"

namespace rt {

SystemLanguage Application::systemLanguage() {
    if (_languageOverride) return *_languageOverride;
    SystemLanguage language = SystemLanguage::English;
    if (const auto locale = SystemShell::PreferredLocale())
        language = LanguageFromLocale(locale->language, locale->country);
    return language;
}

void Application::OpenURL(const std::string& url) {
    _openedUrls.push_back(url);
    if (_recordLinksOnly) return;
    if (const std::string problem = SystemShell::OpenLink(url); !problem.empty())
        Log::Error("Could not open the link " + url + ": " + problem);
}

void Application::SetIdentity(std::string productName, std::string dataFolder) {
    _productName = std::move(productName);
    _dataFolder = std::move(dataFolder);
}

std::filesystem::path Application::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / _dataFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / _dataFolder;
    return std::filesystem::current_path() / (_dataFolder + "-data");
}

std::filesystem::path Application::programDirectory() { return SystemShell::ProgramDirectory(); }

std::filesystem::path Application::dataDirectory() {
    return _dataDirectory.empty() ? DefaultDataDirectory() : _dataDirectory;
}

bool Application::isFocused() { return !Engine::HasCurrent() || Engine::Current().applicationFocused(); }

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().Quit();
}

}  // namespace rt
