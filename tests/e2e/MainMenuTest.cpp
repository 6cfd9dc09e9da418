#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/MusicManager.h"
#include "game/audio/OneShotManager.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/GameWinHandler.h"
#include "game/flow/MainMenuTutorial.h"
#include "game/layout/LayerManager.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockPanel.h"
#include "game/ui/MainPageCompleted.h"
#include "game/ui/MainPageLocked.h"
#include "game/ui/MainPageNew.h"
#include "game/ui/MainSetting.h"
#include "game/ui/MorePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/resources/Template.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"
#include "tests/e2e/FingerPlay.h"
#include "tests/e2e/MenuFlowFixture.h"

namespace {

std::filesystem::path FreshDirectory(const std::string& label) {
    auto directory =
        std::filesystem::temp_directory_path() / ("sweet-bounce-" + label + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    return directory;
}

// The layers of a tree, depth first in child order.
void CollectLayers(const rt::GameObject* object, std::vector<int>& layers) {
    layers.push_back(object->layer());
    for (const rt::Transform* child : object->transform()->children())
        CollectLayers(child->gameObject(), layers);
}
std::vector<int> Layers(const rt::GameObject* object) {
    std::vector<int> layers;
    CollectLayers(object, layers);
    return layers;
}

float MixerDecibels(const char* path) {
    float decibels = 1;
    auto mixer = rt::Resources::Load<rt::AudioMixer>(path);
    EXPECT_TRUE(mixer && mixer->GetFloat("Volume", decibels)) << path;
    return decibels;
}

bool Shows(const rt::Component* element) { return element->gameObject()->activeInHierarchy(); }

TEST_F(MenuFlowTest, LoadingWarmsEachPieceOnceThenTheMenuShowsLevelOneNewAndTheRestLockedButtonByButton) {
    fixtureLevels = false;
    Boot({});
    ASSERT_TRUE(InState(GameState::Loading));
    // A decoration of mixed layers, parked before the warm-up takes it: each object keeps its own.
    rt::GameObject* mixed = GameObjectPool::Instantiate("UI/Win/Background3");
    ASSERT_EQ(mixed->transform()->childCount(), 2);
    const int ownLayer = mixed->layer();
    mixed->transform()->GetChild(1)->gameObject()->setLayer(ownLayer + 1);
    GameObjectPool::Recycle(mixed);
    auto* loading = dynamic_cast<GameLoadingHandler*>(controller().currentHandler);
    ASSERT_NE(loading->loadingPanel, nullptr);
    EXPECT_TRUE(Shows(loading->loadingPanel.get()));

    harness->StepSeconds(1.2);
    const int prewarmLayer = LayerManager::GetInstance()->prewarmLayer;
    for (const char* path :
         {"UI/Main/MainPanel",  "UI/Main/MainPageNew", "UI/Main/MainPageLocked", "UI/Main/MainPageCompleted",
          "UI/MorePanel",       "UI/MoreItem",         "UI/InfoPanel",           "UI/BattlePanel",
          "UI/ColorMask",       "UI/ColorTransition",  "UI/PausePanel",          "UI/Main/Particle",
          "UI/Win/WinPanel",    "UI/Win/Background0",  "UI/Win/Background5",     "UI/Lose/LosePanel",
          "UI/Lose/Background", "UI/Lose/Shine",       "UI/Lose/BasicParticles", "UI/Lose/ParticlesSkull"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(GameObjectPool::ParkedCount(path), 1u);
        // Parked, every object of the piece has its own layer back, as a fresh copy has it.
        rt::GameObject* parked = GameObjectPool::Instantiate(path);
        rt::GameObject* fresh = rt::Resources::Load<rt::Template>(path)->Instantiate(nullptr);
        EXPECT_EQ(Layers(parked), Layers(fresh));
        EXPECT_NE(parked->layer(), prewarmLayer);
        GameObjectPool::Recycle(parked);
        harness->engine().Destroy(fresh);
    }
    EXPECT_TRUE(loading->prewarms.empty());
    EXPECT_EQ(GameObjectPool::ParkedCount("UI/Win/Background3"), 1u);
    EXPECT_EQ(Layers(mixed), (std::vector<int>{ownLayer, ownLayer, ownLayer + 1}));

    // Real time: a stopped game clock keeps neither loading nor the page from filling.
    rt::Time::setTimeScale(0);
    harness->StepSeconds(kLoadingSeconds - 1.2);
    ASSERT_TRUE(InState(GameState::Main));
    EXPECT_FALSE(loading->loadingPanel);
    EXPECT_TRUE(MusicManager::GetInstance()->audioSource->isPlaying());
    const std::vector<MainPageItem*> items = Items();
    ASSERT_EQ(items.size(), SpawnDataManager::GetInstance().GetSpawnDatas().size());
    // Where the tutorial reads the first button in the frame the menu opens: where it then shows.
    const rt::Vector2 firstAtOpening = ScreenOf(items[0]);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->itemData->index, static_cast<int>(i) + 1);
        EXPECT_EQ(dynamic_cast<MainPageNew*>(items[i]) != nullptr, i == 0) << "level " << i + 1;
        EXPECT_EQ(dynamic_cast<MainPageLocked*>(items[i]) != nullptr, i > 0) << "level " << i + 1;
        EXPECT_FALSE(Shows(items[i]));
    }
    harness->StepSeconds(0.1);
    EXPECT_TRUE(Shows(items[0]));
    EXPECT_FALSE(Shows(items[1]));
    EXPECT_NEAR(ScreenOf(items[0]).x, firstAtOpening.x, 0.01f);
    EXPECT_NEAR(ScreenOf(items[0]).y, firstAtOpening.y, 0.01f);
    harness->StepSeconds(0.1);
    EXPECT_TRUE(Shows(items[1]));
    EXPECT_FALSE(Shows(items[2]));
    // The rows in view fill up; the others are not drawn.
    harness->StepSeconds(0.1 * static_cast<double>(menu().page->drawnRows() * menu().page->columns));
    for (const MainPageItem* item : items)
        EXPECT_EQ(Shows(item), item->transform()->parent()->parent()->gameObject()->activeSelf())
            << "level " << item->itemData->index;
    EXPECT_TRUE(Shows(items[0]));
    EXPECT_FALSE(Shows(items.back()));
    EXPECT_EQ(dynamic_cast<MainPageNew*>(items[0])->txt->text, "1");
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, ALevelWonFromItsInfoPanelShowsCompletedOnTheMenuAndAfterARestart) {
    const auto data = FreshDirectory("menu-win");
    const rt::LaunchOptions options = rt::testing::Harness::HeadlessOptions(data);
    BootMenu(options);
    WaitForItems();
    ASSERT_NE(dynamic_cast<MainPageNew*>(ItemOf(1)), nullptr);
    Click(ItemOf(1)->button);
    InfoPanel* info = InfoPanel::GetInstance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Shows(info));
    EXPECT_EQ(info->spawnData, Level(1));
    EXPECT_EQ(info->titleTxt->text, "Level 1");
    EXPECT_EQ(info->targetTxt->text, std::to_string(Level(1)->firstRate));
    harness->StepSeconds(0.5);

