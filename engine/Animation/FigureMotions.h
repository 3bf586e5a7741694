#pragma once

#include <string_view>

#include "engine/Animation/FigureMotion.h"
#include "engine/Animation/FigurePose.h"

namespace engine {

// What a motion is posed from, besides the motion itself.
struct FigureMotionInput {
    float time = 0.0f;         // position in the state's clip, 0..1
    float clock = 0.0f;        // game time the figure has been posing (s); drives breathing and hops
    float stridePhase = 0.0f;  // where the stride cycle is (radians); 0 has the legs together
    float speed = 0.0f;        // ground speed for Walk and Run (m/s)
    float walkSpeed = 2.0f;    // speed at which the stride is a full walk (m/s). Default: 2
    float runSpeed = 5.335f;   // speed at which the stride is a full run (m/s). Default: 5.335
};

// The poses of a ProceduralFigure, as functions of time, and the names that pick them.
namespace FigureMotions {

// The motion a state name suggests, by the words in it, case ignored: "Defeat", "Victory",
// "GetDamage"/"Hurt", "Kick", "Fall", "Land", "Jump"/"InAir", "Hit"/"Attack"/"Punch"/"Train",
// "Run"/"Sprint"/"Locomotion"/"Blend", "Walk"/"Move", "Idle"; None for anything else.
FigureMotion Classify(std::string_view stateName);

// Stride cycles per second at a ground speed (1/s); 0 standing still.
float Cadence(float speed);

// The pose of `motion` at `input`. None poses as Idle.
FigurePose Evaluate(FigureMotion motion, const FigureMotionInput& input);

}  // namespace FigureMotions
}  // namespace engine
