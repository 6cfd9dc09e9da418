#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/data/ListExtension.h"
#include "runtime/core/Random.h"

namespace {

using ::testing::ElementsAre;

TEST(ListExtensionTest, GetRearCountsFromTheEnd) {
    const std::vector<int> list{10, 20, 30};
    EXPECT_EQ(ListExtension::GetRear(list, 0), 30);
    EXPECT_EQ(ListExtension::GetRear(list, 2), 10);
    EXPECT_THROW(ListExtension::GetRear(list, 3), std::out_of_range);
    EXPECT_THROW(ListExtension::GetRear(list, -1), std::out_of_range);
    EXPECT_THROW(ListExtension::GetRear(std::vector<int>{}, 0), std::out_of_range);
    EXPECT_TRUE(ListExtension::GetRear(std::vector<bool>{true, false}, 1));
}

TEST(ListExtensionTest, GetRandomDrawsEveryElement) {
    rt::Random::Seed(7);
    const std::vector<std::string> colors{"Pink", "Blue", "Yellow"};
    std::map<std::string, int> drawn;
    for (int i = 0; i < 300; ++i) ++drawn[ListExtension::GetRandom(colors)];
    EXPECT_EQ(drawn.size(), 3u);
    for (const auto& [color, times] : drawn) EXPECT_GT(times, 60) << color;
    EXPECT_THROW(ListExtension::GetRandom(std::vector<int>{}), std::out_of_range);
}

TEST(ListExtensionTest, SwitchSwapsInPlace) {
    std::vector<int> list{1, 2, 3};
    ListExtension::Switch(list, 0, 2);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
    EXPECT_THROW(ListExtension::Switch(list, 0, 3), std::out_of_range);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
}

TEST(ListExtensionTest, ShuffleLeavesTheInputAndGivesEveryOrder) {
    rt::Random::Seed(11);
    const std::vector<int> list{1, 2, 3};
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> shuffled = ListExtension::Shuffle(list);
        ASSERT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin(), list.end()));
        ++orders[shuffled];
    }
    EXPECT_THAT(list, ElementsAre(1, 2, 3));
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, times] : orders) EXPECT_GT(times, 60);
    EXPECT_TRUE(ListExtension::Shuffle(std::vector<int>{}).empty());
}

TEST(ListExtensionTest, MySortBubbleSortsStably) {
    std::vector<int> list{5, 1, 4, 2, 3};
    ListExtension::MySort(list, [](int a, int b) { return a > b; });
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 4, 5));

    using Entry = std::pair<int, char>;
    std::vector<Entry> entries{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    ListExtension::MySort(entries, [](const Entry& a, const Entry& b) { return a.first > b.first; });
    EXPECT_THAT(entries, ElementsAre(Entry{1, 'b'}, Entry{1, 'd'}, Entry{2, 'a'}, Entry{2, 'c'}));
}

TEST(ListExtensionTest, MySortStopsAfterAPassWithoutSwaps) {
    std::vector<int> sorted{1, 2, 3, 4, 5};
    int comparisons = 0;
    ListExtension::MySort(sorted, [&](int a, int b) {
        ++comparisons;
        return a > b;
    });
    EXPECT_EQ(comparisons, 4);

    std::vector<int> single{1};
    ListExtension::MySort(single, [&](int, int) {
        ++comparisons;
        return true;
    });
    EXPECT_EQ(comparisons, 4);
}

TEST(ListExtensionTest, ReadMapsInOrder) {
    const std::vector<int> levels{3, 1};
    EXPECT_THAT(ListExtension::Read(levels, [](int level) { return "Level" + std::to_string(level); }),
                ElementsAre("Level3", "Level1"));
}

}  // namespace
