#pragma once

// A fighter's controller for the animator suites: a looping idle and run, an attack with a hit
// event that returns to idle at its end, a fall entered from any state, a hurt reaction, an
// integer-driven finisher, and a kick layer that starts switched off. Lengths are powers of two
// so that frames of 1/16 s land exactly on event and exit times.

namespace engine::AnimatorSamples {

inline constexpr const char* fighterJson = R"json({
    "name": "Fighter",
    "parameters": [
        {"name": "Speed", "type": "float"},
        {"name": "MotionSpeed", "type": "float", "default": 1.0},
        {"name": "Grounded", "type": "bool", "default": true},
        {"name": "Attack", "type": "trigger"},
        {"name": "GetDamage", "type": "trigger"},
        {"name": "Combo", "type": "int"}
    ],
    "layers": [
        {
            "name": "Base",
            "defaultState": "Idle",
            "states": [
                {"name": "Run", "length": 0.5, "loop": true, "speedParameter": "MotionSpeed",
                 "events": [{"time": 0.5, "function": "Footstep", "int": 1},
                            {"time": 0.0, "function": "Footstep", "int": 0}]},
                {"name": "Idle", "length": 1.0, "loop": true,
                 "events": [{"time": 0.5, "function": "Breathe"}]},
                {"name": "Attack", "length": 1.0,
                 "events": [{"seconds": 0.5, "function": "Hit", "string": "fist", "float": 2.5, "int": 3},
                            {"time": 1.0, "function": "AttackEnd"}]},
                {"name": "Fall", "length": 1.0, "loop": true},
                {"name": "Hurt", "length": 0.5},
                {"name": "Finisher", "length": 2.0, "speed": 2.0}
            ],
            "transitions": [
                {"from": "Idle", "to": "Run", "duration": 0.25,
                 "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
                {"from": "Run", "to": "Idle",
                 "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
                {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
                {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.125},
                {"from": "AnyState", "to": "Fall", "conditions": [{"parameter": "Grounded", "mode": "IfNot"}]},
                {"from": "Fall", "to": "Idle", "conditions": [{"parameter": "Grounded", "mode": "If"}]},
                {"from": "AnyState", "to": "Hurt", "conditions": [{"parameter": "GetDamage"}]},
                {"from": "Hurt", "to": "Idle", "exitTime": 1.0},
                {"from": "Idle", "to": "Finisher",
                 "conditions": [{"parameter": "Combo", "mode": "Equals", "threshold": 3}]}
            ]
        },
        {
            "name": "Kick",
            "states": [
                {"name": "Empty", "length": 1.0, "loop": true},
                {"name": "Kick", "length": 0.5, "loop": true,
                 "events": [{"seconds": 0.25, "function": "KickHit"}]}
            ]
        }
    ]
})json";

}  // namespace engine::AnimatorSamples
