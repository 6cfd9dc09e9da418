// The transform's shortcuts (cached parent inverse, pure-translation parents, angles kept as written about
// z) against the general matrix and quaternion arithmetic, for parented and rotated cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace {

constexpr float kEps = 1e-4f;
constexpr float kAngleEps = 1e-3f;

void ExpectNear(rt::Vector3 actual, rt::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// The same rotation (q and -q) to float precision.
void ExpectSameRotation(rt::Quaternion actual, rt::Quaternion expected, const char* what) {
    float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, kEps) << what;
}

// Angles in degrees, compared around the circle.
void ExpectSameAngles(rt::Vector3 actual, rt::Vector3 expected, const char* what) {
    for (auto [a, b] : {std::pair{actual.x, expected.x}, {actual.y, expected.y}, {actual.z, expected.z}}) {
        float difference = std::fabs(std::remainder(a - b, 360.0f));
        EXPECT_LT(difference, kAngleEps) << what << ": " << a << " against " << b;
        EXPECT_GE(a, 0.0f) << what;
        EXPECT_LT(a, 360.0f) << what;
    }
}

// The general decomposition: a rotation nudged off the z axis by far less than float precision.
rt::Vector3 GeneralEuler(rt::Quaternion q) {
    q.x += 1e-30f;
    return q.eulerAngles();
}

struct Pose {
    rt::Vector3 position;
    rt::Vector3 degrees;
    rt::Vector3 scale = rt::Vector3::one();
};

struct Case {
    std::string name;
    std::vector<Pose> parents;  // outermost first; none for a root child
    rt::Vector3 worldPosition;
    rt::Vector3 degrees;  // written as world Euler angles
};

class TransformFastPathTest : public ::testing::TestWithParam<Case> {
protected:
    rt::Engine engine;
};

