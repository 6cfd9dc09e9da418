#include "app/GameHost.h"

#include <system_error>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/platform/MediaDrivers.h"
#include "runtime/resources/Resources.h"

void UseGameHost(const std::optional<std::filesystem::path>& first) {
    rt::Application::SetIdentity("Sweet Bounce", kProgramName);
    rt::MediaDrivers::Use(rt::MediaDrivers::Sdl());
    std::vector<std::filesystem::path> roots{SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR};
    std::filesystem::path program = rt::Application::programDirectory();
    std::error_code error;
    if (!program.empty()) {
        std::filesystem::path installed = (program / SB_INSTALLED_ASSETS).lexically_normal();
        if (std::filesystem::is_directory(installed, error)) roots = {installed};
    }
    if (first) roots.insert(roots.begin(), *first);
    rt::Resources::SetRoots(std::move(roots));
}
