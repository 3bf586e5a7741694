/*
 * Checks how transforms turn local poses into world poses and back, how parents keep their
 * children in order, and how component searches walk the resulting tree. The pose tests mostly
 * work under one parent that is moved, turned and scaled at once, so a step left out or done in
 * the wrong order shows in the numbers. The search tests build a small tree of marked objects and
 * compare the mark of whatever was found. In all of this +z is forward, +y is up and a positive
 * yaw turns to the right.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/Math/Mathf.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::EngineTest;

constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(glm::vec3 expected, glm::vec3 actual) {
    // Compared axis by axis, so each component may be off by the tolerance on its own. A NaN fails
    // the comparison and therefore counts as not near.
    if (glm::all(glm::lessThanEqual(glm::abs(expected - actual), glm::vec3(kTolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ") but got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Rotations are equal when they turn every axis the same way (q and -q included).
::testing::AssertionResult SameRotation(glm::quat expected, glm::quat actual) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and its
    // sign differs between q and -q, hence the abs. The limit of 0.9999 lets through about 1.6
    // degrees, so this is a coarser check than the one for vectors.
    if (std::abs(glm::dot(expected, actual)) >= 1.0f - kTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ (dot " << glm::dot(expected, actual) << ")";
}

// A parent at (10, 0, 0), turned 90 degrees to the right (yaw), scaled by 2.
class Transforms : public EngineTest {
protected:
    void SetUp() override {
        parent = &Create("Parent").transform();
        parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        parent->SetLocalScale(glm::vec3(2.0f));
        child = &Create("Child", &parent->gameObject()).transform();
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

struct PointCase {
    glm::vec3 local;
    glm::vec3 world;
};

// Scale comes first, then rotation, then the parent's position. Local (1, 2, 3) is scaled to (2,
// 4, 6), turned by the yaw to (6, 4, -2) and moved by (10, 0, 0) to (16, 4, -2).
TEST_F(Transforms, WorldPositionComesFromTheRotatedScaledParentAndBack) {
    // Yaw 90 turns +z to +x and +x to -z.
    const std::vector<PointCase> cases = {
        {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {10.0f, 0.0f, -2.0f}},
        {{0.0f, 0.0f, 1.0f}, {12.0f, 0.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 0.0f}},
        {{1.0f, 2.0f, 3.0f}, {16.0f, 4.0f, -2.0f}},
    };
    for (const PointCase& c : cases) {
        child->SetLocalPosition(c.local);
        EXPECT_TRUE(Near(c.world, child->Position())) << "local " << c.local.x << "," << c.local.y << "," << c.local.z;

        // Without this reset the child would already stand at the world point, and a SetPosition
        // that did nothing would pass.
        child->SetLocalPosition(glm::vec3(0.0f));
        child->SetPosition(c.world);
        EXPECT_TRUE(Near(c.local, child->LocalPosition()));
    }
}

TEST_F(Transforms, WorldRotationComposesTheParentsAndBack) {
    child->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(Near({0.0f, 0.0f, -1.0f}, child->Forward())) << "two right turns face backwards";

    const glm::quat world = Mathf::Euler(20.0f, 45.0f, 0.0f);
    child->SetRotation(world);
    EXPECT_TRUE(SameRotation(world, child->Rotation()));
    // The world rotation is parent times local, so the local one is the parent's inverse
    // multiplied from the left. The order matters because the world rotation has pitch as well as
    // yaw.
    EXPECT_TRUE(SameRotation(glm::inverse(parent->Rotation()) * world, child->LocalRotation()));
    EXPECT_TRUE(Near(glm::vec3(2.0f), child->LossyScale()));
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject& loose = Create("Loose");
    Transform& t = loose.transform();
    const glm::vec3 position{1.0f, 2.0f, 3.0f};
    const glm::quat rotation = Mathf::Euler(0.0f, 30.0f, 0.0f);
    t.SetPositionAndRotation(position, rotation);

    // Keeping the world pose means working out new local values. World (1, 2, 3) is (-9, 2, 3)
    // from the parent, (-3, 2, -9) with the yaw undone and (-1.5, 1, -4.5) with the scale undone.
    t.SetParent(parent);
    EXPECT_TRUE(Near(position, t.Position()));
    EXPECT_TRUE(SameRotation(rotation, t.Rotation()));

    // Detaching keeps the world pose too. Local and world values are then the same numbers, which
    // is what the last case starts from.
    t.SetParent(nullptr);
    EXPECT_TRUE(Near(position, t.Position()));
    EXPECT_TRUE(SameRotation(rotation, t.Rotation()));

    // With false the local numbers stay and the object jumps in the world: local (1, 2, 3) now
    // means (16, 4, -2).
    t.SetParent(parent, false);
    EXPECT_TRUE(Near(position, t.LocalPosition()));
    EXPECT_TRUE(SameRotation(rotation, t.LocalRotation()));
}

TEST_F(Transforms, SetParentRefusesToMakeACycle) {
    GameObject& grandchild = Create("Grandchild", &child->gameObject());
    // The new parent sits two levels below, so looking one step up from it would not find the
    // cycle. Both refusals are quiet: nothing is thrown and the old parent, here none, stays.
    parent->SetParent(&grandchild.transform());
    EXPECT_EQ(parent->Parent(), nullptr);
    parent->SetParent(parent);
    EXPECT_EQ(parent->Parent(), nullptr);
}

struct LookCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 target;
};

TEST_F(Transforms, LookAtTurnsForwardToTheTargetWithUpKeptUp) {
    const std::vector<LookCase> cases = {
        {"ahead", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}},
        {"right", {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
        {"behind", {1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, -4.0f}},
        {"down and to the left", {0.0f, 10.0f, 0.0f}, {-5.0f, 0.0f, 5.0f}},
    };
    Transform& eye = Create("Eye").transform();
    for (const LookCase& c : cases) {
        eye.SetPosition(c.from);
        eye.LookAt(c.target);
        EXPECT_TRUE(Near(glm::normalize(c.target - c.from), eye.Forward())) << c.name;
        // Forward alone leaves the turn about the view direction open; an Up that points upwards
        // and a level Right settle it. No case looks straight up or down, where forward would not
        // decide which way Right points.
        EXPECT_GT(eye.Up().y, 0.0f) << c.name;
        EXPECT_NEAR(eye.Right().y, 0.0f, kTolerance) << c.name << ": no roll";
    }
}

TEST_F(Transforms, LookAtFromUnderARotatedParentWorksInWorldSpace) {
    child->SetLocalPosition({0.0f, 0.0f, 1.0f});  // world (12, 0, 0)
    // The target lies straight along world +z from the child. A look rotation stored as the local
    // one without undoing the parent's yaw would face +x instead.
    child->LookAt({12.0f, 0.0f, 10.0f});
    EXPECT_TRUE(Near({0.0f, 0.0f, 1.0f}, child->Forward()));
}

struct EulerCase {
    const char* name;
    glm::vec3 degrees;
    glm::vec3 forward;
};

TEST_F(Transforms, EulerAnglesFollowTheEngineConvention) {
    // Sine and cosine of 45 degrees, about 0.7071. Pitch 45 turns forward to (0, -s, s), and a yaw
    // of 90 after that carries the z part over to x, giving (s, -s, 0).
    const float s = std::sqrt(0.5f);
    const std::vector<EulerCase> cases = {
        {"no rotation faces +z", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {"yaw 90 faces +x", {0.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"yaw -90 faces -x", {0.0f, -90.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {"positive pitch looks down", {45.0f, 0.0f, 0.0f}, {0.0f, -s, s}},
        {"pitch then yaw", {45.0f, 90.0f, 0.0f}, {s, -s, 0.0f}},
        {"roll keeps forward", {0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 1.0f}},
    };
    Transform& t = Create("Turner").transform();
    for (const EulerCase& c : cases) {
        t.SetEulerAngles(c.degrees);
        EXPECT_TRUE(Near(c.forward, t.Forward())) << c.name;
        // Pitch does not disturb the yaw read from the forward vector, and the result is signed: a
        // yaw of -90 reads back as -90, not as 270.
        EXPECT_NEAR(Mathf::YawOf(t.Forward()), c.degrees.y, 1e-3f) << c.name;
    }
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    Transform& t = Create("Turner").transform();
    t.SetEulerAngles({30.0f, -45.0f, 10.0f});
    // The yaw of -45 comes back as -45 + 360 = 315. Turner has no parent, so its local angles are
    // the same.
    EXPECT_TRUE(Near({30.0f, 315.0f, 10.0f}, t.EulerAngles()));
    EXPECT_TRUE(Near({30.0f, 315.0f, 10.0f}, t.LocalEulerAngles()));
}

TEST_F(Transforms, ChildrenKeepTheOrderTheyWereAttachedIn) {
    Transform& second = Create("Second", &parent->gameObject()).transform();
    Transform& third = Create("Third").transform();
    third.SetParent(parent);

    ASSERT_EQ(parent->ChildCount(), 3u);
    EXPECT_EQ(&parent->GetChild(0), child);
    EXPECT_EQ(&parent->GetChild(1), &second);
    EXPECT_EQ(&parent->GetChild(2), &third);
    EXPECT_EQ(third.SiblingIndex(), 2u);

    // Leaving closes the gap, so the others move up one place. Coming back puts the child last,
    // not where it was before.
    child->SetParent(nullptr);
    EXPECT_EQ(parent->Children(), (std::vector<Transform*>{&second, &third}));
    child->SetParent(parent);
    EXPECT_EQ(parent->Children(), (std::vector<Transform*>{&second, &third, child}));
    EXPECT_THROW(parent->GetChild(3), std::out_of_range);
}

TEST_F(Transforms, FindLooksAtDirectChildrenByName) {
    Create("Grandchild", &child->gameObject());
    Create("Child", &parent->gameObject());  // a second "Child": the first one wins

    EXPECT_EQ(parent->Find("Child"), child);
    EXPECT_EQ(parent->Find("Grandchild"), nullptr);
    EXPECT_EQ(parent->Find("Missing"), nullptr);
    EXPECT_NE(child->Find("Grandchild"), nullptr);
}

// Marks which object a found component sits on.
struct Marker : Component {
    explicit Marker(std::string where) : where(std::move(where)) {}
    std::string where;
};

// Turns a failed search into a word, so that it can be compared and printed like a hit. No marker
// may itself be called "none".
std::string Where(const Marker* m) { return m ? m->where : "none"; }

// root
//   a (inactive when asked)
//     a1: Marker
//   b: Marker
//     b1: Marker
class ComponentSearch : public EngineTest {
protected:
    void SetUp() override {
        // The order of creation is the order of the children, a before b, and the searches below
        // depend on it.
        root = &Create("root");
        a = &Create("a", root);
        a1 = &Create("a1", a);
        b = &Create("b", root);
        b1 = &Create("b1", b);
        a1->AddComponent<Marker>("a1");
        b->AddComponent<Marker>("b");
        b1->AddComponent<Marker>("b1");
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
};

TEST_F(ComponentSearch, GetComponentInChildrenSearchesDepthFirstFromItself) {
    // The walk goes down through a to a1 before it looks at b. A search level by level would have
    // given b, which is nearer to the root.
    EXPECT_EQ(Where(root->GetComponentInChildren<Marker>()), "a1");
    EXPECT_EQ(Where(b->GetComponentInChildren<Marker>()), "b");
    EXPECT_EQ(Where(a1->GetComponentInChildren<Marker>()), "a1");
    root->AddComponent<Marker>("root");
    EXPECT_EQ(Where(root->GetComponentInChildren<Marker>()), "root");
}

TEST_F(ComponentSearch, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
    a->SetActive(false);
    EXPECT_EQ(Where(root->GetComponentInChildren<Marker>()), "b");
    EXPECT_EQ(Where(root->GetComponentInChildren<Marker>(true)), "a1");
    // a1 is off through its parent, and a search that starts on an inactive object does not even
    // report the marker on that object.
    EXPECT_EQ(Where(a1->GetComponentInChildren<Marker>()), "none");

    std::vector<std::string> found;
    for (Marker* m : root->GetComponentsInChildren<Marker>()) found.push_back(m->where);
    EXPECT_EQ(found, (std::vector<std::string>{"b", "b1"}));
    found.clear();
    for (Marker* m : root->GetComponentsInChildren<Marker>(true)) found.push_back(m->where);
    EXPECT_EQ(found, (std::vector<std::string>{"a1", "b", "b1"}));
}

TEST_F(ComponentSearch, GetComponentInParentSearchesFromItselfUpwards) {
    EXPECT_EQ(Where(b1->GetComponentInParent<Marker>()), "b1");
    EXPECT_EQ(Where(Create("b2", b).GetComponentInParent<Marker>()), "b");
    EXPECT_EQ(Where(a1->GetComponentInParent<Marker>()), "a1");
    // Neither a nor root has a marker, and the one on a1 does not count because the search never
    // goes down.
    EXPECT_EQ(Where(a->GetComponentInParent<Marker>()), "none");
}

}  // namespace
}  // namespace engine
