#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorControllerError.h"

namespace engine {

// Reads animator controllers from JSON (documents live in data/animators/). Names stand for
// indices throughout; unknown keys are errors, so a misspelt field is caught at load.
//   {"name": "Fighter",
//    "parameters": [{"name": "Speed", "type": "float" | "int" | "bool" | "trigger", "default": 0}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1.5, "loop": true, "speed": 1, "speedParameter": "MotionSpeed",
//                  "events": [{"time": 0.5, "function": "Hit", "string": "", "float": 0, "int": 0}],
//                  "behaviours": ["IdleBehaviour"]}],
//      "transitions": [{"from": "Idle" | "AnyState", "to": "Run",
//                       "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}],
//                       "hasExitTime": false, "exitTime": 1, "duration": 0.1, "offset": 0,
//                       "canTransitionToSelf": false}]}]}
// Defaults: a parameter's "default" is 0 / false; "weight" is 1 on the first layer and 0 on the
// others; "defaultState" is the first state; "length" 1 s, "loop" false, "speed" 1; the event
// arguments empty / 0; "hasExitTime" is true exactly when "exitTime" is given, "exitTime" 1,
// "duration" and "offset" 0, "canTransitionToSelf" false, "threshold" 0. An event's moment is
// either "time", normalised 0..1, or "seconds" into the clip (0..length), never both.
// Condition modes: If, IfNot (bool, trigger), Greater, Less (float, int), Equals, NotEqual (int).
// "AnyState" is reserved as a source and cannot name a state.
namespace AnimatorControllerLoader {

// Builds a controller from a parsed document; `source` names it in error messages. Throws
// AnimatorControllerError.
std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& document, const std::string& source = "controller");

// Parses JSON text and builds the controller from it.
std::shared_ptr<const AnimatorController> ParseText(std::string_view text, const std::string& source = "controller");

// Reads and builds a controller file. The name defaults to the file's stem.
std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& path);

}  // namespace AnimatorControllerLoader

}  // namespace engine
