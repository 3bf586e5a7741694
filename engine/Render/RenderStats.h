#pragma once

#include <cstddef>

namespace engine {

// What the last frame drew.
struct RenderStats {
    std::size_t drawCalls = 0;      // GL draw commands of the 3D pass
    std::size_t triangles = 0;      // triangles submitted, shadows included
    std::size_t renderers = 0;      // mesh renderers drawn
    std::size_t culled = 0;         // renderers left out because the camera does not see them
    std::size_t shadowCasters = 0;  // renderers that threw a shadow
};

}  // namespace engine
