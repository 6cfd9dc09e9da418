#include <gtest/gtest.h>

#include <string>

#include "game/data/GameSession.h"
#include "game/data/PlayerPrefManager.h"
#include "game/ui/MainPageItem.h"
#include "runtime/core/PlatformEvent.h"
#include "runtime/storage/KeyValueStore.h"
#include "tests/e2e/MenuFlowFixture.h"

namespace {

using CatchUpTest = MenuFlowTest;

// Another window on the same data folder wins levels while this one waits on the main menu; when this
// window gains the focus its buttons show that progress, and its own next save keeps it.
TEST_F(CatchUpTest, AWindowThatGainsTheFocusShowsWhatAnotherWindowWon) {
    BootMenu();
    WaitForItems();
    ASSERT_EQ(ItemOf(1)->className(), "MainPageNew");
    {
        rt::KeyValueStore other;
        ASSERT_TRUE(other.Open(harness->dataDirectory() / "prefs.sqlite3"));
        other.Set(PlayerPrefManager::Key_UserData, R"({"version":0,"music":1,"level":3,"tutorial":false})");
        other.Set(PlayerPrefManager::Key_LevelData, R"({"version":0,"indexArray":[1,2],"rateArray":[3,1]})");
    }
    for (auto kind : {rt::PlatformEvent::Kind::FocusLost, rt::PlatformEvent::Kind::FocusGained}) {
        rt::PlatformEvent event;
        event.kind = kind;
        harness->engine().DispatchPlatformEvent(event);
    }
    harness->Step();
    WaitForItems();
    ASSERT_FALSE(Items().empty());
    for (MainPageItem* item : Items()) {
        const int level = item->itemData->index;
        EXPECT_EQ(item->className(), level < 3    ? "MainPageCompleted"
                                     : level == 3 ? "MainPageNew"
                                                  : "MainPageLocked")
            << "level " << level;
    }
    EXPECT_EQ(ItemOf(1)->itemData->rate, 3);
    EXPECT_EQ(GameSession::userData.level, 3);

    GameSession::settingData.SetSound(false);
    GameSession::userData.SetMusic(2);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    rt::KeyValueStore store;
    ASSERT_TRUE(store.OpenReadOnly(harness->dataDirectory() / "prefs.sqlite3"));
    EXPECT_EQ(store.GetString(PlayerPrefManager::Key_UserData),
              R"({"version":0,"music":2,"level":3,"tutorial":false})");
}

}  // namespace
