/*
 * Pins down the conventions and edge cases of the Mathf functions: rotations built from degrees
 * and turned back into them, look rotations, angle wrapping, interpolation, clamping and damped
 * springs. Rotations are compared by their effect on vectors or by a quaternion dot product, and
 * many angles by their gap without whole turns, because one rotation has several valid
 * descriptions. The spring tests feed value and velocity from one step into the next, since
 * SmoothDamp depends on both.
 */
#include "engine/Math/Mathf.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace Mathf;

constexpr float Tolerance = 1e-4f;

void ExpectVecNear(glm::vec3 expected, glm::vec3 actual, float tolerance = Tolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Same rotation: q and -q turn vectors alike.
void ExpectSameRotation(const glm::quat& expected, const glm::quat& actual, float tolerance = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, so its size is 1 when they agree. It changes slowly near 1: a tolerance of 1e-4
    // still lets through a difference of about 1.6 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(expected, actual)), 1.0f, tolerance)
        << "expected (" << expected.w << ", " << expected.x << ", " << expected.y << ", "
        << expected.z << ") got (" << actual.w << ", " << actual.x << ", " << actual.y << ", "
        << actual.z << ")";
}

// Difference of two angles in degrees, ignoring whole turns.
float AngleGap(float a, float b) { return std::fabs(DeltaAngle(a, b)); }

TEST(MathfEuler, FollowsTheAxisAndSignConventions) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // Each row holds pitch, yaw and roll in degrees, then where forward and up must point. In the
    // last row pitch 45 tips forward from (0, 0, 1) to (0, -0.707, 0.707), and yaw 90 then carries
    // its z part over to x, giving (0.707, -0.707, 0).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch looks down
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // negative pitch looks up
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // positive yaw turns towards +x
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll keeps the forward
        // Pitch acts before yaw: the nose goes down first, then the whole pose turns right.
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
        {{45, 90, 0}, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
    };
    for (const Case& c : cases) {
        // The trace adds the row's angles to a failure message, which would otherwise name only a
        // line inside ExpectVecNear.
        SCOPED_TRACE(testing::Message() << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
        const glm::quat q = Euler(c.degrees);
        ExpectVecNear(c.forward, Forward(q));
        ExpectVecNear(c.up, Up(q));
    }
}

TEST(MathfEuler, AppliesRollThenPitchThenYaw) {
    const glm::vec3 degrees(30, 50, 70);
    // A quaternion product acts on a vector from right to left, so the roll about z comes first,
    // then the pitch about x, then the yaw about y. With three different non-zero angles, another
    // order would give another rotation.
    const glm::quat expected = AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
                               AngleAxis(degrees.z, {0, 0, 1});
    ExpectSameRotation(expected, Euler(degrees));
    ExpectSameRotation(expected, Euler(degrees.x, degrees.y, degrees.z));
}

TEST(MathfEulerAngles, ReturnsTheSameAnglesWhenPitchIsBetweenThePoles) {
    // Pitch stays within 85 degrees of level, where the three angles are unique up to whole turns.
    // Yaw and roll run almost a full turn both ways, so -350 may come back as 10, and AngleGap
    // counts those as equal.
    for (float x = -85.0f; x <= 85.0f; x += 17.0f) {
        for (float y = -350.0f; y <= 350.0f; y += 35.0f) {
            for (float z = -350.0f; z <= 350.0f; z += 35.0f) {
                SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
                const glm::vec3 angles = EulerAngles(Euler(x, y, z));
                EXPECT_LT(AngleGap(angles.x, x), 1e-3f);
                EXPECT_LT(AngleGap(angles.y, y), 1e-3f);
                EXPECT_LT(AngleGap(angles.z, z), 1e-3f);
            }
        }
    }
}

TEST(MathfEulerAngles, KeepsTheRollCloseToThePoles) {
    const float pitches[] = {89.5f, -89.5f, 88.0f, -88.0f};
    for (float x : pitches) {
        for (float z : {-120.0f, 20.0f, 75.0f}) {
            SCOPED_TRACE(testing::Message() << x << ", 40, " << z);
            // Close to the poles the yaw and roll axes nearly line up and rounding errors grow,
            // hence 1e-2 here instead of the 1e-3 used further away. At 89.5 degrees yaw and roll
            // must still come back separately.
            const glm::vec3 angles = EulerAngles(Euler(x, 40.0f, z));
            EXPECT_LT(AngleGap(angles.x, x), 1e-2f);
            EXPECT_LT(AngleGap(angles.y, 40.0f), 1e-2f);
            EXPECT_LT(AngleGap(angles.z, z), 1e-2f);
        }
    }
}

TEST(MathfEulerAngles, RebuildsTheSameRotationForAnyAngles) {
    // Pitch beyond the poles comes back as the equivalent triple; the rotation must match.
    for (float x = -360.0f; x <= 360.0f; x += 22.5f) {
        for (float y = -360.0f; y <= 360.0f; y += 40.0f) {
            for (float z = -360.0f; z <= 360.0f; z += 40.0f) {
                SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
                const glm::quat q = Euler(x, y, z);
                ExpectSameRotation(q, Euler(EulerAngles(q)));
            }
        }
    }
}

TEST(MathfEulerAngles, KeepsEachAngleInZeroTo360) {
    // The tiny negative angles probe the upper end: -1e-6 + 360 rounds to exactly 360 in a float,
    // which is outside the half-open range. A yaw of 720 must likewise come back below 360.
    const glm::vec3 cases[] = {{-10, -20, -30}, {-1e-6f, -1e-6f, -1e-6f}, {0, 359.9f, 0}, {0, 720, 0}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 angles = EulerAngles(Euler(degrees));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
    ExpectVecNear({350, 340, 330}, EulerAngles(Euler(-10, -20, -30)), 1e-3f);
}

TEST(MathfEulerAngles, PutsTheWholeTurnIntoYawAtGimbalLock) {
    // With pitch at 90 or -90, yaw and roll turn about the same line and only their combination
    // matters, so the original 30 and 20 cannot be recovered. Pitch is compared directly, yaw and
    // roll only through the rotation they rebuild.
    const float pitches[] = {90.0f, -90.0f, 89.99f, -89.99f};
    for (float pitch : pitches) {
        SCOPED_TRACE(pitch);
        const glm::quat q = Euler(pitch, 30.0f, 20.0f);
        const glm::vec3 angles = EulerAngles(q);
        EXPECT_LT(AngleGap(angles.x, pitch), 1e-2f);
        ExpectSameRotation(q, Euler(angles));
        // Comparing the turned vectors to 1e-3 is much stricter than the dot product above, which
        // would accept an error of more than a degree.
        ExpectVecNear(Forward(q), Forward(Euler(angles)), 1e-3f);
        ExpectVecNear(Up(q), Up(Euler(angles)), 1e-3f);
    }
}

TEST(MathfLookRotation, TurnsForwardOntoTheDirectionAndKeepsUpNearUp) {
    // The directions have different lengths, include straight backwards, and end with one only
    // about 0.6 degrees away from straight down, where forward is almost parallel to up.
    const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -2, 0.5f}, {0, -1, 0.01f}};
    for (const glm::vec3& direction : directions) {
        SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y << ", " << direction.z);
        const glm::quat q = LookRotation(direction);
        ExpectVecNear(glm::normalize(direction), Forward(q));
        // Up stays in the plane of the world up and forward, on the upper side.
        EXPECT_NEAR(glm::dot(Right(q), glm::vec3(0, 1, 0)), 0.0f, Tolerance);
        // A level right vector alone would also allow an upside-down pose; requiring up to have a
        // positive y excludes it.
        EXPECT_GT(Up(q).y, 0.0f);
        EXPECT_NEAR(glm::length(q), 1.0f, Tolerance);
    }
}

