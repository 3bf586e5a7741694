#include "engine/Render/Gl/ShaderSources.h"

#include <string>

namespace engine::ShaderSources {

namespace {

// The lights, shared by both stages.
const char* const kLighting = R"(
uniform vec3 uAmbient;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
vec3 LightOn(vec3 n) {
    vec3 light = uAmbient;
    for (int i = 0; i < LIGHT_COUNT; ++i) light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    return light;
}
)";

const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uDepthLift;  // added to the window depth
// Every program's fragment inputs have one shape, the shadows' and the UI's too (UiGlRenderer):
// a vec2, a vec4 and two flat vec4s, each read whole (Unread below). The software driver builds
// triangle set-up code for each shape it meets, at several milliseconds each on the first frame.
// What is the same at every corner of a face needs no blending across it.
out vec2 vWorldXY;
out vec4 vWorldZNormal;  // the world z, then the normal
#ifdef LIGHT_AT_CORNERS
flat out vec4 vShade;  // the colour lit
#else
flat out vec4 vColor;
#endif
// Read to no effect. Nothing the compiler could fold, or find in another output: it would take
// the input out of the fragment stage, and the shape would change.
flat out vec4 vSpare;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactor matrix is the normal matrix up to scale, and costs no inverse per vertex.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 normal = cofactor * aNormal * handedness;
    vWorldXY = world.xy;
    vWorldZNormal = vec4(world.z, normal);
    vSpare = vec4(aPosition, 1.0 + aPosition.x);
#ifdef LIGHT_AT_CORNERS
    vShade = vec4(aColor.rgb * LightOn(normalize(normal)), aColor.a);
#else
    vColor = aColor;
#endif
    gl_Position = uViewProjection * world;
    gl_Position.z += 2.0 * uDepthLift * gl_Position.w;
}
)";

const char* const kLitFragmentBody = R"(
in vec2 vWorldXY;
in vec4 vWorldZNormal;
#ifdef LIGHT_AT_CORNERS
flat in vec4 vShade;
#else
flat in vec4 vColor;
#endif
flat in vec4 vSpare;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on (0 or 1)
uniform vec3 uFogColor;
out vec4 oColor;
// 1.0, from the inputs of no use here: read, they stay in (the compiler drops inputs left unread).
float Unread() {
#ifdef LIGHT_AT_CORNERS
    return step(-1.0, dot(vWorldZNormal.yzw, vWorldZNormal.yzw) + dot(vSpare, vSpare));
#else
    return step(-1.0, dot(vSpare, vSpare));
#endif
}
void main() {
#ifdef LIGHT_AT_CORNERS
    vec4 shade = vShade * Unread();
#else
    vec4 shade = vec4(vColor.rgb * LightOn(normalize(vWorldZNormal.yzw)), vColor.a) * Unread();
#endif
    float distanceToEye = distance(vec3(vWorldXY, vWorldZNormal.x), uCameraPosition);
    float fog = uFog.z * clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(shade.rgb, uFogColor, fog), shade.a);
}
)";

std::string LitSource(int lightCount, bool lightAtCorners, const char* body) {
    std::string source = "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lightCount) + "\n";
    if (lightAtCorners) source += "#define LIGHT_AT_CORNERS\n";
    return source + kLighting + body;
}

}  // namespace

std::string LitVertex(int lightCount, bool lightAtCorners) {
    return LitSource(lightCount, lightAtCorners, kLitVertexBody);
}

std::string LitFragment(int lightCount, bool lightAtCorners) {
    return LitSource(lightCount, lightAtCorners, kLitFragmentBody);
}

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 7) in vec4 aShadow;  // ground height, opacity
uniform mat4 uViewProjection;
uniform vec3 uShadowDirection;  // unit, pointing down
// A uniform, not a constant: the compiler would drop constant inputs from the fragment stage, and
// its inputs would no longer be those of the lit surfaces.
uniform vec3 uShadowColor;
out vec2 vWorldXY;
out vec4 vWorldZNormal;  // the world z, then a normal unused but not uniform either (the
                         // compiler would move a uniform over)
flat out vec4 vShade;  // the colour at the caster's opacity
flat out vec4 vSpare;  // read to no effect, and found nowhere else (see the lit surfaces)
void main() {
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    float ground = aShadow.x;
    // Slide each corner along the light down to the ground; corners below it are pressed flat.
    vec3 onGround = world + uShadowDirection / -uShadowDirection.y * max(world.y - ground, 0.0);
    onGround.y = ground + 0.02;
    vWorldXY = onGround.xy;
    vWorldZNormal = vec4(onGround.z, aPosition);
    vShade = vec4(uShadowColor, aShadow.y);
    vSpare = vec4(world, ground);
    gl_Position = uViewProjection * vec4(onGround, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec2 vWorldXY;
in vec4 vWorldZNormal;
flat in vec4 vShade;
flat in vec4 vSpare;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec4 oColor;
float Unread() { return step(-1.0, dot(vWorldZNormal.yzw, vWorldZNormal.yzw) + dot(vSpare, vSpare)); }
void main() {
    vec3 world = vec3(vWorldXY, vWorldZNormal.x);
    float fog = uFog.z * clamp((distance(world, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(vShade.rgb, vShade.a * (1.0 - fog)) * Unread();
}
)";

const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uDepthLift;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
    gl_Position.z += 2.0 * uDepthLift * gl_Position.w;
}
)";

const char* const kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

const char* const kFlatShadowFragment = R"(#version 330 core
flat in vec4 vShade;
out vec4 oColor;
void main() { oColor = vShade; }
)";

}  // namespace engine::ShaderSources
