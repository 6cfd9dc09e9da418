#include "runtime/core/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

namespace rt {

SystemLanguage Application::systemLanguage() {
    if (_languageOverride) return *_languageOverride;
    SystemLanguage language = SystemLanguage::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            language = LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
        SDL_free(locales);
    }
    return language;
}

void Application::OpenURL(const std::string& url) {
    _openedUrls.push_back(url);
    if (_recordLinksOnly) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("Could not open the link " + url + ": " + SDL_GetError());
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

std::filesystem::path Application::programDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path directory(base);
    SDL_free(base);
    return directory;
}

std::filesystem::path Application::dataDirectory() {
    return _dataDirectory.empty() ? DefaultDataDirectory() : _dataDirectory;
}

bool Application::isFocused() { return !Engine::HasCurrent() || Engine::Current().applicationFocused(); }

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().Quit();
}

}  // namespace rt
