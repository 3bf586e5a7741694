#include "engine/Render/ViewFrustum.h"

#include <limits>

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection, glm::vec3 eye, int viewportHeight) : _eye(eye) {
    // Each side of clip space, -w <= x, y, z <= w, is a plane in world space made of rows of the
    // transform.
    const glm::mat4 rows = glm::transpose(viewProjection);
    const glm::vec4 x = rows[0], y = rows[1], z = rows[2], w = rows[3];
    _planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : _planes) plane /= glm::length(glm::vec3(plane));
    // Clip w is the distance in front of the eye when the camera's own transform has no scale.
    _depth = w / glm::length(glm::vec3(w));
    // Likewise the y row is the eye's up axis times the projection's vertical scale.
    _pixelsAtOneMetre = glm::length(glm::vec3(y)) / glm::length(glm::vec3(w)) * 0.5f * static_cast<float>(viewportHeight);
}

bool ViewFrustum::Sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

float ViewFrustum::PixelsPerMetre(glm::vec3 centre, float radius) const {
    const float depth = glm::dot(glm::vec3(_depth), centre) + _depth.w;
    const float nearest = depth - radius;
    if (nearest <= 0.0f) return std::numeric_limits<float>::infinity();
    // A point seen at an angle from the axis projects stretched by the secant of that angle.
    const float stretch = glm::length(centre - _eye) / depth;
    return _pixelsAtOneMetre * stretch / nearest;
}

}  // namespace engine