TEST(MathfLookRotation, HonoursACustomUp) {
    // The custom up is perpendicular to forward, so the result can match both vectors exactly.
    const glm::quat q = LookRotation({0, 0, 1}, {1, 0, 0});
    ExpectVecNear({0, 0, 1}, Forward(q));
    ExpectVecNear({1, 0, 0}, Up(q));
}

TEST(MathfLookRotation, AgreesWithEulerForYawAndPitch) {
    // Roll is zero here because a forward vector carries no roll, so a rotation with roll could
    // not be rebuilt from it.
    ExpectSameRotation(Euler(30, 60, 0), LookRotation(Forward(Euler(30, 60, 0))));
}

TEST(MathfLookRotation, GivesIdentityForAZeroForward) {
    // A zero vector has no direction and normalising it would divide by zero, so the expected
    // answer is no rotation.
    ExpectSameRotation(glm::identity<glm::quat>(), LookRotation({0, 0, 0}));
}

TEST(MathfLookRotation, StillLooksAlongForwardWhenItIsParallelToUp) {
    // When forward is parallel to up their cross product is zero and no right vector follows from
    // it. Any roll is accepted, as long as forward is correct and no NaN appears.
    const glm::vec3 directions[] = {{0, 1, 0}, {0, -2, 0}};
    for (const glm::vec3& direction : directions) {
        const glm::quat q = LookRotation(direction);
        ExpectVecNear(glm::normalize(direction), Forward(q));
        EXPECT_FALSE(std::isnan(q.w));
    }
}

