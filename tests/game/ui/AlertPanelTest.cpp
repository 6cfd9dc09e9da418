/*
 * Tests a reusable alert dialog by clicking its buttons: which flags show which buttons, where
 * they stand, what the callback receives and what closing leaves behind. The usual path is Open(),
 * then Show() with the Record() callback, then ClickOn(), after which the list of clicked flags is
 * compared. Because a closed panel is handed out again, a listener that survived a close would
 * show up as an extra entry in that list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/ui/AlertPanel.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

using ::testing::ElementsAre;

class AlertPanelTest : public OverlayFixture {
protected:
    AlertPanel* Open() {
        AlertPanel* panel = AlertPanel::Create();
        EXPECT_NE(panel, nullptr);
        panel->Init();
        // The opening pop has played out, so clicks land where the buttons rest.
        Frames(30);
        return panel;
    }
    // The callback holds the fixture's address and appends, so clicks from several Show calls
    // gather in one list in order.
    AlertPanel::Callback Record() {
        return [this](uint32_t flag) { clicked.push_back(flag); };
    }
    // Turns the button's position into a screen point for Click instead of invoking onClick, so
    // the button's place on screen matters to the test.
    void ClickOn(const rt::Button* button) {
        const rt::Vector3 world = button->transform()->position();
        Click(camera->WorldToScreenPoint(world));
    }
    static bool Shows(const rt::Button* button) { return button->gameObject()->activeInHierarchy(); }
    // Converts to the canvas's local space, where the tests take 0 as the middle and negative as
    // left.
    static float XOf(const rt::Button* button) {
        return MainCanvas::GetTrans()->InverseTransformPoint(button->transform()->position()).x;
    }

    std::vector<uint32_t> clicked;
};

TEST_F(AlertPanelTest, BothButtonsShowWithTheirCaptionsAndEachClickReportsItsFlag) {
    AlertPanel* panel = Open();
    EXPECT_EQ(panel->transform()->parent(), MainCanvas::GetMiddle());
    panel->Show("Leave the level?", AlertPanel::CONFIRM | AlertPanel::CANCEL, Record());
    // This form of Show takes no title and must leave the title text empty; the form used further
    // down takes the title first.
    EXPECT_EQ(panel->titleTxt->text, "");
    EXPECT_EQ(panel->contentTxt->text, "Leave the level?");
    EXPECT_EQ(panel->cancelTxt->text, "Cancel");
    EXPECT_EQ(panel->confirmTxt->text, "OK");
    ASSERT_TRUE(Shows(panel->cancelBtn) && Shows(panel->confirmBtn));
    // Laid out in the same frame: cancel on the left, confirm on the right, around the middle.
    EXPECT_LT(XOf(panel->cancelBtn), -100);
    // Equal distances on opposite sides, within one unit: a cancel button at -150 needs confirm
    // between 149 and 151.
    EXPECT_NEAR(XOf(panel->cancelBtn), -XOf(panel->confirmBtn), 1);
    ClickOn(panel->cancelBtn);
    EXPECT_THAT(clicked, ElementsAre(AlertPanel::CANCEL));
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    AlertPanel* again = Open();
    // The closed panel comes back as the same object. The second click therefore also shows that
    // the first callback is gone, as a leftover one would add a third entry.
    ASSERT_EQ(again, panel);
    again->Show("Title", "Sure?", AlertPanel::CONFIRM | AlertPanel::CANCEL, Record());
    EXPECT_EQ(again->titleTxt->text, "Title");
    ClickOn(again->confirmBtn);
    EXPECT_THAT(clicked, ElementsAre(AlertPanel::CANCEL, AlertPanel::CONFIRM));
}

TEST_F(AlertPanelTest, OnlyTheConfirmAndCancelBitsChooseButtons) {
    struct Case {
        uint32_t flags;
        bool cancel, confirm;
    };
    // YES and NO show nothing, alone or beside CANCEL, and a mask with all bits set shows both
    // buttons. The panel thus has to test single bits rather than compare the entire value.
    const Case cases[] = {
        {0, false, false},
        {AlertPanel::YES | AlertPanel::NO, false, false},
        {AlertPanel::CONFIRM, false, true},
        {AlertPanel::CANCEL | AlertPanel::YES, true, false},
        {0xffffffffu, true, true},
    };
    // One panel takes all the cases without closing, so Show must also hide what the case before
    // left visible, as in the step from CONFIRM to CANCEL | YES.
    AlertPanel* panel = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        panel->Show("", c.flags, nullptr);
        EXPECT_EQ(Shows(panel->cancelBtn), c.cancel);
        EXPECT_EQ(Shows(panel->confirmBtn), c.confirm);
        // A button alone stands in the middle.
        if (c.cancel != c.confirm) {
            EXPECT_NEAR(XOf(c.cancel ? panel->cancelBtn : panel->confirmBtn), 0, 1);
        }
    }
}

TEST_F(AlertPanelTest, WithoutACallbackAClickOnlyCloses) {
    AlertPanel* panel = Open();
    panel->Show("Saved", AlertPanel::CONFIRM, nullptr);
    ClickOn(panel->confirmBtn);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// Closing takes the panel's listeners off and Init puts them back; the buttons' press animations stay.
TEST_F(AlertPanelTest, EachCreateAndInitListensOnceMore) {
    AlertPanel* panel = Open();
    panel->Show("One", AlertPanel::CONFIRM, Record());
    // Two listeners while open: the panel's own and the press animation's. Were the first not
    // removed on closing, the next Init would make it three and one click would be reported twice.
    EXPECT_EQ(panel->confirmBtn->onClick.listenerCount(), 2);
    panel->Close();
    EXPECT_EQ(panel->confirmBtn->onClick.listenerCount(), 1);
    EXPECT_EQ(panel->cancelBtn->onClick.listenerCount(), 1);
    AlertPanel* again = Open();
    again->Show("Two", AlertPanel::CONFIRM, Record());
    ClickOn(again->confirmBtn);
    EXPECT_THAT(clicked, ElementsAre(AlertPanel::CONFIRM));
}

}  // namespace
