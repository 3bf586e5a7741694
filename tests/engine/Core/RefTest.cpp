/*
 * Covers Ref, the handle that reads as none once its target is destroyed. The tests go from empty
 * references through live ones to targets destroyed by way of their object or alone, and end with
 * a single-instance rule built on that behaviour. Destruction is deferred, so references are
 * checked both before and after the Step() that completes it.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

using test::CallLog;
using test::EngineTest;
using test::Recorder;

using References = EngineTest;

TEST_F(References, AnEmptyRefIsNoneAndThrowsWhenDereferenced) {
    const Ref<GameObject> empty;
    const Ref<Recorder> null(nullptr);

    EXPECT_EQ(empty, nullptr);
    EXPECT_FALSE(null);
    EXPECT_EQ(empty.Get(), nullptr);
    // Reaching through an empty reference throws, so a missing target shows up as an exception
    // that can be caught.
    EXPECT_THROW((void)empty->name, MissingReferenceError);
    EXPECT_THROW((void)*null, MissingReferenceError);
}

TEST_F(References, ARefToALiveTargetReachesIt) {
    GameObject& object = Create("Object");
    Recorder& recorder = AddRecorder(object, "A");
    const Ref<GameObject> objectRef(object);
    const Ref<Recorder> recorderRef(&recorder);
    // A reference to a derived type converts to one of its base and still follows the same target.
    const Ref<Component> asComponent = recorderRef;

    EXPECT_EQ(objectRef.Get(), &object);
    EXPECT_EQ(objectRef->name, "Object");
    EXPECT_EQ(recorderRef, &recorder);
    EXPECT_EQ(asComponent.Get(), static_cast<Component*>(&recorder));
    EXPECT_EQ(Ref<GameObject>(object), objectRef);
    EXPECT_FALSE(Ref<GameObject>(Create("Other")) == objectRef);
}

// Kinds of target a reference can follow, each paired with the way it is destroyed.
struct TargetCase {
    const char* name;
    bool destroyWholeObject;
};

class RefsAfterDestroy : public EngineTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RefsAfterDestroy, BecomeNoneAfterTheFrameOfTheDestroyAndNotBefore) {
    GameObject& object = Create("Object");
    GameObject& child = Create("Child", &object);
    Recorder& recorder = AddRecorder(object, "A");
    const Ref<GameObject> objectRef(object);
    const Ref<GameObject> childRef(child);
    const Ref<Transform> transformRef(object.transform());
    const Ref<Recorder> recorderRef(recorder);
    const Ref<Component> componentRef(recorderRef);

    // Destroying the object takes its child, transform and recorder with it. Destroying the
    // recorder alone must leave the other three references valid.
    if (GetParam().destroyWholeObject)
        Destroy(object);
    else
        Destroy(recorder);
    EXPECT_TRUE(objectRef && childRef && transformRef && recorderRef && componentRef)
        << "destruction waits for the end of the frame";

    Step();

    EXPECT_EQ(recorderRef, nullptr);
    EXPECT_EQ(componentRef, nullptr);
    // A reference whose target has gone throws just like one that never had a target.
    EXPECT_THROW((void)recorderRef->name, MissingReferenceError);
    const bool objectGone = GetParam().destroyWholeObject;
    EXPECT_EQ(objectRef == nullptr, objectGone);
    EXPECT_EQ(childRef == nullptr, objectGone);
    // The transform goes with its object, so it survives when only the recorder is destroyed.
    EXPECT_EQ(transformRef == nullptr, objectGone);
    // Two references to different destroyed targets both equal none, so equal each other.
    EXPECT_EQ(recorderRef, Ref<Recorder>());
}

INSTANTIATE_TEST_SUITE_P(Targets, RefsAfterDestroy,
                         ::testing::Values(TargetCase{"WholeObject", true}, TargetCase{"ComponentOnly", false}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The single-instance rule the game's service roots use: a newcomer stands down while the
// instance lives, and takes over once the instance is destroyed.
struct Service : Component {
    // Static, so it outlives each scene. Being a Ref and not a raw pointer, it turns to none when
    // its component is destroyed.
    static inline Ref<Service> instance;
    static inline int standDowns = 0;
    void Awake() override {
        // The first half is false once the old instance is destroyed, which is what lets a
        // newcomer take over.
        if (instance && instance != this) {
            ++standDowns;
            Destroy(gameObject());
            // Destroy does not end the object at once, so without this return the newcomer would
            // go on to claim the instance.
            return;
        }
        instance = this;
    }
};

TEST_F(References, ASingleInstanceRuleSeesItsDestroyedInstanceAsNone) {
    // The statics keep their values between tests in one process, so they are reset before use.
    Service::instance = nullptr;
    Service::standDowns = 0;
    Service& first = Create("First").AddComponent<Service>();
    Create("Second").AddComponent<Service>();
    EXPECT_EQ(Service::instance, &first);
    EXPECT_EQ(Service::standDowns, 1);

    Destroy(first.gameObject());
    Step();
    EXPECT_EQ(Service::instance, nullptr);

    Service& third = Create("Third").AddComponent<Service>();
    EXPECT_EQ(Service::instance, &third);
    EXPECT_EQ(Service::standDowns, 1);
    // First and Second were both removed by the one Step(), which leaves Third alone.
    EXPECT_EQ(scene().ObjectCount(), 1u);
    Service::instance = nullptr;
}

}  // namespace
}  // namespace engine
