#pragma once

namespace engine::ShaderSources {

// Lit surfaces: Lambert from up to four directional lights, plus ambient and linear fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Contact shadows: casters flattened onto their ground along the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Most directional lights one frame uses.
inline constexpr int kMaxLights = 4;

}  // namespace engine::ShaderSources