    Click(info->beginBtn);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Battle));
    EXPECT_EQ(BattleSession::spawnData, Level(1));
    EXPECT_FALSE(Shows(info)) << "recycled at the end of its closing";
    EXPECT_EQ(Shown<ColorMask>(), 0u);

    Lollipop* lollipop = Lollipop::main.get();
    ASSERT_NE(lollipop, nullptr);
    FingerPlay play;
    ASSERT_NO_FATAL_FAILURE(play.BounceIntoTwoStars(*harness, lollipop));
    harness->StepSeconds(BattleSession::timer() + 0.05);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Win));
    const int stars = BattleSession::rate();
    ASSERT_GE(stars, 1);
    Click(dynamic_cast<GameWinHandler*>(controller().currentHandler)->winPanel->returnBtn);
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Main));

    // The menu shows the win now, and after a restart on the same data directory.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "after the battle" : "after a restart");
        if (run == 1) BootMenu(options);
        WaitForItems();
        auto* won = dynamic_cast<MainPageCompleted*>(ItemOf(1));
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(won->txt->text, "1");
        EXPECT_EQ(won->leftImg->sprite, CommonUtil::GetYellowRate());
        EXPECT_EQ(won->middleImg->sprite,
                  stars >= 2 ? CommonUtil::GetYellowRate() : CommonUtil::GetGrayRate());
        EXPECT_EQ(won->rightImg->sprite,
                  stars >= 3 ? CommonUtil::GetYellowRate() : CommonUtil::GetGrayRate());
        EXPECT_NE(dynamic_cast<MainPageNew*>(ItemOf(2)), nullptr);
        EXPECT_NE(dynamic_cast<MainPageLocked*>(ItemOf(3)), nullptr);
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
    harness.reset();
    std::filesystem::remove_all(data);
}

