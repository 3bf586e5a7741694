/*
 * Reads one resolved input as a processed value with its magnitude and driving device. A single
 * control passes through the binding's processors, then the action's; a composite first runs each
 * part's own processors and merges the parts into a vector.
 */
#include "engine/Input/Actions/InputBindingSource.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

glm::vec2 Process(const std::vector<InputProcessor>* processors, glm::vec2 value) {
    return processors ? InputProcessor::ApplyAll(*processors, value) : value;
}

float Magnitude(glm::vec2 value, bool isVector) { return isVector ? glm::length(value) : std::abs(value.x); }

}  // namespace

InputBindingSource::Reading InputBindingSource::Read(bool previous) const {
    const auto read = [previous](const InputControl& c) { return previous ? c.ReadPreviousValue() : c.ReadValue(); };
    Reading reading;
    if (composite) {
        // Several bindings of one part: the most actuated wins.
        std::array<float, 4> partValues{};
        float strongest = 0.0f;
        for (const Part& part : parts) {
            if (part.part < 0 || part.part >= static_cast<int>(partValues.size())) continue;
            const glm::vec2 value = Process(part.processors, read(part.control));
            // Parts carry strength without direction, so a control at -0.7 feeds its part 0.7.
            const float magnitude = Magnitude(value, part.control.IsVector());
            float& slot = partValues[static_cast<std::size_t>(part.part)];
            slot = std::max(slot, magnitude);
            // The strict comparison keeps the first control on a tie and names no device while all
            // are at rest.
            if (magnitude > strongest) {
                strongest = magnitude;
                reading.device = part.control.device;
            }
        }
        reading.isVector = true;
        reading.value = Process(actionProcessors, Process(processors, composite->Evaluate(partValues)));
    } else {
        reading.isVector = control.IsVector();
        reading.value = Process(actionProcessors, Process(processors, read(control)));
        reading.device = control.device;
    }
    // Processors work on two components; clearing y keeps scalars in x alone.
    if (!reading.isVector) reading.value.y = 0.0f;
    reading.magnitude = Magnitude(reading.value, reading.isVector);
    // Left and right held together cancel to zero, so the device chosen above is dropped.
    if (reading.magnitude == 0.0f) reading.device = nullptr;
    return reading;
}

}  // namespace engine