TEST(MathfAngleAxis, TurnsByDegreesAroundAnUnnormalisedAxis) {
    // A quarter turn about +y takes +z to +x, and the axis length of 5 must not scale the result.
    // A zero axis gives no rotation, whatever the angle.
    ExpectVecNear({1, 0, 0}, AngleAxis(90, {0, 5, 0}) * glm::vec3(0, 0, 1));
    ExpectSameRotation(glm::identity<glm::quat>(), AngleAxis(45, {0, 0, 0}));
}

TEST(MathfYawOf, MeasuresFromForwardTowardsRight) {
    struct Case {
        glm::vec3 direction;
        float yaw;
    };
    // Height plays no part: (1, 7, 1) has equal x and z and so gives 45. Straight back must give
    // 180, not -180.
    const Case cases[] = {
        {{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 0, -1}, 180}, {{1, 7, 1}, 45},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.yaw, YawOf(c.direction), Tolerance);
    EXPECT_NEAR(37.0f, YawOf(Forward(Euler(0, 37, 0))), Tolerance);
}

TEST(MathfAngles, DeltaAngleTakesTheShortestSignedWay) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn counts as positive. From 0 to
    // 540 is one whole turn plus 180, and from 0 to -190 becomes -190 + 360 = 170.
    const Case cases[] = {
        {0, 90, 90}, {90, 0, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, 540, 180}, {-720, 30, 30}, {0, -190, 170}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.delta, DeltaAngle(c.current, c.target), Tolerance) << c.current << " -> " << c.target;
    }
}

TEST(MathfAngles, RepeatWrapsIntoTheHalfOpenRange) {
    struct Case {
        float t, length, result;
    };
    // In the fourth row -1e-7 + 360 rounds to 360 in a float, which equals the length and has to
    // fold back to 0.
    const Case cases[] = {{370, 360, 10}, {-10, 360, 350}, {360, 360, 0}, {-1e-7f, 360, 0}, {2.5f, 1, 0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(c.result, Repeat(c.t, c.length), Tolerance) << c.t;
}

TEST(MathfInterpolation, LerpClampsTAndLerpUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(15.0f, Lerp(10.0f, 20.0f, 0.5f));
    EXPECT_FLOAT_EQ(20.0f, Lerp(10.0f, 20.0f, 2.0f));
    EXPECT_FLOAT_EQ(10.0f, Lerp(10.0f, 20.0f, -1.0f));
    // Without clamping the line simply goes on: 10 + (20 - 10) * 2 = 30.
    EXPECT_FLOAT_EQ(30.0f, LerpUnclamped(10.0f, 20.0f, 2.0f));
    ExpectVecNear({1, 2, 3}, Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f));
    ExpectVecNear({2, 4, 6}, Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 7.0f));
}

TEST(MathfInterpolation, MoveTowardsStopsOnTheTarget) {
    EXPECT_FLOAT_EQ(3.0f, MoveTowards(1.0f, 10.0f, 2.0f));
    EXPECT_FLOAT_EQ(-1.0f, MoveTowards(1.0f, -10.0f, 2.0f));
    // The gap of 0.5 is smaller than the step of 2, so the result is the target itself and not
    // 11.5.
    EXPECT_FLOAT_EQ(10.0f, MoveTowards(9.5f, 10.0f, 2.0f));
    ExpectVecNear({0, 0, 2}, MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 2.0f));
    ExpectVecNear({0, 0, 10}, MoveTowards(glm::vec3(0, 0, 9), glm::vec3(0, 0, 10), 2.0f));
    // Start and target coincide, so there is no direction to normalise; the point must come back
    // without a NaN.
    ExpectVecNear({1, 1, 1}, MoveTowards(glm::vec3(1), glm::vec3(1), 0.0f));
}