TEST_P(TransformFastPathTest, ReadsAndWritesAsTheGeneralArithmetic) {
    const Case& c = GetParam();
    rt::Transform* parent = nullptr;
    for (const Pose& pose : c.parents) {
        auto* object = rt::GameObject::Create("Parent", parent);
        object->transform()->setLocalPosition(pose.position);
        object->transform()->setLocalEulerAngles(pose.degrees);
        object->transform()->setLocalScale(pose.scale);
        parent = object->transform();
    }
    rt::Transform* child = rt::GameObject::Create("Child", parent)->transform();

    for (int pass = 0; pass < 2; ++pass) {
        child->setPosition(c.worldPosition);
        child->setEulerAngles(c.degrees);
        rt::Matrix4x4 parentWorld = parent ? parent->localToWorldMatrix() : rt::Matrix4x4{};
        rt::Quaternion parentRotation = parent ? parent->rotation() : rt::Quaternion::identity();

        ExpectNear(child->localPosition(), parentWorld.Inverse().MultiplyPoint(c.worldPosition),
                   "local position");
        ExpectNear(child->position(), c.worldPosition, "world position");
        rt::Matrix4x4 world = parentWorld * rt::Matrix4x4::TRS(child->localPosition(), child->localRotation(),
                                                               child->localScale());
        ExpectNear(child->position(), world.translation(), "world position from the matrices");
        ExpectNear(child->TransformPoint({1, 2, 3}), world.MultiplyPoint({1, 2, 3}), "transformed point");
        ExpectNear(child->InverseTransformPoint({1, 2, 3}), world.Inverse().MultiplyPoint({1, 2, 3}),
                   "inverse transformed point");
        ExpectSameRotation(child->localRotation(),
                           parentRotation.Inverse() * rt::Quaternion::Euler(c.degrees), "local rotation");
        ExpectSameRotation(child->rotation(), rt::Quaternion::Euler(c.degrees), "world rotation");
        ExpectSameAngles(child->eulerAngles(), GeneralEuler(child->rotation()), "world Euler angles");
        ExpectSameAngles(child->localEulerAngles(), GeneralEuler(child->localRotation()),
                         "local Euler angles");
        ExpectNear(child->up(), rt::Quaternion::Euler(c.degrees) * rt::Vector3::up(), "up");

        // The parents move and turn: what they gave their child before is stale now.
        for (rt::Transform* at = parent; at; at = at->parent()) {
            at->setLocalPosition(at->localPosition() + rt::Vector3{0.5f, -1, 0});
            at->setLocalEulerAngles(at->localEulerAngles() + rt::Vector3{0, 0, 17});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformFastPathTest,
    ::testing::Values(
        Case{"Root", {}, {1, 2, 0}, {0, 0, 30}}, Case{"RootLargeAngle", {}, {1, 2, 0}, {0, 0, 725}},
        Case{"RootNegativeAngle", {}, {-3, 0, 0}, {0, 0, -10}},
        Case{"IdentityParent", {{}}, {1, 2, 0}, {0, 0, 30}},
        Case{"TranslatedParent", {{{1, -2, 3}, {}}}, {4, 5, 6}, {0, 0, 359.9f}},
        Case{"TurnedParent", {{{1, -2, 0}, {0, 0, 45}}}, {4, 5, 0}, {0, 0, 30}},
        Case{"ParentTurnedInThreeAxes", {{{1, 2, 3}, {10, 20, 30}}}, {4, 5, 6}, {0, 0, 30}},
        Case{"ScaledParent", {{{1, 2, 0}, {}, {2, 0.5f, 1}}}, {4, 5, 0}, {0, 0, 90}},
        Case{"ChildTurnedInThreeAxes", {{{1, 2, 0}, {}}}, {4, 5, 6}, {15, 25, 35}},
        Case{"NestedTurnedAndScaled",
             {{{1, 1, 0}, {0, 0, 30}, {1.5f, 1.5f, 1}}, {{2, 0, 0}, {0, 0, -50}}, {{0, 1, 0}, {}}},
             {-2, 3, 0},
             {0, 0, 200}}),
    [](const auto& param) { return param.param.name; });

// Physics reads the world position of moved colliders every step, before anything builds their matrices:
// under a parent that only translates it must be the very value the matrix will hold.
TEST(TransformPositionTest, PositionUnderATranslatingParentIsTheMatrixTranslationToTheBit) {
    rt::Engine engine;
    auto* grandparent = rt::GameObject::Create("Grandparent")->transform();
    auto* parent = rt::GameObject::Create("Parent", grandparent)->transform();
    auto* child = rt::GameObject::Create("Child", parent)->transform();
    grandparent->setLocalPosition({0.1f, -7.3f, 0.7f});
    parent->setLocalPosition({1e-3f, 0.2f, -0.3f});
    struct Step {
        const char* what;
        bool readParentFirst;  // a clean parent takes the shortcut, a dirty one the matrices
        rt::Vector3 local;
    };
    for (const Step& step :
         {Step{"clean parent", true, {0.3f, 1e7f, -0.1f}}, Step{"dirty parent", false, {-0.7f, 3.3f, 2.9f}},
          Step{"clean parent again", true, {1.1f, -0.05f, 1e-7f}}}) {
        grandparent->setLocalPosition(grandparent->localPosition() + rt::Vector3{0.01f, 0.02f, 0});
        if (step.readParentFirst) parent->localToWorldMatrix();
        child->setLocalPosition(step.local);
        rt::Vector3 read = child->position();
        rt::Vector3 built = child->localToWorldMatrix().translation();
        EXPECT_EQ(read.x, built.x) << step.what;
        EXPECT_EQ(read.y, built.y) << step.what;
        EXPECT_EQ(read.z, built.z) << step.what;
        EXPECT_EQ(child->position(), built) << step.what;
    }
}

TEST(QuaternionFastPathTest, RotationsAboutZAloneMatchTheGeneralFormulas) {
    for (float degrees : {0.0f, 0.001f, 30.0f, 90.0f, 179.99f, 180.0f, 270.0f, 359.9996f, -45.0f, 725.0f}) {
        std::string what = std::to_string(degrees);
        rt::Quaternion fast = rt::Quaternion::Euler(0, 0, degrees);
        rt::Quaternion general = rt::Quaternion::AngleAxis(degrees, rt::Vector3::forward());
        EXPECT_EQ(fast, general) << what;
        ExpectSameAngles(fast.eulerAngles(), GeneralEuler(fast), what.c_str());
    }
}

}  // namespace
