#include "game/ui/SaveProblemNotice.h"

#include "game/data/Language.h"
#include "game/ui/AlertPanel.h"
#include "runtime/core/Log.h"
#include "runtime/storage/PlayerPrefs.h"

std::string SaveProblemNotice::Text() {
    switch (rt::PlayerPrefs::saveProblem()) {
        case rt::SaveProblem::None:
            return {};
        case rt::SaveProblem::ReadOnly:
            return Vantora::Language::GetStr("Saves", "read_only");
        case rt::SaveProblem::DiskFull:
            return Vantora::Language::GetStr("Saves", "disk_full");
        case rt::SaveProblem::NoPermission:
            return Vantora::Language::GetStr("Saves", "no_permission");
        case rt::SaveProblem::Failed:
            break;
    }
    return Vantora::Language::GetStr("Saves", "failed");
}

bool SaveProblemNotice::ShowOnce(std::function<void()> closed) {
    if (_shown) return false;
    const std::string text = Text();
    if (text.empty()) return false;
    AlertPanel* alert = AlertPanel::Create();
    if (!alert) return false;
    _shown = true;
    rt::Log::Info("Told the player: " + text);
    alert->Init();
    alert->Show(Vantora::Language::GetStr("Saves", "title"), text, AlertPanel::CONFIRM,
                [closed = std::move(closed)](uint32_t) {
                    if (closed) closed();
                });
    return true;
}
