#include "runtime/platform/SystemShell.h"

#include <SDL.h>

namespace rt {

std::optional<SystemShell::Locale> SystemShell::PreferredLocale() {
    std::optional<Locale> first;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            first = Locale{locales[0].language, locales[0].country ? locales[0].country : ""};
        SDL_free(locales);
    }
    return first;
}

std::string SystemShell::OpenLink(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0 ? std::string() : SDL_GetError();
}

std::filesystem::path SystemShell::ProgramDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path directory(base);
    SDL_free(base);
    return directory;
}

}  // namespace rt
