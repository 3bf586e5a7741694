/*
 * Implements scalar, vector and rotation helpers that keep no state of their own; the one value
 * carried between calls is the velocity SmoothDamp reads and writes through its reference. The
 * angle code rests on Repeat: DeltaAngle wraps a difference with it, SmoothDampAngle uses
 * DeltaAngle to pick the shorter arc, and EulerAngles brings its results into range with it. Euler
 * and EulerAngles share one rotation order, so a change to it in one must be matched in the other.
 */
#include "engine/Math/Mathf.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::Mathf {

// A NaN v fails both comparisons and comes back unchanged.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test matters for a negative maxDistanceDelta: the first test then fails at distance
    // 0 and the division below would be 0/0.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Repeat(float t, float length) {
    // floor rounds down for negative t too, so Repeat(-30, 360) is -30 + 360 = 330.
    const float wrapped = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // A tiny negative t rounds up to exactly length; keep the half-open range.
    return wrapped >= length ? 0.0f : wrapped;
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    // A paused frame must not turn the velocity into 0/0 below.
    if (deltaTime <= 0.0f) return current;

    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Speed is limited by shortening the distance the spring sees: with maxSpeed 10 and smoothTime
    // 0.5 it pulls as if the target were at most 5 units away.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Stop on the target rather than overshoot it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // The target is moved next to current, so 350 to 10 becomes 350 to 370. The result can
    // therefore leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

glm::quat Euler(glm::vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

glm::quat Euler(float x, float y, float z) {
    const glm::quat qx = glm::angleAxis(x * Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(y * Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(z * Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& q) {
    // R = Ry * Rx * Rz, worked in double so angles near the poles keep their roll.
    // glm matrices are m[column][row].
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // Column 2 is the turned +z: (cos x sin y, -sin x, cos x cos y). Its horizontal length gives a
    // cosine that is never negative, so the pitch stays within +-90 before wrapping.
    const double sinPitch = -m[2][1];
    const double cosPitch = std::hypot(m[2][0], m[2][2]);
    const double x = std::atan2(sinPitch, cosPitch);
    double y;
    double z;
    // Yaw and roll are both read from terms scaled by cosPitch, which carry too little signal
    // beyond a pitch of about 89.97 degrees.
    if (cosPitch > 5e-4) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so the
        // whole turn goes to the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    const auto degrees = [](double radians) {
        return Repeat(static_cast<float>(radians * (180.0 / std::numbers::pi)), 360.0f);
    };
    return {degrees(x), degrees(y), degrees(z)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (length < Epsilon) return glm::identity<glm::quat>();
    return glm::angleAxis(degrees * Deg2Rad, axis / length);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < Epsilon) return glm::identity<glm::quat>();
    const glm::vec3 f = forward / length;

    // The order up x forward gives +x for the default axes; the cross product vanishes when up is
    // zero or parallel to forward.
    glm::vec3 right = glm::cross(up, f);
    const float rightLength = glm::length(right);
    if (rightLength < Epsilon) {
        // No usable up: take the shortest turn of +z onto forward.
        return glm::normalize(glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), f));
    }
    right /= rightLength;
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float YawOf(glm::vec3 direction) { return std::atan2(direction.x, direction.z) * Rad2Deg; }

glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0.0f, 0.0f, 1.0f); }

glm::vec3 Right(const glm::quat& q) { return q * glm::vec3(1.0f, 0.0f, 0.0f); }

glm::vec3 Up(const glm::quat& q) { return q * glm::vec3(0.0f, 1.0f, 0.0f); }

bool Approximately(float a, float b) {
    // Below magnitude 10 the fixed Epsilon is the larger tolerance; at 1000 the relative one
    // allows 0.001.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= std::max(1e-6f * scale, Epsilon);
}

}  // namespace engine::Mathf
