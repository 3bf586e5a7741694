#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One value processor of a binding or action, parsed from text such as "StickDeadzone",
// "InvertVector2(invertX=false)" or "ScaleVector2(x=0.05,y=0.05)". Names and parameters
// ignore case. Scalar values travel in x, so every processor applies to either kind.
class InputProcessor {
public:
    // What the processor does.
    enum class Kind {
        StickDeadzone,     // radial dead zone: min (0.125), max (0.925)
        AxisDeadzone,      // per-component dead zone: min (0.125), max (0.925)
        InvertVector2,     // negates components: invertX (true), invertY (true)
        Invert,            // negates the value
        ScaleVector2,      // multiplies components: x (1), y (1)
        Scale,             // multiplies the value: factor (1)
        NormalizeVector2,  // scales a non-zero vector to length 1
        Clamp,             // limits each component to [min (0), max (0)]
    };

    // Parses a comma-separated list, applied left to right; throws std::invalid_argument
    // naming the processor or parameter that is wrong. Empty text gives none.
    static std::vector<InputProcessor> ParseList(std::string_view text);
    // Applies a list in order.
    static glm::vec2 ApplyAll(const std::vector<InputProcessor>& processors, glm::vec2 value);

    // Processed value.
    glm::vec2 Apply(glm::vec2 value) const;
    // What the processor does.
    Kind GetKind() const { return _kind; }

private:
    static InputProcessor Parse(std::string_view text);

    Kind _kind = Kind::Scale;
    float _a = 0.0f;  // min, x or factor
    float _b = 0.0f;  // max or y
    bool _invertX = true;
    bool _invertY = true;
};

}  // namespace engine
