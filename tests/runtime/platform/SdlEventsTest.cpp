#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "runtime/core/Screen.h"
#include "runtime/platform/SdlEvents.h"

namespace {

using Kind = rt::PlatformEvent::Kind;
using rt::Vector2;

class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Screen::SetSize(1080, 1920); }
    void TearDown() override { rt::Screen::SetSize(540, 960); }
};

TEST_F(SdlEventsTest, PointsArriveInPixelsFromTheLowerLeft) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.timestamp = 77;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    finger.tfinger.pressure = 0.5f;
    auto touch = rt::FromSdlEvent(finger, nullptr);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->kind, Kind::FingerDown);
    EXPECT_EQ(touch->position, (Vector2{270, 1440}));
    EXPECT_EQ(touch->device, 1);
    EXPECT_EQ(touch->finger, 42);
    EXPECT_FLOAT_EQ(touch->pressure, 0.5f);
    EXPECT_FALSE(touch->indirect);
    EXPECT_EQ(touch->timestamp, 77u);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONUP;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 100;
    click.button.y = 200;
    auto mouse = rt::FromSdlEvent(click, nullptr);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->kind, Kind::MouseUp);
    EXPECT_EQ(mouse->button, 1);
    // Headless there is no window: window points are output pixels.
    EXPECT_EQ(mouse->position, (Vector2{100, 1720}));

    click.button.button = 9;
    EXPECT_FALSE(rt::FromSdlEvent(click, nullptr)) << "a button the runtime does not know";
}

TEST_F(SdlEventsTest, WindowPointsScaleToOutputPixelsOnHighDensityScreens) {
    struct Case {
        Vector2 window, windowSize, screenSize, screen;
    };
    const Case cases[] = {
        {{0, 0}, {540, 960}, {1080, 1920}, {0, 1920}},
        {{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}},
        {{540, 960}, {540, 960}, {1080, 1920}, {1080, 0}},
        {{0.5f, 0.75f}, {1, 1}, {720, 1280}, {360, 320}},  // normalized touch coordinates
        {{10, 20}, {300, 400}, {300, 400}, {10, 380}},
    };
    for (const auto& c : cases) {
        Vector2 screen = rt::ScreenPointFromWindow(c.window, c.windowSize, c.screenSize);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    }
}

TEST_F(SdlEventsTest, KeysTextAndWindowChangesBecomeTheRuntimesKinds) {
    struct Case {
        SDL_Keycode sdl;
        rt::KeyCode key;
    };
    const Case keys[] = {{SDLK_a, rt::KeyCode::A},           {SDLK_z, rt::KeyCode::Z},
                         {SDLK_0, rt::KeyCode::Alpha0},      {SDLK_9, rt::KeyCode::Alpha9},
                         {SDLK_F1, rt::KeyCode::F1},         {SDLK_F11, rt::KeyCode::F11},
                         {SDLK_UP, rt::KeyCode::UpArrow},    {SDLK_RIGHT, rt::KeyCode::RightArrow},
                         {SDLK_ESCAPE, rt::KeyCode::Escape}, {SDLK_SPACE, rt::KeyCode::Space}};
    for (const Case& c : keys) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = c.sdl;
        key.key.repeat = 1;
        auto event = rt::FromSdlEvent(key, nullptr);
        ASSERT_TRUE(event) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(event->key, c.key) << SDL_GetKeyName(c.sdl);
        EXPECT_TRUE(event->repeat);
    }
    SDL_Event unknown{};
    unknown.type = SDL_KEYUP;
    unknown.key.keysym.sym = SDLK_CAPSLOCK;
    EXPECT_FALSE(rt::FromSdlEvent(unknown, nullptr));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "星", sizeof text.text.text);
    auto typed = rt::FromSdlEvent(text, nullptr);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, Kind::Text);
    EXPECT_EQ(typed->text, "星");

    const std::pair<Uint8, Kind> windowKinds[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained},
                                                  {SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost},
                                                  {SDL_WINDOWEVENT_MINIMIZED, Kind::Minimized},
                                                  {SDL_WINDOWEVENT_RESTORED, Kind::Restored}};
    for (const auto& [sdl, kind] : windowKinds) {
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = sdl;
        auto event = rt::FromSdlEvent(window, nullptr);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, kind);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_TRUE(rt::FromSdlEvent(quit, nullptr));
    EXPECT_EQ(rt::FromSdlEvent(quit, nullptr)->kind, Kind::Quit);
}

}  // namespace
