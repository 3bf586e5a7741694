#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Component.h"

namespace engine {

// Draws a line through points given in world space, as a square-section strip of the given
// width from each point to the next. It casts no shadow.
class LineRenderer final : public Component {
public:
    LineRenderer() = default;
    ~LineRenderer() override;

    float width = 0.1f;         // side of the strip's square section (m). Default: 0.1
    glm::vec4 color{1.0f};      // float channels 0..1; alpha below 1 draws see-through. Default: white

    // Number of points; new points start at the origin. Default: 2
    std::size_t PositionCount() const { return _positions.size(); }
    void SetPositionCount(std::size_t count) { _positions.resize(count, glm::vec3(0.0f)); }
    // The point at `index` (world space); an index past the end is ignored.
    void SetPosition(std::size_t index, glm::vec3 position);
    glm::vec3 GetPosition(std::size_t index) const { return _positions.at(index); }

    // The model matrix of each drawn piece of line (a unit box stretched from one point to the
    // next); pieces of zero length are skipped.
    std::vector<glm::mat4> SegmentModels() const;

    // Every renderer that is live now, in no particular order (all scenes).
    static const std::vector<LineRenderer*>& Live();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::vector<glm::vec3> _positions = std::vector<glm::vec3>(2, glm::vec3(0.0f));
    std::size_t _slot = kNotListed;
};

}  // namespace engine
