#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// What a camera sees, for choosing what to draw and how finely: the six planes of its view
// volume and the scale from metres to pixels.
class ViewFrustum {
public:
    // From a world to GL clip space transform of a perspective camera at `eye`, drawing into a
    // viewport `viewportHeight` pixels high.
    ViewFrustum(const glm::mat4& viewProjection, glm::vec3 eye, int viewportHeight);

    // False only when the whole sphere lies outside the view volume.
    bool Sees(glm::vec3 centre, float radius) const;
    // Pixels one metre spans at the nearest point of the sphere, at most: off the view's axis
    // the projection stretches things, and that is counted in. Infinite when the sphere reaches
    // the plane of the eye.
    float PixelsPerMetre(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes{};  // unit normals pointing inwards, with their offsets
    glm::vec4 _depth{0.0f};              // distance in front of the eye as a plane
    glm::vec3 _eye{0.0f};
    float _pixelsAtOneMetre = 1.0f;      // on the view's axis
};

}  // namespace engine
