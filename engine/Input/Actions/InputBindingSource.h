#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Input/Actions/InputComposite.h"
#include "engine/Input/Devices/InputControl.h"
#include "engine/Input/Actions/InputProcessor.h"

namespace engine {

class InputDevice;

// One resolved input of an action: a single control, or a composite with the controls of its
// parts. Action maps build these from their bindings for the current devices.
struct InputBindingSource {
    // One control of one composite part.
    struct Part {
        int part = 0;                                            // InputComposite::PartIndex
        InputControl control;                                    // the part's control
        const std::vector<InputProcessor>* processors = nullptr; // the part binding's processors
    };

    // A value read now.
    struct Reading {
        glm::vec2 value{0.0f};                // processed; scalars in x
        bool isVector = false;                // whether value is a 2-vector
        float magnitude = 0.0f;               // length or absolute value
        const InputDevice* device = nullptr;  // device of the (most actuated) control
    };

    int bindingIndex = -1;                   // the binding (composite head) it comes from
    InputControl control;                    // the control, when not a composite
    const InputComposite* composite = nullptr;  // the composite, when one
    std::vector<Part> parts;                 // the composite's part controls
    const std::vector<InputProcessor>* processors = nullptr;        // the binding's processors
    const std::vector<InputProcessor>* actionProcessors = nullptr;  // the action's processors
    glm::vec2 lastValue{0.0f};               // value last reported (pass-through actions)

    // Reads the value through the processors: now, or as it was at the last BeginFrame.
    Reading Read(bool previous = false) const;
};

}  // namespace engine
