#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/resources/ComponentRegistry.h"
#include "runtime/resources/Resources.h"
#include "runtime/resources/Template.h"

namespace {

class TestMarker : public rt::Component {
public:
    int recycled = 0;
    virtual void Recycle() { ++recycled; }
};

class TestScore : public rt::Component {
public:
    std::string label;
    float speed = 0;
    int count = 0;
    rt::Color tint;
    TestMarker* text = nullptr;
    std::vector<rt::Ref<rt::GameObject>> anchors;
    std::vector<TestMarker*> markers;
    bool awakeSawBindings = false;
    rt::Color tintSeenByAwake;

    TestMarker* holder() const { return _holder; }
    void setHolder(TestMarker* value) { _holder = value; }

    void Awake() override { awakeSawBindings = text != nullptr && markers.size() == 2; }

private:
    TestMarker* _holder = nullptr;
};

class SpecialMarker : public TestMarker {
public:
    int specialRecycled = 0;
    void Recycle() override { ++specialRecycled; }
};

const rt::ComponentClass<TestMarker> kMarker("TestMarker",
                                             [](auto& c) { c.Operation("Recycle", &TestMarker::Recycle); });
const rt::ComponentClass<SpecialMarker> kSpecial("SpecialMarker", [](auto& c) { c.Inherit("TestMarker"); });
const rt::ComponentClass<TestScore> kScore("TestScore", [](auto& c) {
    c.Field("label", &TestScore::label);
    c.Field("speed", &TestScore::speed);
    c.Field("count", &TestScore::count);
    c.Field("tint", &TestScore::tint);
    c.Field("text", &TestScore::text);
    c.Field("anchors", &TestScore::anchors);
    c.Field("markers", &TestScore::markers);
    c.Property("holder", &TestScore::holder, &TestScore::setHolder);
});

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Resources::SetRoots({SB_FIXTURES_DIR "/templates", SB_ASSETS_DIR});
        rt::LayerMask::Reload();
    }
    void TearDown() override {
        rt::Resources::SetRoots({SB_ASSETS_DIR, SB_GENERATED_ASSETS_DIR});
        rt::LayerMask::Reload();
    }
    rt::Engine engine;
};

TEST_F(TemplateTest, BuildsTheTreeBindsFieldsAndReferencesThenWakes) {
    auto* parent = rt::GameObject::Create("Parent");
    rt::GameObject* panel = rt::Instantiate("Test/Panel", parent->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent(), parent->transform());
    EXPECT_EQ(panel->layer(), rt::LayerMask::NameToLayer("UI"));
    ASSERT_NE(panel->rectTransform(), nullptr);

    auto* score = panel->GetComponent<TestScore>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->label, "Score");
    EXPECT_FLOAT_EQ(score->speed, 2.5f);
    EXPECT_EQ(score->count, 3);
    EXPECT_EQ(score->tint, (rt::Color{1, 0, 0, 1}));
    auto* text = panel->transform()->Find("Top/Score/Text")->gameObject()->GetComponent<TestMarker>();
    EXPECT_EQ(score->text, text);
    EXPECT_EQ(score->holder(), text) << "properties bind through their setter";
    ASSERT_EQ(score->anchors.size(), 3u);
    EXPECT_EQ(score->anchors[1].get(), panel->transform()->Find("Top/Score")->gameObject());
    EXPECT_EQ(score->anchors[2].get(), panel) << "the empty path is the root";
    ASSERT_EQ(score->markers.size(), 2u);
    EXPECT_EQ(score->markers[1],
              panel->transform()->Find("Hidden")->gameObject()->GetComponent<TestMarker>());
    EXPECT_TRUE(score->awakeSawBindings) << "the tree wakes only after every field is bound";

    auto* top = panel->transform()->Find("Top");
    EXPECT_NEAR(top->localEulerAngles().z, 30, 1e-4);
    EXPECT_EQ(top->localScale(), (rt::Vector3{2, 2, 2}));
    EXPECT_FALSE(panel->transform()->Find("Hidden")->gameObject()->activeSelf());
}

