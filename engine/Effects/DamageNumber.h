#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Effects/DamageNumberSettings.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"

namespace engine {

// One floating number: a world-space canvas with a text label that rises from where it was
// shown and fades out, then hides its canvas so its spawner can reuse it. Made by
// DamageNumbers; it ages from the frame after Show. Hiding and showing switch only the canvas
// component, never the object, so a reused number allocates nothing.
class DamageNumber : public Component {
public:
    Ref<Canvas> canvas;  // the world-space canvas on its object; enabled while it shows
    Ref<Text> label;     // the text it shows, on a child of its object

    // Shows `text` at a world position from the start of its life, with these settings.
    void Show(glm::vec3 position, std::string_view text, const DamageNumberSettings& settings);

    // Whether it is on screen or held by a switched-off spawner, its life not over.
    bool IsShowing() const { return _showing; }
    // Seconds since Show, on the clock its settings name (s).
    float Age() const { return _age; }
    // Where it started (world, m).
    glm::vec3 StartPosition() const { return _start; }
    // Frame of its latest Show; the spawner reuses the oldest first.
    std::int64_t ShownAtFrame() const { return _shownAtFrame; }

    // Ages, rises and fades; hides at the end of its life.
    void Update() override;

private:
    void Apply();

    DamageNumberSettings _settings;
    glm::vec3 _start{0.0f};
    float _age = 0.0f;
    std::int64_t _shownAtFrame = -1;
    bool _showing = false;
};

}  // namespace engine
