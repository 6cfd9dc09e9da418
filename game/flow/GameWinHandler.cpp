#include "game/flow/GameWinHandler.h"

#include "game/audio/OneShotAudio.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/HandlerRegistry.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/WinPanel.h"

namespace {
const HandlerRegistry<GameHandler>::Registrar<GameWinHandler> kRegistrar("GameWinHandler");
}  // namespace

void GameWinHandler::Begin() {
    CommonUtil::PlayPlop(1);
    OneShotAudio::Play("Audio/UI/Win", 1);
    if (ColorTransition* transition = ColorTransition::GetInstance()) transition->Close();
    winPanel = WinPanel::Create();
    if (winPanel) winPanel->Init();
    backgrounds.clear();
    for (rt::GameObject* background : CommonUtil::GetWinBackgrounds()) backgrounds.emplace_back(background);
}

void GameWinHandler::End() {
    if (winPanel) winPanel->Close();
    winPanel = nullptr;
    for (const auto& background : backgrounds) GameObjectPool::Recycle(background.get());
    backgrounds.clear();
}
