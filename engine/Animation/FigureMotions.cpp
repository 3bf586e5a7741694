/*
 * Turns a motion and a few numbers into a full-body pose, keeping no state between calls, so equal
 * input gives an equal pose. Classify picks the motion from a state name, and Evaluate hands the
 * input to the matching pose function. Walk and Run share one that fades from standing through
 * walking to running by speed. A pose starts from zero angles or from the idle pose and then sets
 * the joints it moves. The caller keeps the stride phase and can advance it at the rate Cadence
 * returns.
 */
#include "engine/Animation/FigureMotions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/Math/Mathf.h"

namespace engine::FigureMotions {

namespace {

using J = FigureJoint;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float SmoothStep(float t) {
    // The clamp lets callers pass a ratio beyond 1: time / 0.15 at time 0.5 is 3.33 and simply
    // holds at 1.
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// A value eased between keys; times rise from 0 to 1.
template <std::size_t N>
float Keys(float t, const float (&times)[N], const float (&values)[N]) {
    // Outside the key range the end values hold. Times must strictly rise, since each segment
    // divides by its length. Jab's shoulder at t 0.35 is halfway from 0.25 to 0.45, so it eases to
    // -61.5, midway between -35 and -88.
    if (t <= times[0]) return values[0];
    for (std::size_t i = 1; i < N; ++i)
        if (t <= times[i]) return Mathf::LerpUnclamped(values[i - 1], values[i], SmoothStep((t - times[i - 1]) / (times[i] - times[i - 1])));
    return values[N - 1];
}

bool Contains(std::string_view text, std::string_view word) {
    // Only `text` is lowered, so `word` must already be lower case. The unsigned char cast is
    // needed because tolower is undefined for negative values.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == b; }) != text.end();
}

// Both arms: mirrored x and y, roll outwards for positive `out`.
void Arms(FigurePose& p, float pitch, float out, float elbow) {
    p[J::UpperArmL] = {pitch, 0.0f, -out};
    p[J::UpperArmR] = {pitch, 0.0f, out};
    p[J::ForearmL].x = elbow;
    p[J::ForearmR].x = elbow;
}

// A guard: fists up in front of the face.
void Guard(FigurePose& p) {
    p[J::UpperArmL] = {-55.0f, 0.0f, -12.0f};
    p[J::UpperArmR] = {-50.0f, 0.0f, 12.0f};
    p[J::ForearmL].x = -110.0f;
    p[J::ForearmR].x = -110.0f;
}

// Both legs bent alike; the feet stay flat when `flatFeet`.
void Legs(FigurePose& p, float hip, float knee, bool flatFeet) {
    p[J::ThighL].x = p[J::ThighR].x = hip;
    p[J::ShinL].x = p[J::ShinR].x = knee;
    // The ankle cancels the bend above it: hip -40 and knee 70 tilt the shin by 30, so the foot
    // turns -30 and stays level with the pelvis.
    if (flatFeet) p[J::FootL].x = p[J::FootR].x = -(hip + knee);
}

FigurePose Idle(const FigureMotionInput& in) {
    FigurePose p;
    // One breath takes 3.2 s of the running clock, not of the clip, so looping or restarting a
    // state does not make the chest jump.
    const float breath = std::sin(kTau * in.clock / 3.2f);
    p[J::Torso].x = 2.0f + 1.5f * breath;
    p[J::Head].x = -1.0f - breath;
    Arms(p, 2.0f, 6.0f + 1.5f * breath, -10.0f);
    p[J::ShinL].x = p[J::ShinR].x = 2.0f;
    p.bodyOffset.y = 0.004f * breath;
    return p;
}

// One full stride at a given intensity: 0 a walk, 1 a run.
FigurePose Stride(float phase, float run) {
    FigurePose p;
    const float s = std::sin(phase);
    const float c = std::cos(phase);
    const float hip = Mathf::Lerp(25.0f, 40.0f, run);
    const float knee = Mathf::Lerp(35.0f, 70.0f, run);
    const float arm = Mathf::Lerp(20.0f, 42.0f, run);
    // A leg swinging forward (cos > 0 for the left one) is the one with the bent knee.
    p[J::ThighL].x = -hip * s;
    p[J::ThighR].x = hip * s;
    // The cosine is positive for one half of the cycle and negative for the other, so only one
    // knee bends at a time. At phase 0 in a walk the left is at 43 degrees and the right at 8.
    p[J::ShinL].x = 8.0f + knee * std::max(0.0f, c);
    p[J::ShinR].x = 8.0f + knee * std::max(0.0f, -c);
    p[J::FootL].x = 8.0f * s;
    p[J::FootR].x = -8.0f * s;
    // Arms swing against the legs.
    p[J::UpperArmL] = {arm * s, 0.0f, -Mathf::Lerp(5.0f, 9.0f, run)};
    p[J::UpperArmR] = {-arm * s, 0.0f, Mathf::Lerp(5.0f, 9.0f, run)};
    p[J::ForearmL].x = p[J::ForearmR].x = -Mathf::Lerp(20.0f, 85.0f, run);
    p[J::Torso] = {Mathf::Lerp(3.0f, 12.0f, run), Mathf::Lerp(4.0f, 8.0f, run) * s, 0.0f};
    p[J::Head].x = -Mathf::Lerp(2.0f, 8.0f, run);
    // The absolute sine peaks twice per cycle, once per step. The body moves between -0.01 and
    // 0.01 m in a walk and between -0.04 and 0.01 m in a run.
    p.bodyOffset.y = Mathf::Lerp(0.02f, 0.05f, run) * std::abs(s) - Mathf::Lerp(0.01f, 0.04f, run);
    return p;
}

FigurePose Locomotion(const FigureMotionInput& in) {
    // Weight of the stride over the idle pose: with the default speeds, 1 m/s gives 0.5. A
    // walkSpeed of 0 would divide by zero, so it counts as a full stride.
    const float walk = in.walkSpeed > 0.0f ? Mathf::Clamp01(in.speed / in.walkSpeed) : 1.0f;
    // Position between walk and run: by default 3.6675 m/s gives 0.5. If runSpeed is not above
    // walkSpeed there is no range to divide by, and the stride is a full run.
    const float run = in.runSpeed > in.walkSpeed ? Mathf::Clamp01((in.speed - in.walkSpeed) / (in.runSpeed - in.walkSpeed)) : 1.0f;
    return Mix(Idle(in), Stride(in.stridePhase, run), walk);
}

FigurePose Jump(const FigureMotionInput&) {
    FigurePose p;
    Legs(p, -50.0f, 75.0f, false);
    p[J::FootL].x = p[J::FootR].x = 20.0f;
    Arms(p, -140.0f, 25.0f, -25.0f);
    p[J::Torso].x = 5.0f;
    return p;
}

FigurePose Fall(const FigureMotionInput& in) {
    FigurePose p;
    // Driven by the clock, so the limbs keep moving, about 1.4 swings per second, even when the
    // clip time stands still.
    const float flail = std::sin(in.clock * 9.0f);
    p[J::ThighL].x = -25.0f + 8.0f * flail;
    p[J::ThighR].x = -25.0f - 8.0f * flail;
    p[J::ShinL].x = p[J::ShinR].x = 40.0f;
    Arms(p, -60.0f, 70.0f + 6.0f * flail, -20.0f);
    p[J::Torso].x = -5.0f;
    return p;
}

FigurePose Land(const FigureMotionInput& in) {
    FigurePose p = Idle(in);
    // Falls from 1 to 0 over the clip, so the crouch is deepest on the first frame.
    const float k = 1.0f - SmoothStep(in.time);
    Legs(p, -40.0f * k, 70.0f * k, true);
    p[J::Torso].x += 15.0f * k;
    p[J::UpperArmL].x = p[J::UpperArmR].x = -20.0f * k;
    // Matches the bent legs: a 0.43 m thigh at 40 degrees and a 0.40 m shin at 30 lose about 0.154
    // m of height, so the feet stay near the ground.
    p.bodyOffset.y = -0.16f * k;
    return p;
}

// A right straight punch over t in 0..1: wind up, strike near 0.45, back to guard.
void Jab(FigurePose& p, float t) {
    static constexpr float kTimes[] = {0.0f, 0.25f, 0.45f, 0.7f, 1.0f};
    static constexpr float kShoulder[] = {-50.0f, -35.0f, -88.0f, -60.0f, -50.0f};
    static constexpr float kElbow[] = {-110.0f, -125.0f, -5.0f, -80.0f, -110.0f};
    static constexpr float kTwist[] = {0.0f, 8.0f, -22.0f, -8.0f, 0.0f};
    // Only x is written, which keeps the roll set by Guard, so Guard has to run first. The first
    // and last keys equal Guard's angles for this arm, so the punch leaves and rejoins the guard
    // without a jump.
    p[J::UpperArmR].x = Keys(t, kTimes, kShoulder);
    p[J::ForearmR].x = Keys(t, kTimes, kElbow);
    p[J::Torso].y = Keys(t, kTimes, kTwist);
}

FigurePose Punch(const FigureMotionInput& in) {
    FigurePose p;
    Guard(p);
    Jab(p, in.time);
    // Fighting stance: left foot forward.
    p[J::ThighL].x = -15.0f;
    p[J::ThighR].x = 10.0f;
    p[J::ShinL].x = p[J::ShinR].x = 15.0f;
    p[J::Torso].x = 5.0f;
    return p;
}

FigurePose Kick(const FigureMotionInput& in) {
    FigurePose p;
    Guard(p);
    // Each half of the clip is stretched to its own 0..1 range: time 0.25 is the middle of the
    // jab, and 0.725 gives u = 0.45, the fully extended kick.
    if (in.time < 0.5f) {
        Jab(p, in.time * 2.0f);
        p[J::ThighL].x = -15.0f;
        p[J::ThighR].x = 10.0f;
        p[J::ShinL].x = p[J::ShinR].x = 15.0f;
        return p;
    }
    // Front kick with the right leg: chamber, extend, chamber again, step down.
    const float u = (in.time - 0.5f) * 2.0f;
    static constexpr float kTimes[] = {0.0f, 0.25f, 0.45f, 0.7f, 1.0f};
    static constexpr float kHip[] = {10.0f, -75.0f, -88.0f, -70.0f, 10.0f};
    static constexpr float kKnee[] = {15.0f, 95.0f, 5.0f, 90.0f, 15.0f};
    static constexpr float kLean[] = {0.0f, -5.0f, -14.0f, -6.0f, 0.0f};
    p[J::ThighR].x = Keys(u, kTimes, kHip);
    p[J::ShinR].x = Keys(u, kTimes, kKnee);
    // Toes are drawn up while the knee is nearly straight and pointed down while it is folded. The
    // ankle switches between the two angles without easing.
    p[J::FootR].x = p[J::ShinR].x < 30.0f ? -15.0f : 10.0f;
    p[J::ThighL].x = -10.0f;
    p[J::ShinL].x = 15.0f;
    p[J::Torso].x = Keys(u, kTimes, kLean);
    return p;
}

FigurePose GetDamage(const FigureMotionInput& in) {
    FigurePose p = Idle(in);
    // Half a sine wave over the first 60% of the clip: 0 at the start, full recoil at time 0.3,
    // back to 0 at 0.6 and still after that.
    const float e = std::sin(std::numbers::pi_v<float> * Mathf::Clamp01(in.time / 0.6f));
    p[J::Torso].x = -22.0f * e;
    p[J::Head].x = -18.0f * e;
    Arms(p, -30.0f * e, 15.0f + 25.0f * e, -10.0f - 60.0f * e);
    Legs(p, -10.0f * e, 15.0f * e, true);
    p.bodyOffset = {0.0f, -0.03f * e, -0.06f * e};
    return p;
}

FigurePose Victory(const FigureMotionInput& in) {
    FigurePose p;
    const float k = SmoothStep(in.time / 0.15f);
    // Keeping only the positive half of the wave gives 1.5 hops per second, each a third of a
    // second up and a third standing. The clock does not restart with the state, so k keeps the
    // first hop from starting at full height.
    const float hop = std::max(0.0f, std::sin(kTau * 1.5f * in.clock)) * k;
    Arms(p, -170.0f * k, 20.0f * k, -10.0f * k);
    Legs(p, -20.0f * hop, 35.0f * hop, false);
    p[J::Head].x = -10.0f * k;
    p.bodyOffset.y = 0.22f * hop;
    return p;
}

FigurePose Defeat(const FigureMotionInput& in) {
    FigurePose p;
    // The slump is complete at 30% of the clip and then holds.
    const float k = SmoothStep(in.time / 0.3f);
    p[J::Torso].x = 35.0f * k;
    p[J::Head].x = 35.0f * k;
    Arms(p, -10.0f * k, 4.0f, -15.0f * k);
    Legs(p, -25.0f * k, 55.0f * k, true);
    p.bodyOffset.y = -0.1f * k;
    return p;
}

}  // namespace

FigureMotion Classify(std::string_view name) {
    struct Rule {
        std::string_view word;
        FigureMotion motion;
    };
    // First match wins, so "GetHit" is a recoil, "FreeFall" a fall and "Idle Walk Run Blend" a stride.
    static constexpr Rule kRules[] = {
        {"defeat", FigureMotion::Defeat},     {"death", FigureMotion::Defeat},    {"die", FigureMotion::Defeat},
        {"lose", FigureMotion::Defeat},       {"victory", FigureMotion::Victory}, {"win", FigureMotion::Victory},
        {"damage", FigureMotion::GetDamage},  {"hurt", FigureMotion::GetDamage},  {"gethit", FigureMotion::GetDamage},
        {"kick", FigureMotion::Kick},         {"fall", FigureMotion::Fall},       {"land", FigureMotion::Land},
        {"jump", FigureMotion::Jump},         {"air", FigureMotion::Jump},        {"hit", FigureMotion::Punch},
        {"attack", FigureMotion::Punch},      {"punch", FigureMotion::Punch},     {"train", FigureMotion::Punch},
        {"strike", FigureMotion::Punch},      {"run", FigureMotion::Run},         {"sprint", FigureMotion::Run},
        {"locomotion", FigureMotion::Run},    {"blend", FigureMotion::Run},       {"walk", FigureMotion::Walk},
        {"move", FigureMotion::Walk},         {"idle", FigureMotion::Idle},
    };
    // Words match anywhere in the name, so order decides when several fit: "JumpLand" is a Land
    // because "land" comes before "jump". Put a new word before any shorter word it contains, and
    // write it in lower case.
    for (const Rule& rule : kRules)
        if (Contains(name, rule.word)) return rule.motion;
    return FigureMotion::None;
}

// Gives 0.92 cycles per second at 2 m/s. It leaps from 0 to about 0.6 just above standstill, which
// hardly shows because the stride's weight is still near 0 there.
float Cadence(float speed) { return speed > 0.0f ? 0.6f + 0.16f * speed : 0.0f; }

FigurePose Evaluate(FigureMotion motion, const FigureMotionInput& input) {
    switch (motion) {
        case FigureMotion::Walk:
        case FigureMotion::Run: return Locomotion(input);
        case FigureMotion::Jump: return Jump(input);
        case FigureMotion::Fall: return Fall(input);
        case FigureMotion::Land: return Land(input);
        case FigureMotion::Kick: return Kick(input);
        case FigureMotion::Punch: return Punch(input);
        case FigureMotion::GetDamage: return GetDamage(input);
        case FigureMotion::Victory: return Victory(input);
        case FigureMotion::Defeat: return Defeat(input);
        // There is no default label, so a new motion without a case of its own also ends up as
        // Idle.
        case FigureMotion::None:
        case FigureMotion::Idle: break;
    }
    return Idle(input);
}

}  // namespace engine::FigureMotions