TEST_F(MenuFlowTest, MusicAndSoundSwitchedOffStaySilentAfterARestart) {
    const auto data = FreshDirectory("menu-settings");
    const rt::LaunchOptions options = rt::testing::Harness::HeadlessOptions(data);
    BootMenu(options);
    MainSetting* setting = menu().setting;
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(Shows(setting->musicPurpleImg));
    EXPECT_FALSE(Shows(setting->musicGreyImg));
    EXPECT_EQ(MixerDecibels("Audio/Mixer/MusicMixer"), 0);
    EXPECT_EQ(MixerDecibels("Audio/Mixer/SoundMixer"), 0);

    Click(setting->musicBtn);
    EXPECT_FALSE(Shows(setting->musicPurpleImg));
    EXPECT_TRUE(Shows(setting->musicGreyImg));
    EXPECT_TRUE(Shows(setting->soundYellowImg)) << "one switch at a time";
    Click(setting->soundBtn);
    EXPECT_TRUE(Shows(setting->soundGreyImg));
    EXPECT_FALSE(Shows(setting->soundYellowImg));
    EXPECT_EQ(MixerDecibels("Audio/Mixer/MusicMixer"), rt::AudioMixer::kSilentDecibels);
    EXPECT_EQ(MixerDecibels("Audio/Mixer/SoundMixer"), rt::AudioMixer::kSilentDecibels);

    BootMenu(options);
    setting = menu().setting;
    EXPECT_FALSE(GameSession::settingData.playMusic);
    EXPECT_FALSE(GameSession::settingData.playSound);
    EXPECT_TRUE(Shows(setting->musicGreyImg));
    EXPECT_TRUE(Shows(setting->soundGreyImg));
    EXPECT_EQ(MixerDecibels("Audio/Mixer/MusicMixer"), rt::AudioMixer::kSilentDecibels);
    EXPECT_EQ(MixerDecibels("Audio/Mixer/SoundMixer"), rt::AudioMixer::kSilentDecibels);

    Click(setting->musicBtn);
    EXPECT_TRUE(Shows(setting->musicPurpleImg));
    EXPECT_EQ(MixerDecibels("Audio/Mixer/MusicMixer"), 0);
    EXPECT_TRUE(PlayerPrefManager::GetSettingData().playMusic) << "saved at once";
    harness.reset();
    std::filesystem::remove_all(data);
}