TEST(MathfClamp, LimitsToTheRange) {
    EXPECT_FLOAT_EQ(1.0f, Clamp(5.0f, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(-1.0f, Clamp(-5.0f, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(0.25f, Clamp01(0.25f));
    EXPECT_FLOAT_EQ(1.0f, Clamp01(3.0f));
    EXPECT_EQ(3, Clamp(7, 0, 3));
    EXPECT_EQ(0, Clamp(-7, 0, 3));
}

TEST(MathfApproximately, ToleratesRoundingButNotRealDifferences) {
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance has to grow with the values: 0.5 is a tiny fraction of a million, while a
    // difference of 1e-4 from zero is a real one.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-4f));
}

// A spring stepped at a fixed frame time, as the game loop does.
struct SmoothDampRun {
    // The start value comes first so that a run can be written as {start} or {start, velocity}.
    float value;
    float velocity = 0.0f;

    float Step(float target, float smoothTime, float deltaTime, float maxSpeed = Infinity) {
        // SmoothDamp both reads and rewrites velocity, so the same run object must be used for all
        // steps of one movement.
        value = SmoothDamp(value, target, velocity, smoothTime, maxSpeed, deltaTime);
        return value;
    }
};

TEST(MathfSmoothDamp, ApproachesTheTargetWithoutOvershooting) {
    // The frame times go from a normal frame to 2 seconds, several times the smooth time of 0.3,
    // where plain step-by-step integration of a spring would overshoot or blow up.
    const float frames[] = {1.0f / 60.0f, 0.1f, 0.5f, 2.0f};
    for (float dt : frames) {
        SCOPED_TRACE(dt);
        SmoothDampRun run{0.0f};
        float previous = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            const float value = run.Step(10.0f, 0.3f, dt);
            // Both bounds are exact, without a tolerance: no step may pass the target or move
            // backwards.
            EXPECT_LE(value, 10.0f);
            EXPECT_GE(value, previous);
            previous = value;
        }
        EXPECT_NEAR(10.0f, run.value, 1e-3f);
    }
}

TEST(MathfSmoothDamp, StopsOnTheTargetWhenTheVelocityWouldCarryItPast) {
    struct Case {
        float start, velocity, target;
    };
    // A speed of 100 over 0.1 seconds points far beyond a target only 1 away. The exact
    // comparisons below require the value to land on the target and the velocity to become zero,
    // or the next step would drift off again.
    const Case cases[] = {{0, 100, 1}, {0, -100, -1}, {5, -50, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " at " << c.velocity << " -> " << c.target);
        SmoothDampRun run{c.start, c.velocity};
        EXPECT_EQ(c.target, run.Step(c.target, 1.0f, 0.1f));
        EXPECT_EQ(0.0f, run.velocity);
    }
}

TEST(MathfSmoothDamp, ReachesAboutNinetyPercentAfterTwiceTheSmoothTime) {
    SmoothDampRun run{0.0f};
    // 60 steps of 1/60 second make one second, which is twice the smooth time of 0.5.
    for (int i = 0; i < 60; ++i) run.Step(1.0f, 0.5f, 1.0f / 60.0f);
    // A critically damped spring with omega = 2 / smoothTime covers 1 - (1 + 4) e^-4 = 0.908
    // of the way in twice the smooth time.
    EXPECT_NEAR(0.908f, run.value, 0.01f);
}

TEST(MathfSmoothDamp, RespectsTheSpeedLimit) {
    SmoothDampRun run{0.0f};
    for (int i = 0; i < 10; ++i) {
        const float before = run.value;
        run.Step(100.0f, 0.1f, 0.1f, 5.0f);
        // A limit of 5 per second allows 0.5 in a step of 0.1 seconds; the factor 2 leaves slack,
        // so 1.0 is the bound.
        EXPECT_LE(run.value - before, 5.0f * 0.1f * 2.0f);
    }
    // Ten steps are one second, or ten smooth times, in which an unlimited spring would have
    // covered nearly all of the 100.
    EXPECT_LT(run.value, 10.0f);
}

TEST(MathfSmoothDamp, LeavesValueAndVelocityAloneOnAPausedFrame) {
    SmoothDampRun run{0.0f};
    run.Step(5.0f, 0.3f, 0.1f);
    // This copy keeps value and velocity as they were before the step with zero frame time.
    const SmoothDampRun before = run;
    run.Step(5.0f, 0.3f, 0.0f);
    EXPECT_EQ(before.value, run.value);
    EXPECT_EQ(before.velocity, run.velocity);

    SmoothDampRun atTarget{5.0f};
    // With no distance and no time, a velocity computed as distance over time would be 0 / 0,
    // which is NaN.
    atTarget.Step(5.0f, 0.3f, 0.0f);
    EXPECT_FALSE(std::isnan(atTarget.velocity));
}

TEST(MathfSmoothDampAngle, TurnsAlongTheShorterArc) {
    struct Case {
        float from, to;
    };
    const Case cases[] = {{350, 10}, {10, 350}, {-170, 170}, {0, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        float angle = c.from;
        float velocity = 0.0f;
        const float shortWay = DeltaAngle(c.from, c.to);
        angle = SmoothDampAngle(angle, c.to, velocity, 0.2f, Infinity, 0.05f);
        // The product is positive only if the first step moved in the same direction as the short
        // way round.
        EXPECT_GT((angle - c.from) * shortWay, 0.0f);
        for (int i = 0; i < 500; ++i) angle = SmoothDampAngle(angle, c.to, velocity, 0.2f, Infinity, 0.05f);
        EXPECT_LT(AngleGap(angle, c.to), 1e-2f);
        // The result stays next to the start, not wrapped to the target's own numbers.
        EXPECT_NEAR(c.from + shortWay, angle, 1e-2f);
    }
}

}  // namespace
}  // namespace engine
