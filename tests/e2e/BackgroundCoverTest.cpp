#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/layout/BackgroundCanvas.h"
#include "game/layout/MainCanvas.h"
#include "runtime/core/RectTransform.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "tests/e2e/MenuFlowFixture.h"
#include "tests/e2e/ScreenshotFiles.h"
#include "tests/runtime/render/ScreenshotImage.h"
#include "tools/screens/ScreenWalk.h"

namespace {

// Every portrait shape from the tallest phones to a tablet, and a window wider than any of them.
struct Shape {
    int width, height;
    const char* name;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class BackgroundCoverTest : public MenuFlowTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The screen rectangle the shown full-screen picture covers.
    static rt::Rect Covered(const char* sprite) {
        std::vector<rt::Rect> found;
        std::vector<rt::Image*> images =
            MainCanvas::GetTrans()->gameObject()->GetComponentsInChildren<rt::Image>();
        for (rt::Image* image :
             BackgroundCanvas::GetTrans()->gameObject()->GetComponentsInChildren<rt::Image>())
            images.push_back(image);
        for (const rt::Image* image : images) {
            if (!image->gameObject()->activeInHierarchy() || !image->sprite ||
                image->sprite->name() != sprite)
                continue;
            rt::Vector3 corners[4];
            image->rectTransform()->GetWorldCorners(corners);
            const rt::Vector3 low = MainCamera::GetCamera()->WorldToScreenPoint(corners[0]);
            const rt::Vector3 high = MainCamera::GetCamera()->WorldToScreenPoint(corners[2]);
            found.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
        EXPECT_EQ(found.size(), 1u) << sprite;
        return found.empty() ? rt::Rect{} : found.front();
    }

    // The picture covers the screen, its bottom edge (the ground) on the screen's bottom edge, and the
    // bottom of the shot is ground, not sky.
    void ExpectGroundAtTheBottom(bool (ScreenWalk::*show)(), const char* sprite, const std::string& label) {
        ASSERT_TRUE((walk().*show)()) << label;
        const rt::Rect covered = Covered(sprite);
        const Shape& shape = GetParam();
        EXPECT_LE(covered.x, 0.5f) << label;
        EXPECT_GE(covered.max().x, shape.width - 0.5f) << label;
        EXPECT_GE(covered.max().y, shape.height - 0.5f) << label;
        EXPECT_NEAR(covered.y, 0, 1) << label << ": the ground is cut off";
        const std::filesystem::path file = files.Add(label + "-" + shape.name);
        ASSERT_TRUE(walk().Save(file));
        const ScreenshotImage shot(file);
        ASSERT_TRUE(shot.loaded());
        // The sky is light blue everywhere; the hills at the bottom are pink and green.
        const ScreenshotImage::Rgb ground = shot.At({shape.width * 0.5f, 3});
        EXPECT_FALSE(ground.b > ground.r + 20 && ground.b > ground.g)
            << label << ": sky at the bottom " << ground;
    }

    ScreenshotFiles files{"sb-background"};
};

TEST_P(BackgroundCoverTest, LoadingMenuAndBattleStandOnTheGround) {
    rt::LaunchOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    fixtureLevels = false;  // the walk goes through the shipped menu
    Boot(options);
    ExpectGroundAtTheBottom(&ScreenWalk::ShowLoading, "Sprite/LoadingBackground", "loading");
    Boot(options);
    ExpectGroundAtTheBottom(&ScreenWalk::ShowMain, "Sprite/MainBackground", "main");
    Boot(options);
    ExpectGroundAtTheBottom(&ScreenWalk::ShowBattle, "Sprite/MainBackground", "battle");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BackgroundCoverTest,
                         ::testing::Values(Shape{540, 1260, "9x21"}, Shape{540, 1170, "9x19_5"},
                                           Shape{540, 960, "9x16"}, Shape{640, 960, "2x3"},
                                           Shape{720, 960, "3x4"}, Shape{1280, 720, "wide"}),
                         [](const ::testing::TestParamInfo<Shape>& each) {
                             return std::string(each.param.name);
                         });

}  // namespace