TEST_F(TemplateTest, ErrorsNameTheTemplateTheObjectAndTheName) {
    struct Case {
        const char* path;
        const char* message;
    };
    for (const Case& c :
         {Case{"Test/Broken",
               "Template \"Test/Broken\", object \"Broken/Child\", \"TestScore.text\": no object at "
               "\"Nowhere/Text\""},
          Case{"Test/UnknownField",
               "Template \"Test/UnknownField\", object \"Root\", \"TestScore.colour\": unknown field"},
          Case{"Test/UnknownComponent",
               "Template \"Test/UnknownComponent\", object \"Root/Child\", \"NoSuchThing\": unknown "
               "component \"NoSuchThing\""},
          Case{"Test/NotJson", "Template \"Test/NotJson\" is not valid JSON"},
          Case{"Test/Missing", "Missing template \"Test/Missing\""}}) {
        rt::Log::Capture log;
        size_t before = engine.objectCount();
        EXPECT_EQ(rt::Instantiate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, c.message))
            << c.path << ": " << (log.entries().empty() ? "no error" : log.entries().front().message);
        engine.manualClock()->Advance(0.01);
        engine.Step();
        EXPECT_EQ(engine.objectCount(), before) << "a failed build leaves nothing behind";
    }
}

TEST_F(TemplateTest, ValuesOfTheWrongKindRefuseOnlyTheirTemplate) {
    struct Case {
        const char* path;
        std::vector<const char*> messages;
    };
    const Case cases[] = {
        {"Bad/NameNumber",
         {R"(Template "Bad/NameNumber", object "GameObject", "name": expected a text, not a number)"}},
        {"Bad/ChildNamedNull",
         {R"(Template "Bad/ChildNamedNull", object "Root/GameObject", "name": expected a text, not null)"}},
        {"Bad/ComponentTypeNumber",
         {R"(Template "Bad/ComponentTypeNumber", object "Root", "type": a component type must be a text, not a number)"}},
        {"Bad/WrongKinds",
         {R"(Template "Bad/WrongKinds", object "Root", "active": expected true or false, not a text)",
          R"(Template "Bad/WrongKinds", object "Root", "transform": expected an object, not a list)"}},
        {"Bad/NumbersOutOfRange",
         {R"(object "Root", "TestScore.speed": the number 1e+300 is out of range)",
          R"(object "Root", "TestScore.count": the number 10000000000 is out of range)"}},
        {"Bad/NumberBeyondDouble", {R"(Template "Bad/NumberBeyondDouble" is not valid JSON)", "1e400"}},
        {"Bad/TooDeep", {R"(Template "Bad/TooDeep" is nested)", "levels deep, more than 512"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        rt::Log::Capture log;
        size_t before = engine.objectCount();
        EXPECT_EQ(rt::Instantiate(c.path), nullptr);
        for (const char* message : c.messages)
            EXPECT_TRUE(log.Contains(rt::LogLevel::Error, message))
                << message << "\n"
                << (log.entries().empty() ? "no error" : log.entries().front().message);
        engine.manualClock()->Advance(0.01);
        engine.Step();
        EXPECT_EQ(engine.objectCount(), before);
    }
    EXPECT_NE(rt::Instantiate("Test/Panel"), nullptr) << "other templates still build";
}

TEST_F(TemplateTest, ATemplateNestedVeryDeepIsRefusedWithoutRecursing) {
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i) text += R"({"children":[)";
    text += "{}";
    for (int i = 0; i < kDepth; ++i) text += "]}";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sb-deep-" + std::to_string(getpid()) + ".prefab.json");
    std::ofstream(file, std::ios::binary) << text;
    rt::Log::Capture log;
    EXPECT_EQ(rt::Template::LoadFile(file, "Test/Deep"), nullptr);
    std::filesystem::remove(file);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error,
                             R"(Template "Test/Deep" is nested 200000 levels deep, more than 512)"));
}

TEST_F(TemplateTest, OperationsReachTheMostDerivedOverride) {
    auto* object = rt::GameObject::Create("Object");
    auto* plain = object->AddComponent<TestMarker>();
    auto* special = object->AddComponent<SpecialMarker>();
    EXPECT_EQ(rt::ComponentRegistry::SendMessage(*object, "Recycle"), 2);
    EXPECT_EQ(plain->recycled, 1);
    EXPECT_EQ(special->specialRecycled, 1);
    EXPECT_EQ(special->recycled, 0);
    EXPECT_EQ(rt::ComponentRegistry::SendMessage(*object, "NoSuchOperation"), 0);
}

TEST(ResourcePathTest, RefusesPathsThatLeaveTheRoots) {
    for (const char* bad : {"../etc/passwd", "Config/../../x", "/etc/passwd", "Config\\Spawn", "", "a/.."})
        EXPECT_FALSE(rt::Resources::IsValidPath(bad)) << bad;
    for (const char* good : {"Config/Spawn", "UI/Panel", "a..b/c", "Audio/UI/Plop"})
        EXPECT_TRUE(rt::Resources::IsValidPath(good)) << good;
}

}  // namespace
