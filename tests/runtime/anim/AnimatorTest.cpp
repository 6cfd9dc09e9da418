#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/anim/AnimatedColor.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/resources/ComponentClass.h"

namespace {

class Panel : public rt::Component, public rt::AnimatedColor {
public:
    int recycled = 0;
    rt::Color color;
    virtual void Recycle() { ++recycled; }
    rt::Color animatedColor() const override { return color; }
    void setAnimatedColor(const rt::Color& value) override { color = value; }
};

class FancyPanel : public Panel {
public:
    int fancyRecycled = 0;
    void Recycle() override { ++fancyRecycled; }
};

const rt::ComponentClass<Panel> kPanel("AnimatorTestPanel",
                                       [](auto& c) { c.Operation("Recycle", &Panel::Recycle); });

std::shared_ptr<rt::AnimationClip> Clip(const char* json) {
    auto clip = rt::AnimationClip::FromJson(nlohmann::json::parse(json));
    EXPECT_TRUE(clip) << clip.error();
    return clip ? *clip : nullptr;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = rt::GameObject::Create("Panel");
        panel = object->AddComponent<FancyPanel>();
        object->SetActive(false);
        animator = object->AddComponent<rt::Animator>();
        animator->layers.push_back(
            {"Base",
             "Open",
             {{"Open",
               Clip(
                   R"({"length": 0.5, "curves": [{"property": "scale", "keys": [[0, 0, 0], [0.5, 1, 1]]}]})"),
               1},
              {"Close",
               Clip(R"({"length": 0.25, "curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0]]}],
                                 "events": [{"time": 0.25, "function": "Recycle"}]})"),
               1},
              {"Spin",
               Clip(
                   R"({"length": 1, "loop": true, "curves": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}],
                                "events": [{"time": 0.5, "function": "Recycle"}]})"),
               1}}});
        object->SetActive(true);
    }
    void Frame(double dt = 0.05) {
        engine.manualClock()->Advance(dt);
        engine.Step();
    }
    rt::Engine engine;
    rt::GameObject* object = nullptr;
    FancyPanel* panel = nullptr;
    rt::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheDefaultStatePlaysFromItsStartWhenTheObjectBecomesActive) {
    EXPECT_EQ(object->transform()->localScale().x, 0) << "sampled at once on activation";
    Frame(0.25);
    EXPECT_NEAR(object->transform()->localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    Frame(1.0 / 3);
    Frame(1.0 / 3);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_EQ(info.normalizedTime, 1) << "a finished state stays current at its end";
    EXPECT_EQ(object->transform()->localScale().x, 1);

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(object->transform()->localScale().x, 0) << "a parked panel comes back in its opening pose";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, EventsCallTheMostDerivedOperationOnceAtTheirTime) {
    animator->Play("Close", 0, 0);
    Frame(0.2);
    EXPECT_EQ(panel->fancyRecycled, 0);
    EXPECT_NEAR(panel->color.a, 0.2f, 1e-5);
    Frame(0.1);
    EXPECT_EQ(panel->fancyRecycled, 1);
    EXPECT_EQ(panel->recycled, 0);
    EXPECT_EQ(panel->color.a, 0);
    Frame(0.1);
    EXPECT_EQ(panel->fancyRecycled, 1) << "a finished state does not fire again";
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheTimeScaleIsZero) {
    rt::Time::setTimeScale(0);
    animator->Play("Open", 0, 0);
    Frame(0.25);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << "scaled: held still";
    animator->updateMode = rt::Animator::UpdateMode::UnscaledTime;
    Frame(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    rt::Time::setTimeScale(1);
}

TEST_F(AnimatorTest, LoopingStatesWrapAndFireEachPass) {
    animator->Play("Spin", 0, 0.25f);
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 90, 1e-3);
    Frame(0.3);  // passes 0.5
    EXPECT_EQ(panel->fancyRecycled, 1);
    Frame(1.0 / 3);
    Frame(1.0 / 3);  // wraps at 1.0 without an event
    EXPECT_EQ(panel->fancyRecycled, 1);
    Frame(0.3);  // 1.5 again
    EXPECT_EQ(panel->fancyRecycled, 2);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1) << "loops count on";
}

class Group : public rt::Component, public rt::AnimatedAlpha {
public:
    float alpha = 1;
    float animatedAlpha() const override { return alpha; }
    void setAnimatedAlpha(float value) override { alpha = value; }
};

TEST_F(AnimatorTest, AnAlphaCurveFadesTheCanvasGroupRatherThanItsGraphics) {
    auto* group = object->AddComponent<Group>();
    animator->Play("Close", 0, 0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
    EXPECT_EQ(panel->color.a, 1) << "the graphic keeps its own alpha, or the fade would be squared";
}

TEST_F(AnimatorTest, NoEventReachesAnObjectParkedByAnEarlierEvent) {
    struct Parker : public Panel {
        void Recycle() override {
            ++recycled;
            gameObject()->SetActive(false);
        }
    };
    auto* parked = rt::GameObject::Create("Parked");
    auto* parker = parked->AddComponent<Parker>();
    auto* twoEvents = parked->AddComponent<rt::Animator>();
    twoEvents->layers.push_back({"Base",
                                 "Close",
                                 {{"Close", Clip(R"({"length": 0.2, "events": [
        {"time": 0.1, "function": "Recycle"}, {"time": 0.15, "function": "Recycle"}]})"),
                                   1}}});
    parked->SetActive(false);
    parked->SetActive(true);
    Frame(0.2);
    EXPECT_EQ(parker->recycled, 1);
}

TEST_F(AnimatorTest, UnknownStatesAndBadClipsAreReported) {
    rt::Log::Capture log;
    animator->Play("Missing", 0, 0);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "no state \"Missing\""));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    auto unknown = rt::AnimationClip::FromJson(
        nlohmann::json::parse(R"({"length": 1, "curves": [{"property": "size", "keys": [[0, 1]]}]})"));
    EXPECT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), "unknown property \"size\"");
    EXPECT_FALSE(rt::AnimationClip::FromJson(
        nlohmann::json::parse(R"({"length": 1, "curves": [{"property": "scale", "keys": [[0, 1]]}]})")));
    auto decreasing = rt::AnimationClip::FromJson(nlohmann::json::parse(
        R"({"length": 1, "curves": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]})"));
    EXPECT_FALSE(decreasing);
    EXPECT_EQ(decreasing.error(), "key times must not decrease");
}

}  // namespace
