#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/MainPageItemData.h"
#include "game/flow/GameLoadingHandler.h"
#include "game/flow/GameMainHandler.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/ColorMask.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPageItem.h"
#include "game/ui/MainPanel.h"
#include "tests/e2e/BattleFlowFixture.h"

// The booted start scene with the game's own loading and main-menu handlers: each test boots it when
// it has chosen its screen, language, data directory and levels (the fixture levels unless it says
// otherwise).
class MenuFlowTest : public BattleFlowTest {
protected:
    // Loading enters the main menu two real seconds after it began.
    static constexpr double kLoadingSeconds = 2.05;

    void SetUp() override {}

    // Boots and steps through loading into the main menu.
    void BootMenu(rt::LaunchOptions options = {}) {
        Boot(options);
        harness->StepSeconds(kLoadingSeconds);
        ASSERT_TRUE(InState(GameState::Main));
    }
    // Steps until every level button has shown up (0.1 s per level number).
    void WaitForItems() {
        int last = 0;
        for (const MainPageItem* item : Items()) last = std::max(last, item->itemData->index);
        harness->StepSeconds(0.1 * last + 0.05);
    }

    static MainPanel& menu() { return *MainPanel::GetInstance(); }
    static std::vector<MainPageItem*> Items() {
        std::vector<MainPageItem*> items;
        for (const auto& item : menu().page->items) items.push_back(item.get());
        return items;
    }
    // The button of the level with this number.
    static MainPageItem* ItemOf(int level) {
        for (MainPageItem* item : Items())
            if (item->itemData->index == level) return item;
        ADD_FAILURE() << "no button for level " << level;
        return nullptr;
    }
    // The active components of the kind on the main canvas's middle layer, where the panels open.
    template <class T>
    static size_t Shown() {
        return MainCanvas::GetMiddle()->gameObject()->GetComponentsInChildren<T>(false).size();
    }

    const Registry::Registrar<GameLoadingHandler> realLoading{"GameLoadingHandler"};
    const Registry::Registrar<GameMainHandler> realMain{"GameMainHandler"};
};