TEST_F(MenuFlowTest, ClicksInOneFrameOrDuringAnOpeningOpenOnePanel) {
    BootMenu();
    WaitForItems();
    const auto level = [](int index) { return [index] { return ItemOf(index)->button; }; };
    const auto message = [] { return menu().setting->messageBtn; };
    enum class Kind { Info, Lock, More };
    struct Case {
        const char* name;
        std::function<rt::Button*()> first, second;
        // Frames between the two clicks: none is the same frame.
        int framesBetween;
        // The first click's panel, the one that opens.
        Kind opens;
    };
    for (const Case& c : {Case{"two levels in one frame", level(1), level(0), 0, Kind::Info},
                          Case{"a level and a locked one", level(1), level(2), 0, Kind::Info},
                          Case{"a locked one and a level", level(2), level(1), 0, Kind::Lock},
                          Case{"a level and the message button", level(1), message, 0, Kind::Info},
                          Case{"the message button and a level", message, level(1), 0, Kind::More},
                          Case{"while the first opens", level(1), level(2), 6, Kind::Info},
                          Case{"while the more-games panel opens", message, level(1), 6, Kind::More}}) {
        SCOPED_TRACE(c.name);
        c.first()->onClick.Invoke();
        harness->Step(c.framesBetween);
        c.second()->onClick.Invoke();
        harness->Step();
        EXPECT_EQ(Shown<InfoPanel>(), c.opens == Kind::Info ? 1u : 0u);
        EXPECT_EQ(Shown<LockPanel>(), c.opens == Kind::Lock ? 1u : 0u);
        EXPECT_EQ(Shown<MorePanel>(), c.opens == Kind::More ? 1u : 0u);
        EXPECT_EQ(Shown<ColorMask>(), 1u);
        harness->StepSeconds(0.4);
        PressKey(rt::KeyCode::Escape);
        harness->StepSeconds(0.4);
        EXPECT_EQ(Shown<InfoPanel>() + Shown<LockPanel>() + Shown<MorePanel>(), 0u);
        EXPECT_EQ(Shown<ColorMask>(), 0u);
    }
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, EscClosesTheOpenPanelButNeitherTheBareMenuNorAPanelTheTutorialPointsAt) {
    BootMenu();
    WaitForItems();
    PressKey(rt::KeyCode::Escape);
    EXPECT_TRUE(InState(GameState::Main)) << "the bare menu stays";
    EXPECT_TRUE(Shows(&menu()));

    for (const auto& opener : {std::function<rt::Button*()>([] { return ItemOf(1)->button; }),
                               std::function<rt::Button*()>([] { return ItemOf(2)->button; }),
                               std::function<rt::Button*()>([] { return menu().setting->messageBtn; })}) {
        Click(opener());
        harness->StepSeconds(0.4);
        MainMenuTutorial::guiding = [] { return true; };
        PressKey(rt::KeyCode::Escape);
        harness->StepSeconds(0.4);
        EXPECT_EQ(Shown<InfoPanel>() + Shown<LockPanel>() + Shown<MorePanel>(), 1u)
            << "kept while the tutorial points at it";
        MainMenuTutorial::guiding = nullptr;
        PressKey(rt::KeyCode::Escape);
        // Esc again while it closes does not close it twice.
        PressKey(rt::KeyCode::Escape);
        harness->StepSeconds(0.4);
        EXPECT_EQ(Shown<InfoPanel>() + Shown<LockPanel>() + Shown<MorePanel>(), 0u);
        EXPECT_EQ(Shown<ColorMask>(), 0u);
    }
    // The menu takes clicks again.
    Click(ItemOf(1)->button);
    EXPECT_EQ(Shown<InfoPanel>(), 1u);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, EscClosesAPanelAsItsCloseButtonDoesWithItsSound) {
    BootMenu();
    WaitForItems();
    // Plays of the plop, each counted for a long while.
    auto plops = std::make_shared<OneShotData>();
    plops->duration = 1000;
    OneShotManager::GetInstance().dict[rt::Resources::Load<rt::AudioClip>("Audio/UI/Plop")] = plops;
    struct Case {
        const char* name;
        std::function<rt::Button*()> opener;
        std::function<rt::Button*()> closeBtn;
        bool byEsc;
    };
    const auto infoClose = [] { return InfoPanel::GetInstance()->closeBtn; };
    const auto lockClose = [] {
        return MainCanvas::GetMiddle()
            ->gameObject()
            ->GetComponentsInChildren<LockPanel>(false)
            .at(0)
            ->closeBtn;
    };
    const auto moreClose = [] { return MorePanel::GetInstance()->closeBtn; };
    const auto info = [] { return ItemOf(1)->button; };
    const auto lock = [] { return ItemOf(2)->button; };
    const auto more = [] { return menu().setting->messageBtn; };
    for (const Case& c :
         {Case{"info, close button", info, infoClose, false}, Case{"info, Esc", info, infoClose, true},
          Case{"lock, close button", lock, lockClose, false}, Case{"lock, Esc", lock, lockClose, true},
          Case{"more, close button", more, moreClose, false}, Case{"more, Esc", more, moreClose, true}}) {
        SCOPED_TRACE(c.name);
        Click(c.opener());
        // Past the opening's own plops.
        harness->StepSeconds(0.5);
        const int before = plops->currentNumber;
        if (c.byEsc) {
            PressKey(rt::KeyCode::Escape);
        } else {
            Click(c.closeBtn());
        }
        EXPECT_EQ(plops->currentNumber, before + 1) << "one plop at the closing";
        harness->StepSeconds(0.4);
        EXPECT_EQ(Shown<InfoPanel>() + Shown<LockPanel>() + Shown<MorePanel>(), 0u);
    }
    OneShotManager::GetInstance().dict.clear();
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, AFirstRunStartsTheTutorialOnceTheMenuIsBuiltAndALaterOneDoesNot) {
    int starts = 0;
    size_t itemsAtStart = 0;
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "tutorial done");
        starts = 0;
        Boot({});
        if (firstRun) MakeFirstRun();
        MainMenuTutorial::start = [&] {
            ++starts;
            itemsAtStart = Items().size();
        };
        harness->StepSeconds(kLoadingSeconds);
        ASSERT_TRUE(InState(GameState::Main));
        EXPECT_EQ(starts, firstRun ? 1 : 0);
        if (firstRun) {
            EXPECT_EQ(itemsAtStart, SpawnDataManager::GetInstance().GetSpawnDatas().size());
        }
        MainMenuTutorial::start = nullptr;
    }
    // Without a tutorial a first run opens the plain menu.
    Boot({});
    MainMenuTutorial::start = nullptr;
    MakeFirstRun();
    harness->StepSeconds(kLoadingSeconds);
    ASSERT_TRUE(InState(GameState::Main));
    EXPECT_FALSE(Items().empty());
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, EachButtonShowsItsKindAndSavedStars) {
    BootMenu();
    GameSession::userData.level = 2;
    struct Case {
        int level, rate;
        const char* kind;
        int yellow;
    };
    for (const Case& c : {Case{1, 0, "MainPageCompleted", 0}, Case{1, 1, "MainPageCompleted", 1},
                          Case{1, 2, "MainPageCompleted", 2}, Case{1, 3, "MainPageCompleted", 3},
                          Case{1, 5, "MainPageCompleted", 3}, Case{2, 0, "MainPageNew", 0},
                          Case{3, 0, "MainPageLocked", 0}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " rate " << c.rate);
        auto progress = std::make_shared<MainPageItemData>();
        progress->index = c.level;
        progress->rate = c.rate;
        MainPageItem* item = MainPageItem::Create(Level(c.level), progress, MainCanvas::GetMiddle());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->className(), c.kind);
        if (auto* completed = dynamic_cast<MainPageCompleted*>(item)) {
            int yellow = 0;
            for (const rt::Image* star : {completed->leftImg, completed->middleImg, completed->rightImg})
                yellow += star->sprite == CommonUtil::GetYellowRate() ? 1 : 0;
            EXPECT_EQ(yellow, c.yellow);
            EXPECT_EQ(completed->leftImg->sprite,
                      c.yellow >= 1 ? CommonUtil::GetYellowRate() : CommonUtil::GetGrayRate());
        }
        item->Close();
    }

    // A player beyond the last level has every level completed and none new.
    GameSession::userData.level = 99;
    controller().SetState(GameState::Main);
    for (const MainPageItem* item : Items()) EXPECT_NE(dynamic_cast<const MainPageCompleted*>(item), nullptr);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, TheInfoPanelShowsTheLevelAndKeepsItsBeginButtonInPlaceWhileItOpens) {
    BootMenu();
    struct Case {
        int rate;
        bool left, middle, right;
    };
    for (const Case& c :
         {Case{0, false, false, false}, Case{2, true, true, false}, Case{3, true, true, true}}) {
        SCOPED_TRACE(c.rate);
        MainPageItemData progress;
        progress.index = 1;
        progress.rate = c.rate;
        InfoPanel* info = InfoPanel::Create();
        info->Init(Level(1), progress);
        const rt::Vector2 beginAtInit = ScreenOf(info->beginBtn);
        harness->StepSeconds(0.5);
        EXPECT_EQ(Shows(info->leftYellowStar), c.left);
        EXPECT_EQ(Shows(info->leftGrayStar), !c.left);
        EXPECT_EQ(Shows(info->middleYellowStar), c.middle);
        EXPECT_EQ(Shows(info->middleGrayStar), !c.middle);
        EXPECT_EQ(Shows(info->rightYellowStar), c.right);
        EXPECT_EQ(Shows(info->rightGrayStar), !c.right);
        const rt::Vector2 beginOpen = ScreenOf(info->beginBtn);
        EXPECT_NEAR(beginOpen.x, beginAtInit.x, 0.01f);
        EXPECT_NEAR(beginOpen.y, beginAtInit.y, 0.01f);
        info->Close();
        harness->StepSeconds(0.5);
        EXPECT_FALSE(Shows(info));
    }
    // The fixture level has no cakes, candies or spirals: each count reads x0 beside a check mark on.
    MainPageItemData progress;
    progress.index = 1;
    InfoPanel* info = InfoPanel::Create();
    info->Init(Level(1), progress);
    for (const rt::Text* count : {info->cakeTxt, info->candyTxt, info->spiralTxt})
        EXPECT_EQ(count->text, "x0");
    for (const rt::Toggle* check : {info->cakeTge, info->candyTge, info->spiralTge}) {
        EXPECT_TRUE(check->isOn());
        EXPECT_FALSE(check->interactable());
    }
    info->Close();
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(MenuFlowTest, AButtonsPendingShowDiesWithTheMenuThatScheduledIt) {
    BootMenu();
    const std::vector<MainPageItem*> first = Items();
    // The menu rebuilt before level 1's button showed up: its old show must not show it early.
    harness->StepSeconds(0.05);
    controller().SetState(GameState::Main);
    MainPageItem* firstButton = Items().front();
    harness->StepSeconds(0.07);
    EXPECT_FALSE(Shows(firstButton));
    harness->StepSeconds(0.05);
    EXPECT_TRUE(Shows(firstButton));

    // Closed before any button showed up: the parked buttons stay parked.
    controller().SetState(GameState::Main);
    const std::vector<MainPageItem*> closed = Items();
    menu().page->Close();
    harness->StepSeconds(1);
    for (const MainPageItem* item : closed) EXPECT_FALSE(Shows(item));
    EXPECT_EQ(GameObjectPool::ParkedCount("UI/Main/MainPageLocked"), 2u);
    EXPECT_EQ(first.size(), closed.size());
}

}  // namespace

