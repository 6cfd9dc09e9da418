#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/SnapshotBuffer.h"

namespace {

using ::testing::ElementsAre;

// Each walk sees the list as it was when it began, however the list changes meanwhile, and a walk nested
// in another (here the same buffer, one level down, after the list was changed) sees its own copy; the
// outer walk is not disturbed when it resumes, and a later walk sees the list as it is then.
TEST(SnapshotBufferTest, WalksSeeTheListAsItWasWhenTheyBegan) {
    rt::SnapshotBuffer<int> walk;
    std::vector<int> list{1, 2, 3};
    std::vector<int> outer, inner;
    walk.Walk(list, [&](int item) {
        outer.push_back(item);
        if (item != 1) return;
        list = {7, 8};
        walk.Walk(list, [&](int nested) {
            inner.push_back(nested);
            list.push_back(nested * 10);
        });
    });
    EXPECT_THAT(outer, ElementsAre(1, 2, 3));
    EXPECT_THAT(inner, ElementsAre(7, 8));
    std::vector<int> later;
    walk.Walk(list, [&](int item) { later.push_back(item); });
    EXPECT_THAT(later, ElementsAre(7, 8, 70, 80));
}

}  // namespace
