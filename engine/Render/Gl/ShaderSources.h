#pragma once

#include <string>

namespace engine::ShaderSources {

// Most directional lights one frame uses.
inline constexpr int kMaxLights = 4;

// The surface vertex shaders pull faces that lie on others towards the eye, by `uOnSurfaceOffset`
// (as glPolygonOffset's factor, then a window depth added; zero for other faces), given
// `uInverseViewProjection` and `uViewportSize`.
//
// Lit surfaces: Lambert from `lightCount` directional lights (0..kMaxLights), plus ambient and
// linear fog. The count is built in, since a loop of unknown length costs a software rasteriser
// dearly on every pixel. With `lightAtCorners` the light is worked out at the corners and
// carried across each face, which is exact for meshes whose faces are flat (one normal each).
std::string LitVertex(int lightCount, bool lightAtCorners);
std::string LitFragment(int lightCount, bool lightAtCorners);
// Contact shadows: casters flattened onto their ground along the light.
std::string ShadowVertex();
extern const char* const kShadowFragment;
// Unlit surfaces and shadows: the plain colour, no light or fog (the floor the lit frame is
// measured against).
std::string FlatVertex();
extern const char* const kFlatFragment;
extern const char* const kFlatShadowFragment;

}  // namespace engine::ShaderSources
