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
out vec3 vWorld;
// What is the same at every corner of a face needs no blending across it.
#ifdef LIGHT_AT_CORNERS
flat out vec3 vLight;
#else
out vec3 vNormal;
#endif
flat out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactor matrix is the normal matrix up to scale, and costs no inverse per vertex.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 normal = cofactor * aNormal * handedness;
    vWorld = world.xyz;
#ifdef LIGHT_AT_CORNERS
    vLight = LightOn(normalize(normal));
#else
    vNormal = normal;
#endif
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragmentBody = R"(
in vec3 vWorld;
#ifdef LIGHT_AT_CORNERS
flat in vec3 vLight;
#else
in vec3 vNormal;
#endif
flat in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on (0 or 1)
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
#ifdef LIGHT_AT_CORNERS
    vec3 light = vLight;
#else
    vec3 light = LightOn(normalize(vNormal));
#endif
    float distanceToEye = distance(vWorld, uCameraPosition);
    float fog = uFog.z * clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(vColor.rgb * light, uFogColor, fog), vColor.a);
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
out vec3 vWorld;
out float vOpacity;
void main() {
    vec3 world = (aModel * vec4(aPosition, 1.0)).xyz;
    float ground = aShadow.x;
    // Slide each corner along the light down to the ground; corners below it are pressed flat.
    vec3 onGround = world + uShadowDirection / -uShadowDirection.y * max(world.y - ground, 0.0);
    onGround.y = ground + 0.02;
    vWorld = onGround;
    vOpacity = aShadow.y;
    gl_Position = uViewProjection * vec4(onGround, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec3 vWorld;
in float vOpacity;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec4 oColor;
void main() {
    float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(0.0, 0.0, 0.0, vOpacity * (1.0 - fog));
}
)";

const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* const kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

const char* const kFlatShadowFragment = R"(#version 330 core
in float vOpacity;
out vec4 oColor;
void main() { oColor = vec4(0.0, 0.0, 0.0, vOpacity); }
)";

}  // namespace engine::ShaderSources
