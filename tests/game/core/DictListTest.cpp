#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/DictList.h"
#include "runtime/core/Vector2.h"

namespace {

using ::testing::ElementsAre;
using Vantora::DictList;

class DictListTest : public ::testing::Test {
protected:
    // Keys 3, 1, 2 with values "three", "one", "two".
    void SetUp() override {
        table.Add(3, "three");
        table.Add(1, "one");
        table.Add(2, "two");
    }

    void ExpectConsistent() const {
        ASSERT_EQ(table.list().size(), table.keys().size());
        ASSERT_EQ(table.dict().size(), table.keys().size());
        for (int i = 0; i < table.Count(); ++i)
            EXPECT_EQ(table.dict().at(table.GetKeyByIndex(i)), table.list()[i]);
    }

    DictList<int, std::string> table;
};

TEST_F(DictListTest, KeepsFirstInsertionOrder) {
    EXPECT_THAT(table.list(), ElementsAre("three", "one", "two"));
    EXPECT_THAT(table.GetKeys(), ElementsAre(3, 1, 2));
    EXPECT_EQ(table.GetValueByIndex(1), "one");
    EXPECT_EQ(table.GetKeyByIndex(2), 2);
    EXPECT_EQ(table.GetValueByKey(2), "two");
    EXPECT_EQ(&table.GetKeys(), &table.keys());
    ExpectConsistent();
}

TEST_F(DictListTest, AddOrSetOfAnExistingKeyReplacesInPlace) {
    table.Add(1, "uno");
    table.Set(3, "tres");
    EXPECT_EQ(table.Count(), 3);
    EXPECT_THAT(table.list(), ElementsAre("tres", "uno", "two"));
    EXPECT_THAT(table.keys(), ElementsAre(3, 1, 2));
    ExpectConsistent();
}

TEST_F(DictListTest, SetOfAnAbsentKeyAppends) {
    table.Set(0, "zero");
    EXPECT_THAT(table.keys(), ElementsAre(3, 1, 2, 0));
    EXPECT_EQ(table.GetValueByIndex(3), "zero");
    ExpectConsistent();
}

TEST_F(DictListTest, RemoveOfTheMiddleKeyKeepsTheOthersInOrder) {
    EXPECT_EQ(table.Remove(1), "one");
    EXPECT_THAT(table.keys(), ElementsAre(3, 2));
    EXPECT_THAT(table.list(), ElementsAre("three", "two"));
    EXPECT_FALSE(table.ContainsKey(1));
    ExpectConsistent();

    table.RemoveAt(0);
    EXPECT_THAT(table.keys(), ElementsAre(2));
    ExpectConsistent();
}

TEST_F(DictListTest, AbsentKeysGiveTheDefaultAndChangeNothing) {
    EXPECT_EQ(table.Remove(7), "");
    EXPECT_EQ(table.GetValueByKey(7), "");
    EXPECT_EQ(table.Count(), 3);
    EXPECT_THAT(table.keys(), ElementsAre(3, 1, 2));

    DictList<int, rt::Vector2> velocities;
    velocities.Add(1, {2, 3});
    EXPECT_EQ(velocities.Remove(9), rt::Vector2::zero());
}

TEST_F(DictListTest, PositionsOutsideTheEntriesThrowAndChangeNothing) {
    EXPECT_THROW(table.GetValueByIndex(3), std::out_of_range);
    EXPECT_THROW(table.GetKeyByIndex(-1), std::out_of_range);
    EXPECT_THROW(table.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(table.GetRange(2, 2), std::out_of_range);
    EXPECT_THROW(table.GetRange(-1, 1), std::out_of_range);
    EXPECT_THROW(table.GetRange(0, -1), std::out_of_range);
    EXPECT_EQ(table.Count(), 3);
    ExpectConsistent();
}

TEST_F(DictListTest, GetRangeAndMergeToCopyInOrder) {
    EXPECT_THAT(table.GetRange(1, 2), ElementsAre("one", "two"));
    EXPECT_TRUE(table.GetRange(3, 0).empty());

    std::vector<std::string> target{"zero"};
    table.MergeTo(target);
    EXPECT_THAT(target, ElementsAre("zero", "three", "one", "two"));
}

TEST_F(DictListTest, ClearEmptiesEverything) {
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    for (int key : {1, 2, 3}) EXPECT_FALSE(table.ContainsKey(key));
    table.Add(2, "again");
    EXPECT_THAT(table.keys(), ElementsAre(2));
    ExpectConsistent();
}

// Refilled from the storage the clear kept: new and old keys, more entries than before, and copies that
// stand on their own.
TEST_F(DictListTest, ARefilledTableIsWholeAndItsCopiesStandAlone) {
    table.Clear();
    for (int key : {7, 1, 8, 9}) table.Add(key, std::to_string(key));
    EXPECT_THAT(table.keys(), ElementsAre(7, 1, 8, 9));
    EXPECT_EQ(table.GetValueByKey(1), "1");
    EXPECT_FALSE(table.ContainsKey(3));
    ExpectConsistent();

    DictList<int, std::string> copy = table;
    table.Clear();
    copy.Add(5, "five");
    EXPECT_THAT(copy.list(), ElementsAre("7", "1", "8", "9", "five"));
    EXPECT_EQ(copy.dict().size(), 5u);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.dict().empty());
}

TEST(DictListIdentityTest, PointerKeysCompareByIdentity) {
    int first = 5, second = 5;
    DictList<const int*, float> angular;
    angular.Add(&first, 1.5f);
    angular.Add(&second, 2.5f);
    EXPECT_EQ(angular.Count(), 2);
    EXPECT_EQ(angular.Remove(&first), 1.5f);
    EXPECT_EQ(angular.GetValueByKey(&second), 2.5f);
}

}  // namespace
