#pragma once

#include <string>

namespace engine::ShaderSources {

// Most directional lights one frame uses.
inline constexpr int kMaxLights = 4;

// The surface vertex shaders take `uDepthLift`, added to the window depth (for surfaces that lie
// on others and must stay in front of them).
//
// Lit surfaces: Lambert from `lightCount` directional lights (0..kMaxLights), plus ambient and
// linear fog. The count is built in, since a loop of unknown length costs a software rasteriser
// dearly on every pixel. With `lightAtCorners` the light is worked out at the corners and
// carried across each face, which is exact for meshes whose faces are flat (one normal each).
std::string LitVertex(int lightCount, bool lightAtCorners);
std::string LitFragment(int lightCount, bool lightAtCorners);
// Contact shadows: casters flattened onto their ground along the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Unlit surfaces and shadows: the plain colour, no light or fog (the floor the lit frame is
// measured against).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kFlatShadowFragment;

}  // namespace engine::ShaderSources
