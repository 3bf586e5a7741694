/*
 * Turns a row of points into stretched box matrices and keeps the list of enabled line renderers.
 * Each renderer remembers its place in that list, so joining and leaving need no search.
 */
#include "engine/Render/LineRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
std::vector<LineRenderer*>& Registry() {
    static std::vector<LineRenderer*> registry;
    return registry;
}
// Pieces shorter than this are not drawn (m).
constexpr float kMinLength = 1e-5f;
}  // namespace

LineRenderer::~LineRenderer() { Unregister(); }

const std::vector<LineRenderer*>& LineRenderer::Live() { return Registry(); }

void LineRenderer::SetPosition(std::size_t index, glm::vec3 position) {
    if (index < _positions.size()) _positions[index] = position;
}

std::vector<glm::mat4> LineRenderer::SegmentModels() const {
    std::vector<glm::mat4> models;
    for (std::size_t i = 1; i < _positions.size(); ++i) {
        const glm::vec3 from = _positions[i - 1];
        const glm::vec3 along = _positions[i] - from;
        const float length = glm::length(along);
        if (length < kMinLength) continue;
        // The box's z axis runs along the piece; x and y are any two axes square to it.
        const glm::vec3 z = along / length;
        // A helper parallel to z would give a zero cross product, which cannot be normalized, so
        // steep pieces use the x axis.
        const glm::vec3 helper = std::abs(z.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 x = glm::normalize(glm::cross(helper, z));
        const glm::vec3 y = glm::cross(z, x);
        glm::mat4 model(1.0f);
        // From the origin to (0, 0, 4) with width 0.1, the columns have lengths 0.1, 0.1 and 4,
        // and the centre is (0, 0, 2).
        model[0] = glm::vec4(x * width, 0.0f);
        model[1] = glm::vec4(y * width, 0.0f);
        model[2] = glm::vec4(z * length, 0.0f);
        model[3] = glm::vec4(from + along * 0.5f, 1.0f);
        models.push_back(model);
    }
    return models;
}

void LineRenderer::OnEnable() {
    if (_slot != kNotListed) return;
    _slot = Registry().size();
    Registry().push_back(this);
}

void LineRenderer::OnDisable() { Unregister(); }

void LineRenderer::Unregister() {
    if (_slot == kNotListed) return;
    std::vector<LineRenderer*>& registry = Registry();
    LineRenderer* last = registry.back();
    // Removing A from A, B, C leaves C, B, with C's slot now 0. If this is itself the last entry,
    // the two writes change nothing, but _slot must be reset after them.
    registry[_slot] = last;
    last->_slot = _slot;
    registry.pop_back();
    _slot = kNotListed;
}

}  // namespace engine
