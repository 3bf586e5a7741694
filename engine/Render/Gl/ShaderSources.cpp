#include "engine/Render/Gl/ShaderSources.h"

namespace engine::ShaderSources {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactor matrix is the normal matrix up to scale, and costs no inverse per vertex.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vWorld = world.xyz;
    vNormal = cofactor * aNormal * handedness;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on (0 or 1)
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    float distanceToEye = distance(vWorld, uCameraPosition);
    float fog = uFog.z * clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(vColor.rgb * light, uFogColor, fog), vColor.a);
}
)";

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

}  // namespace engine::ShaderSources
