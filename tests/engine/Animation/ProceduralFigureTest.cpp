/*
 * Checks that a jointed figure is built once and then follows an animator: layers supply states,
 * times and weights, state names pick motions, and the motions give joint angles in degrees. Tests
 * prepare the animator, add the figure, call Step and then read CurrentPose or the joint
 * transforms. An animator speed of 0 holds a clip still, so that a pose can be checked at a chosen
 * time. A negative x angle lifts an arm or leg forward, while on the torso it leans back. Bounds
 * are mostly loose, so they test the shape of a motion and not its exact curve.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Animation/FigureMotions.h"
#include "engine/Animation/ProceduralFigure.h"
#include "engine/Core/Scene.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/MeshRenderer.h"
#include "tests/engine/Animation/AnimatorFixture.h"

namespace engine {
namespace {

// A fighter's fight and air states, each long enough to be held still mid-clip, plus a state
// no motion knows, a punch reached through a long blend, and an upper layer of unknown states.
constexpr const char* kFightsJson = R"json({
    "name": "Fights",
    "parameters": [{"name": "Attack", "type": "trigger"}],
    "layers": [
        {"name": "Base", "defaultState": "Idle",
         "states": [
            {"name": "Idle", "length": 2.0, "loop": true},
            {"name": "Attack", "length": 2.0},
            {"name": "GetDamage", "length": 1.0},
            {"name": "Victory", "length": 2.0},
            {"name": "Defeat", "length": 2.0},
            {"name": "InAir", "length": 1.0, "loop": true},
            {"name": "FreeFall", "length": 1.0, "loop": true},
            {"name": "Mystery", "length": 1.0, "loop": true}
         ],
         "transitions": [
            {"from": "Idle", "to": "Attack", "duration": 0.5, "conditions": [{"parameter": "Attack"}]}
         ]},
        {"name": "Overlay", "weight": 1.0,
         "states": [{"name": "Nothing", "length": 1.0, "loop": true}]}
    ]
})json";

// Takes magnitudes, so a swing counts the same forwards and backwards. An empty recording gives 0,
// which would pass a check for stillness.
float MaxAbs(const std::vector<float>& values) {
    float result = 0.0f;
    for (float v : values) result = std::max(result, std::abs(v));
    return result;
}

// Figures on animators, stepped at the animator suites' frame, showing the animated pose
// exactly (no smoothing) unless a test says otherwise.
class ProceduralFigureTest : public test::AnimatorTest {
protected:
    // Parsed anew for each test, since GoogleTest makes a new fixture object every time, and
    // shared by the animators that one test spawns from it.
    std::shared_ptr<const AnimatorController> fights = AnimatorControllerLoader::ParseText(kFightsJson);

    // Outside a ConstructionScope the component wakes during AddComponent, so the figure is
    // already built on return. Smoothing can still be set then, because it matters only when
    // frames are posed.
    ProceduralFigure& AddFigure(Animator& animator) {
        ProceduralFigure& figure = animator.gameObject().AddComponent<ProceduralFigure>();
        figure.smoothing = 0.0f;
        return figure;
    }

    // The x angle of a joint over `frames` frames.
    std::vector<float> Record(const ProceduralFigure& figure, FigureJoint joint, int frames) {
        // Every reading follows a Step of the whole engine, so the other animators and figures in
        // the test move on by the same number of frames.
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            Step();
            values.push_back(figure.CurrentPose()[joint].x);
        }
        return values;
    }

    // Zero counts as positive: -1, 0, 1 holds one change and 1, 0, 1 none. Fewer than two values
    // give 0.
    static int SignChanges(const std::vector<float>& values) {
        int changes = 0;
        for (std::size_t i = 1; i < values.size(); ++i)
            if ((values[i - 1] < 0.0f) != (values[i] < 0.0f)) ++changes;
        return changes;
    }
};

TEST_F(ProceduralFigureTest, BuildsEveryPartOnceWithTheBeltAttachmentAtTheWaist) {
    Animator& animator = Spawn();
    ProceduralFigure& figure = AddFigure(animator);

    // No Step has run yet: the figure is built on waking and not in its first frame.
    ASSERT_TRUE(figure.IsBuilt());
    for (std::size_t i = 0; i < kFigureJointCount; ++i) EXPECT_NE(figure.Joint(static_cast<FigureJoint>(i)), nullptr);
    ASSERT_NE(figure.BeltAttachment(), nullptr);
    EXPECT_EQ(figure.BeltAttachment()->gameObject().name, "BeltAttachment");
    EXPECT_TRUE(figure.BeltAttachment()->IsChildOf(figure.transform()));
    EXPECT_NEAR(figure.BeltAttachment()->Position().y, 1.0f, 0.1f);
    // All joints hang below a single child named Figure, which is why the object must still have
    // exactly one child at the end.
    EXPECT_EQ(figure.transform().Find("Figure"), figure.Joint(FigureJoint::Pelvis)->Parent());

    // Counted before the object and then the component are switched off and on. Building again on
    // either would leave more objects, more renderers or a second child.
    const std::size_t objects = engine.scene().ObjectCount();
    const std::size_t renderers = animator.gameObject().GetComponentsInChildren<MeshRenderer>().size();
    EXPECT_GE(renderers, 15u);
    animator.gameObject().SetActive(false);
    Step();
    animator.gameObject().SetActive(true);
    figure.SetEnabled(false);
    figure.SetEnabled(true);
    Step();

    EXPECT_EQ(engine.scene().ObjectCount(), objects);
    EXPECT_EQ(animator.gameObject().GetComponentsInChildren<MeshRenderer>().size(), renderers);
    EXPECT_EQ(animator.transform().ChildCount(), 1u);
}

TEST_F(ProceduralFigureTest, HeightScalesTheWholeFigure) {
    const float heights[] = {1.8f, 2.7f, 0.9f};
    for (float height : heights) {
        SCOPED_TRACE(height);
        // Declared outside the scope because the checks have to wait until it closes: the figure
        // wakes then, and its joints do not exist before.
        ProceduralFigure* figure = nullptr;
        {
            ConstructionScope scope(engine.scene());  // wakes with the height set
            figure = &AddFigure(Spawn(nullptr, "Sized"));
            figure->height = height;
        }

        // Every part moves in proportion: a figure of half the model height has its head joint at
        // 0.775 instead of 1.55.
        const float scale = height / ProceduralFigure::kModelHeight;
        EXPECT_NEAR(figure->Joint(FigureJoint::Head)->Position().y, 1.55f * scale, 1e-3f);
        EXPECT_NEAR(figure->BeltAttachment()->Position().y, 1.035f * scale, 1e-3f);
        // The soles stay on the object's origin.
        EXPECT_NEAR(figure->Joint(FigureJoint::FootL)->Position().y, 0.06f * scale, 1e-3f);
    }
}

TEST_F(ProceduralFigureTest, ColoursThePartsFromTheStyleSetBeforeWakeAndAfter) {
    FigureStyle style;
    style.shirt = {0.1f, 0.2f, 0.3f, 1.0f};
    style.shoes = {0.9f, 0.8f, 0.7f, 1.0f};
    ProceduralFigure* figure = nullptr;
    {
        ConstructionScope scope(engine.scene());
        figure = &AddFigure(Spawn());
        figure->style = style;
        // The figure has not woken, so a plain assignment to its style is enough. Once it is
        // built, the colours are changed through SetStyle.
        EXPECT_FALSE(figure->IsBuilt());
    }
    // The mesh name has to be that of a child of the joint, since the lookup uses each result
    // without a null check.
    auto colorOf = [&](FigureJoint joint, const char* mesh) {
        return figure->Joint(joint)->Find(mesh)->gameObject().GetComponent<MeshRenderer>()->material.color;
    };
    EXPECT_EQ(colorOf(FigureJoint::Torso, "TorsoMesh"), style.shirt);
    EXPECT_EQ(colorOf(FigureJoint::FootR, "FootMesh"), style.shoes);

    style.shirt = {1.0f, 1.0f, 0.0f, 1.0f};
    figure->SetStyle(style);
    EXPECT_EQ(colorOf(FigureJoint::Torso, "TorsoMesh"), style.shirt);
    // The upper arm wears the shirt colour too, so a new style has to reach more than the torso.
    EXPECT_EQ(colorOf(FigureJoint::UpperArmL, "UpperArmMesh"), style.shirt);
}

TEST_F(ProceduralFigureTest, RunningSwingsTheLegsThatStandStillInIdle) {
    Animator& animator = Spawn();
    ProceduralFigure& figure = AddFigure(animator);

    // 32 frames are 2 s, two loops of the idle clip, so a swing anywhere in the loop would be
    // recorded.
    const std::vector<float> idle = Record(figure, FigureJoint::ThighL, 32);
    EXPECT_EQ(figure.BaseMotion(), FigureMotion::Idle);
    animator.SetFloat("Speed", 5.335f);
    // The first of these frames switches to Run and the next four finish the 0.25 s blend, so no
    // idle pose is mixed into the recording.
    Step(8);
    const std::vector<float> run = Record(figure, FigureJoint::ThighL, 32);

    EXPECT_EQ(figure.BaseMotion(), FigureMotion::Run);
    EXPECT_LT(MaxAbs(idle), 2.0f);
    EXPECT_GT(MaxAbs(run), 30.0f);
    // Arms swing against the legs, and the body leans into the run.
    EXPECT_GT(figure.CurrentPose()[FigureJoint::Torso].x, 8.0f);
}

TEST_F(ProceduralFigureTest, TheStrideFollowsSpeedAndMotionSpeed) {
    struct Case {
        float speed;
        float motionSpeed;
    };
    // Neighbouring cases differ in one factor: the second raises the speed, the third doubles the
    // motion speed and so the expected count.
    const Case cases[] = {{2.5f, 1.0f}, {5.335f, 1.0f}, {5.335f, 2.0f}};
    constexpr float kSeconds = 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " motion speed " << c.motionSpeed);
        Animator& animator = Spawn();
        ProceduralFigure& figure = AddFigure(animator);
        animator.SetFloat("Speed", c.speed);
        animator.SetFloat("MotionSpeed", c.motionSpeed);
        Step(8);  // into Run, past the blend

        // 4 s at 1/16 s a frame are 64 readings.
        const std::vector<float> thigh = Record(figure, FigureJoint::ThighL, static_cast<int>(kSeconds / test::kAnimFrame));

        // Two sign changes per stride cycle.
        const float expected = 2.0f * FigureMotions::Cadence(c.speed) * c.motionSpeed * kSeconds;
        // With a cadence of, say, 1.5 cycles a second at motion speed 1, 4 s would give 2 * 1.5 *
        // 4 = 12 changes. The recording can start and end anywhere in a cycle, so the margin
        // allows the count to be one off.
        EXPECT_NEAR(static_cast<float>(SignChanges(thigh)), expected, 1.5f);
        // The next round spawns another fighter in the same scene; this one is switched off so
        // that it does not run along.
        animator.gameObject().SetActive(false);
    }
}

TEST_F(ProceduralFigureTest, TheKickLayerIsLaidOverByItsWeight) {
    // Three figures side by side, the kick frozen mid-kick with its leg up, at weights 0, 0.5, 1.
    const float weights[] = {0.0f, 0.5f, 1.0f};
    std::vector<ProceduralFigure*> figures;
    for (float weight : weights) {
        Animator& animator = Spawn();
        animator.SetLayerWeight(1, weight);
        // 0.72 lies in the second half of the cycle, where the leg kicks. With the speed at 0 it
        // stays there, so the figures differ in weight alone.
        animator.Play("Kick", 1, 0.72f);
        animator.speed = 0.0f;
        figures.push_back(&AddFigure(animator));
    }
    Step();

    auto kickLeg = [&](std::size_t i) { return figures[i]->CurrentPose()[FigureJoint::ThighR].x; };
    EXPECT_LT(std::abs(kickLeg(0)), 2.0f);
    EXPECT_LT(kickLeg(2), -60.0f);
    // The layer is mixed in linearly: with the leg at 0 without the kick and at -80 with all of
    // it, half the weight gives -40.
    EXPECT_NEAR(kickLeg(1), (kickLeg(0) + kickLeg(2)) / 2.0f, 1e-3f);
}

TEST_F(ProceduralFigureTest, TheKickCycleRunsOnTheStatesNormalisedTime) {
    Animator& animator = Spawn();
    ProceduralFigure& figure = AddFigure(animator);
    animator.SetLayerWeight(1, 1.0f);
    animator.Play("Kick", 1);

    // The 0.5 s clip: a jab in its first half, a kick in the second, then again.
    const std::vector<float> arm = Record(figure, FigureJoint::ForearmR, 16);
    // A loop takes 8 frames, so the arm was recorded over the first two loops and the leg is
    // recorded over the next two.
    std::vector<float> leg;
    for (int i = 0; i < 16; ++i) {
        Step();
        leg.push_back(figure.CurrentPose()[FigureJoint::ThighR].x);
    }
    EXPECT_GT(MaxAbs(arm), 100.0f);
    EXPECT_LT(*std::min_element(leg.begin(), leg.end()), -70.0f);
    // The thigh also has to come back past upright, so a leg held up throughout would not pass.
    EXPECT_GT(*std::max_element(leg.begin(), leg.end()), 0.0f);
}

TEST_F(ProceduralFigureTest, EachFightAndAirStatePosesItsOwnWay) {
    struct Case {
        const char* state;
        // Normalised time: 0.45 of the 2 s attack is 0.9 s into it.
        float time;
        FigureJoint joint;
        int axis;         // 0 x (pitch), 2 z (roll)
        float threshold;  // the angle passes it: below when negative, above when positive
    };
    const Case cases[] = {
        {"Attack", 0.45f, FigureJoint::UpperArmR, 0, -80.0f},  // the fist straight out
        {"GetDamage", 0.3f, FigureJoint::Torso, 0, -15.0f},    // thrown back
        {"Victory", 0.5f, FigureJoint::UpperArmL, 0, -150.0f}, // arms up
        {"Defeat", 0.9f, FigureJoint::Torso, 0, 30.0f},        // slumped forward
        {"InAir", 0.5f, FigureJoint::ThighL, 0, -40.0f},       // legs tucked
        {"FreeFall", 0.5f, FigureJoint::UpperArmL, 2, -50.0f}, // arms out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Animator& animator = Spawn(fights);
        // The state is entered without a blend and frozen before the figure is added, so one frame
        // is enough to show the pose at exactly this time.
        animator.Play(c.state, 0, c.time);
        animator.speed = 0.0f;
        ProceduralFigure& figure = AddFigure(animator);
        Step();

        const float angle = figure.CurrentPose()[c.joint][c.axis];
        if (c.threshold < 0.0f)
            EXPECT_LT(angle, c.threshold);
        else
            EXPECT_GT(angle, c.threshold);
        animator.gameObject().SetActive(false);
    }
}

TEST_F(ProceduralFigureTest, UnknownStatesStandIdleAndUnknownUpperLayersLetTheBaseShow) {
    Animator& idle = Spawn(fights);
    Animator& unknown = Spawn(fights);
    // Just the base state differs between the two animators; both have the Overlay layer at full
    // weight in a state that no motion knows.
    unknown.Play("Mystery", 0);
    ProceduralFigure& standing = AddFigure(idle);
    ProceduralFigure& puzzled = AddFigure(unknown);

    Step(5);

    EXPECT_EQ(puzzled.BaseMotion(), FigureMotion::Idle);
    // The poses must match exactly although the clips stand at different normalised times: after 5
    // frames Idle is at 5/32 of its 2 s and Mystery at 5/16 of its 1 s.
    for (std::size_t i = 0; i < kFigureJointCount; ++i)
        EXPECT_EQ(puzzled.CurrentPose().joints[i], standing.CurrentPose().joints[i]) << "joint " << i;
}

TEST_F(ProceduralFigureTest, AStateReachedThroughABlendEasesIn) {
    Animator& animator = Spawn(fights);
    ProceduralFigure& figure = AddFigure(animator);
    Step();
    const float idleElbow = figure.CurrentPose()[FigureJoint::ForearmR].x;

    animator.SetTrigger("Attack");
    Step();  // the switch
    Step();  // 1/8 of the 0.5 s blend into the guard's bent elbow
    const float blended = figure.CurrentPose()[FigureJoint::ForearmR].x;
    // Together with the frame before, these make 8 frames or 0.5 s since the switch. The attack is
    // then a quarter through, with the elbow still bent.
    Step(7);  // the blend is over
    const float guard = figure.CurrentPose()[FigureJoint::ForearmR].x;

    EXPECT_LT(guard, -100.0f);
    EXPECT_LT(blended, idleElbow);
    // The elbow may have gone less than 30% of the way: from -10 towards a guard at -110 the limit
    // would be -40. A switch without easing would land far beyond it.
    EXPECT_GT(blended, idleElbow + (guard - idleElbow) * 0.3f);
}

TEST_F(ProceduralFigureTest, SmoothingSoftensAStateSwitchedWithoutABlend) {
    Animator& animator = Spawn(fights);
    animator.speed = 0.0f;
    ProceduralFigure& figure = AddFigure(animator);
    figure.smoothing = 0.1f;
    // Idle has to be shown first, so that there is a pose to ease away from when the state jumps.
    Step();

    animator.Play("Victory", 0, 0.5f);
    Step();
    const float first = figure.CurrentPose()[FigureJoint::UpperArmL].x;
    // 2 s are 20 times the smoothing value, long enough for the arm to settle within a degree of
    // its target.
    Step(32);

    // The bound is -102, so a single frame must not bring the arm as far as 60% of the full -170.
    EXPECT_GT(first, -170.0f * 0.6f);
    EXPECT_NEAR(figure.CurrentPose()[FigureJoint::UpperArmL].x, -170.0f, 1.0f);
}

TEST_F(ProceduralFigureTest, UsesTheAnimatorOfAParentAndStandsIdleWithoutOne) {
    Animator& animator = Spawn();
    // The figure sits on a child object and the animator on its parent, so it has to be found by
    // looking up the hierarchy.
    GameObject& model = engine.scene().CreateObject("Model", &animator.transform());
    ProceduralFigure& child = model.AddComponent<ProceduralFigure>();
    child.smoothing = 0.0f;
    GameObject& statue = engine.scene().CreateObject("Statue");
    // The statue has neither an animator nor a parent that could carry one, and must still be
    // posed.
    ProceduralFigure& alone = statue.AddComponent<ProceduralFigure>();

    animator.SetFloat("Speed", 5.335f);
    Step(16);

    EXPECT_EQ(child.BaseMotion(), FigureMotion::Run);
    EXPECT_EQ(alone.BaseMotion(), FigureMotion::Idle);
    EXPECT_LT(std::abs(alone.CurrentPose()[FigureJoint::ThighL].x), 2.0f);
}

TEST_F(ProceduralFigureTest, MapStateOverridesWhatTheNameSuggests) {
    Animator& animator = Spawn(fights);
    animator.Play("Mystery", 0);
    ProceduralFigure& figure = AddFigure(animator);
    Step();
    // Mystery has to be shown as idle first. The later change can then come only from MapState,
    // which thus takes hold for a state that is already playing.
    ASSERT_EQ(figure.BaseMotion(), FigureMotion::Idle);

    figure.MapState("Mystery", FigureMotion::Victory);
    Step();

    EXPECT_EQ(figure.BaseMotion(), FigureMotion::Victory);
}

TEST_F(ProceduralFigureTest, EachFrameLeavesEveryJointAtThePoseAlsoWhereOtherCodeTurnedIt) {
    Animator& animator = Spawn();
    ProceduralFigure& figure = AddFigure(animator);
    // Reads the pose anew on each call. Exact equality works because the expected rotation is
    // derived from the pose's own angles, turned into a quaternion and normalised.
    const auto expectPosed = [&] {
        const FigurePose& pose = figure.CurrentPose();
        for (std::size_t i = 0; i < kFigureJointCount; ++i) {
            SCOPED_TRACE(i);
            const glm::quat expected = glm::normalize(Mathf::Euler(pose.joints[i]));
            EXPECT_EQ(figure.Joint(static_cast<FigureJoint>(i))->LocalRotation(), expected);
        }
    };
    Step(3);  // idle: the legs hold still from frame to frame
    expectPosed();

    Transform& thigh = *figure.Joint(FigureJoint::ThighL);
    Transform& pelvis = *figure.Joint(FigureJoint::Pelvis);
    const glm::vec3 pelvisAt = pelvis.LocalPosition();
    // The legs' idle pose is the same in the next frame, so a figure that wrote only joints whose
    // angles had changed would leave this turn in place.
    thigh.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    pelvis.SetLocalPosition(pelvisAt + glm::vec3(0.0f, 1.0f, 0.0f));
    Step();

    expectPosed();
    // Idle may shift the pelvis a little, hence a margin, but one far below the 1.0 it was raised
    // by.
    EXPECT_NEAR(pelvis.LocalPosition().y, pelvisAt.y, 0.01f);
}

// Needs no fixture: a motion is picked from the name alone, without a scene or an animator.
TEST(FigureMotionsTest, StateNamesPickTheirMotions) {
    struct Case {
        const char* name;
        FigureMotion motion;
    };
    // Several names contain more than one known word, and these rows fix which one wins: Run in
    // "Idle Walk Run Blend", Land over Jump in "JumpLand". The lower-case "walk" has to be
    // recognised as well. A new rule in Classify must keep these choices.
    const Case cases[] = {
        {"Idle", FigureMotion::Idle},
        {"Run", FigureMotion::Run},
        {"Idle Walk Run Blend", FigureMotion::Run},
        {"walk", FigureMotion::Walk},
        {"JumpStart", FigureMotion::Jump},
        {"InAir", FigureMotion::Jump},
        {"FreeFall", FigureMotion::Fall},
        {"JumpLand", FigureMotion::Land},
        {"Kick", FigureMotion::Kick},
        {"Hit", FigureMotion::Punch},
        {"Attack", FigureMotion::Punch},
        {"TrainingHit", FigureMotion::Punch},
        {"Train", FigureMotion::Punch},
        {"GetDamage", FigureMotion::GetDamage},
        {"Victory", FigureMotion::Victory},
        {"Defeat", FigureMotion::Defeat},
        {"Empty", FigureMotion::None},
        {"", FigureMotion::None},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed name tells which row it was.
    for (const Case& c : cases) EXPECT_EQ(FigureMotions::Classify(c.name), c.motion) << c.name;
}

}  // namespace
}  // namespace engine
