#pragma once

#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// A composite binding: a value built from several part bindings. The one kind is "2DVector",
// a 2-vector from the buttons "up", "down", "left" and "right" ("Dpad" is its older name).
class InputComposite {
public:
    // How the 2-vector is made from its parts.
    enum class Mode {
        DigitalNormalized = 0,  // parts count as 0 or 1, the result has length 1 or 0 (default)
        Digital = 1,            // parts count as 0 or 1, not normalised: two keys give length sqrt(2)
        Analog = 2,             // parts keep their value
    };

    // Parses the composite text of a binding, e.g. "2DVector" or "2DVector(mode=1)"; throws
    // std::invalid_argument for an unknown composite or parameter.
    static InputComposite Parse(std::string_view text);

    // Index of a part by name (case ignored), or -1 when the composite has no such part.
    int PartIndex(std::string_view name) const;
    // Number of parts.
    int PartCount() const { return 4; }
    // The part names, for messages: "up, down, left, right".
    static std::string_view PartNames() { return "up, down, left, right"; }

    // The composite's value from each part's value, indexed as PartIndex gives.
    glm::vec2 Evaluate(std::span<const float> parts) const;
    // How parts combine.
    Mode GetMode() const { return _mode; }

private:
    Mode _mode = Mode::DigitalNormalized;
};

}  // namespace engine