namespace {

// A damaged pause panel template: warming it up gives none, which is logged and skipped.
TEST(LoadingTest, APieceThatCannotBeMadeIsLoggedAndTheOthersAreWarmedAllTheSame) {
    rt::Resources::SetRoots({SB_FIXTURES_DIR "/menu", SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::Resources::ClearCache();
    {
        rt::testing::Harness harness;
        ASSERT_TRUE(harness.booted());
        harness.StepSeconds(1.2);
        EXPECT_TRUE(harness.log().Contains(rt::LogLevel::Error, "UI/PausePanel"));
        EXPECT_TRUE(
            harness.log().Contains(rt::LogLevel::Error, "GameLoadingHandler: warm-up piece 10 is missing"));
        EXPECT_EQ(GameObjectPool::ParkedCount("UI/PausePanel"), 0u);
        for (const char* path :
             {"UI/ColorTransition", "UI/Main/Particle", "UI/Win/WinPanel", "UI/Lose/LosePanel"})
            EXPECT_EQ(GameObjectPool::ParkedCount(path), 1u) << path;
        harness.StepSeconds(1.0);
        EXPECT_NE(MainPanel::GetInstance(), nullptr) << "the main menu all the same";
    }
    rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
    rt::Resources::ClearCache();
}

}  // namespace
