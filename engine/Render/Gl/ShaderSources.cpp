/*
 * Puts together the GLSL text of the lit, shadow and unlit programs from shared pieces. The vertex
 * shaders start with a version line and take in kSurfaceVertex for the normals and the lift
 * towards the eye; both lit stages also take in kLighting, shaped by #defines written before it. A
 * vertex and a fragment source link only if their varyings agree in name, type and flatness, so a
 * change to an output here needs the same change in the fragment shader that reads it. The
 * functions return strings by value, which must outlive any c_str() taken from them.
 */
#include "engine/Render/Gl/ShaderSources.h"

#include <string>

namespace engine::ShaderSources {

namespace {

// What the surface vertex shaders share.
//
// The cofactor matrix is the normal matrix up to scale, and costs no inverse per vertex.
//
// OnSurfaceLift pulls a face that lies on another towards the eye, as glPolygonOffset(factor,
// units) does: by `factor` times the face's steepest slope of window depth per pixel, plus a
// constant. Done here instead, so that no triangle is drawn with an offset: the software driver
// builds its triangle set-up code anew for each offset it meets, at several milliseconds on the
// first frame. A flat face's depth is a plane in the window too, so its slope is the same at
// every corner; the normal need not be of unit length.
const char* const kSurfaceVertex = R"(
vec3 WorldNormal(mat4 model, vec3 normal) {
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return cofactor * normal * (dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0);
}
uniform mat4 uInverseViewProjection;
uniform vec2 uViewportSize;  // px
uniform vec2 uOnSurfaceOffset;  // the factor, then what is added to the window depth; zero: none
float OnSurfaceLift(vec3 world, vec3 normal) {
    vec4 plane = vec4(normal, -dot(normal, world)) * uInverseViewProjection;  // in clip space
    vec2 slope = abs(plane.xy) / (uViewportSize * max(abs(plane.z), 1e-30));
    return uOnSurfaceOffset.x * max(slope.x, slope.y) + uOnSurfaceOffset.y;
}
)";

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

// The mat4 aModel fills locations 2 to 5, which is why aColor sits at 6. WorldNormal does not
// return unit length, so the normal is normalized before lighting, here or per pixel. The lift is
// in window depth, 0 to 1 by default, while z / w runs from -1 to 1: hence the factor 2, and the
// factor w to survive the divide. An offset of (0, -0.001) thus moves z / w by -0.002 and the
// window depth by -0.001, nearer the eye.
const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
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
    vec3 normal = WorldNormal(aModel, aNormal);
    vWorldXY = world.xy;
    vWorldZNormal = vec4(world.z, normal);
    vSpare = vec4(aPosition, 1.0 + aPosition.x);
#ifdef LIGHT_AT_CORNERS
    vShade = vec4(aColor.rgb * LightOn(normalize(normal)), aColor.a);
#else
    vColor = aColor;
#endif
    gl_Position = uViewProjection * world;
    gl_Position.z += 2.0 * OnSurfaceLift(world.xyz, normal) * gl_Position.w;
}
)";

// Unread gives 1.0 because a sum of squares is never below -1. Fog grows linearly with distance:
// with start 10 and end 50, a point 20 away gets (20 - 10) / 40 = 0.25 of the fog colour. The
// floor of 0.001 keeps the division defined when start and end are equal, and alpha is left out of
// the fog.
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

// The #version line must come first, and the #defines before kLighting and the body, which test
// them. A count of 0 leaves only the ambient light; one above 4 would index past the uniform
// arrays.
std::string LitSource(int lightCount, bool lightAtCorners, const char* body) {
    std::string source = "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lightCount) + "\n";
    if (lightAtCorners) source += "#define LIGHT_AT_CORNERS\n";
    return source + kLighting + body;
}

// Dividing the direction by its downward part gives the sideways shift per metre of height. With
// direction (0.6, -0.8, 0) and a corner 2 above the ground, the slide is (1.5, -2, 0). A level
// direction would divide by zero. The height is then set to 0.02 above the ground, and the lift
// uses an upward normal since the flattened caster lies level.
const char* const kShadowVertexBody = R"(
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
    gl_Position.z += 2.0 * OnSurfaceLift(onGround, vec3(0.0, 1.0, 0.0)) * gl_Position.w;
}
)";

// The lift needs the face's plane, hence the normal.
const char* const kFlatVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    gl_Position.z += 2.0 * OnSurfaceLift(world.xyz, WorldNormal(aModel, aNormal)) * gl_Position.w;
}
)";

std::string SurfaceVertex(const char* body) { return std::string("#version 330 core\n") + kSurfaceVertex + body; }

}  // namespace

// Call LitFragment with the same arguments: lightAtCorners decides whether the stages share vShade
// or vColor, and a mismatch does not link.
std::string LitVertex(int lightCount, bool lightAtCorners) {
    return LitSource(lightCount, lightAtCorners, (std::string(kSurfaceVertex) + kLitVertexBody).c_str());
}

std::string LitFragment(int lightCount, bool lightAtCorners) {
    return LitSource(lightCount, lightAtCorners, kLitFragmentBody);
}

std::string ShadowVertex() { return SurfaceVertex(kShadowVertexBody); }

std::string FlatVertex() { return SurfaceVertex(kFlatVertexBody); }

// Takes the outputs of ShadowVertex. Fog thins the shadow's alpha instead of tinting its colour,
// so an opacity of 0.4 at fog 0.25 becomes 0.3, and nothing is left at the fog's end. The header's
// extern declaration is what makes this const pointer visible to other files.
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

const char* const kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Also fits ShadowVertex, whose other outputs may go unread; the shadow keeps its full opacity at
// any distance.
const char* const kFlatShadowFragment = R"(#version 330 core
flat in vec4 vShade;
out vec4 oColor;
void main() { oColor = vShade; }
)";

}  // namespace engine::ShaderSources
