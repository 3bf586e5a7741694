#pragma once

#include <limits>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Scalar, vector and rotation helpers over glm.
// Axes: x right, y up, z forward; a rotation turns +z into the object's forward.
// Euler angles are degrees applied z, then x, then y (q = qy * qx * qz): positive pitch
// looks down, positive yaw turns +z towards +x.
namespace Mathf {

// Degrees to radians factor.
inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
// Radians to degrees factor.
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;
// Smallest difference treated as non-zero by the helpers here.
inline constexpr float Epsilon = 1e-5f;
// Positive infinity, e.g. "no speed limit" for SmoothDamp.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// v limited to [lo, hi].
float Clamp(float v, float lo, float hi);
// v limited to [0, 1].
float Clamp01(float v);
// v limited to [lo, hi].
int Clamp(int v, int lo, int hi);

// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
// a + (b - a) * t for any t.
float LerpUnclamped(float a, float b, float t);
// Component-wise a + (b - a) * t with t clamped to [0, 1].
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);

// current moved towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// current moved along the straight line to target by at most maxDistanceDelta, never past it.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);

// t wrapped into [0, length).
float Repeat(float t, float length);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// Critically damped spring from current towards target; never overshoots the target.
// currentVelocity is the caller's state (units/s); smoothTime is roughly the time to
// arrive (s); maxSpeed limits the speed (units/s, Infinity for none); deltaTime in s.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
// SmoothDamp of an angle in degrees, along the shorter arc.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);

// Rotation from Euler angles in degrees (x pitch, y yaw, z roll).
glm::quat Euler(glm::vec3 degrees);
// Rotation from Euler angles in degrees (x pitch, y yaw, z roll).
glm::quat Euler(float x, float y, float z);
// Euler angles in degrees of q, each in [0, 360); Euler(EulerAngles(q)) is q again.
// At gimbal lock (pitch of +-90) the roll is reported as 0 and folded into the yaw.
glm::vec3 EulerAngles(const glm::quat& q);

// Rotation of degrees around axis (need not be normalised; a zero axis gives identity).
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Rotation whose +z is forward and whose +y is as close to up as possible.
// A zero forward gives identity; a forward parallel to up turns +z straight onto it.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
// Yaw of a direction in degrees, atan2(x, z), in (-180, 180].
float YawOf(glm::vec3 direction);

// q applied to +z.
glm::vec3 Forward(const glm::quat& q);
// q applied to +x.
glm::vec3 Right(const glm::quat& q);
// q applied to +y.
glm::vec3 Up(const glm::quat& q);

// True when a and b differ by at most Epsilon, or by a millionth of the larger magnitude.
bool Approximately(float a, float b);

}  // namespace Mathf
}  // namespace engine
