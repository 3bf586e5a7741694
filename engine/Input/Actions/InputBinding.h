#pragma once

#include <string>
#include <string_view>

namespace engine {

// One binding of an action map, field by field as an input-actions table lists it.
struct InputBinding {
    std::string name{};            // for a composite its label, for a composite part the part ("up")
    std::string id{};              // unique id, usually a GUID; may be empty
    std::string path{};            // control path ("<Keyboard>/w"), or the composite ("2DVector(mode=1)")
    std::string interactions{};    // interaction list; must be empty here
    std::string processors{};      // processor list, e.g. "StickDeadzone,ScaleVector2(x=2,y=2)"
    std::string groups{};          // ';'-separated binding groups, e.g. "KeyboardMouse" or ";Gamepad"
    std::string action{};          // name or id of the action it drives
    bool isComposite = false;        // whether this heads a composite; its parts follow it
    bool isPartOfComposite = false;  // whether this is a part of the composite before it

    // Whether one of the binding's groups is in a ';'-separated mask (case ignored; empty
    // entries count for nothing, so a binding without groups never matches).
    bool MatchesMask(std::string_view mask) const;
};

}  // namespace engine
