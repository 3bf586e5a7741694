#include "engine/Render/Gl/GlSceneRenderer.h"

#include <algorithm>

#include <GL/gl.h>
#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Render/DrawList.h"
#include "engine/Render/Gl/GlMeshLibrary.h"
#include "engine/Render/Gl/GlShader.h"
#include "engine/Render/Primitives.h"

namespace engine {

namespace {

// Contact shadows and rings lie on other surfaces and are pulled towards the eye, as by
// glPolygonOffset(-1, -2) on this driver (whose unit is two steps of the 24-bit depth buffer):
// the factor times the face's depth slope, then a window depth added (see ShaderSources).
constexpr glm::vec2 kShadowOffset{-1.0f, -4.0f / 16777215.0f};
// Rings need twice the shadows' units not to flicker into the flat tops they lie on.
constexpr glm::vec2 kRingOffset{-1.0f, -8.0f / 16777215.0f};
constexpr glm::vec2 kNoOffset{0.0f, 0.0f};

}  // namespace

GlSceneRenderer::GlSceneRenderer()
    : _meshes(std::make_unique<GlMeshLibrary>()),
      _shadow(std::make_unique<GlShader>(ShaderSources::ShadowVertex().c_str(), ShaderSources::kShadowFragment)) {
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    _doubleBuffered = doubleBuffered == GL_TRUE;
}

GlSceneRenderer::~GlSceneRenderer() = default;

void GlSceneRenderer::Clear(glm::vec4 color, int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(color.x, color.y, color.z, color.w);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

RenderStats GlSceneRenderer::Draw(const DrawList& list, const FrameView& view, const RenderSettings& settings) {
    RenderStats stats;
    stats.renderers = list.RendererCount();
    stats.culled = list.CulledCount();
    stats.shadowCasters = list.ShadowCasterCount();
    Clear(view.background, view.width, view.height);
    const SurfacePrograms surfaces = ProgramsFor(view, settings);
    const GlShader& shadow = settings.unlit ? *_flatShadow : *_shadow;

    const std::vector<InstanceData>& instances = list.Instances();
    _meshes->Bind();
    _meshes->UploadInstances(instances.data(), instances.size() * sizeof(InstanceData));

    // Opaque surfaces. Our meshes wind front faces clockwise once the z mirror of the
    // projection has been applied (see Camera::ProjectionMatrix).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    DrawBatches(list.Opaque(), &surfaces, stats);

    // Contact shadows: blended over the ground; the stencil lets each pixel darken only once.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!list.Shadows().empty()) {
        // Faces towards the light keep their winding when flattened and alone cover the whole
        // shadow; the faces away from it turn over and are culled, halving the fill.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        shadow.Use();
        SetShadowUniforms(shadow, view, settings);
        DrawBatches(list.Shadows(), nullptr, stats);
        if (!list.Outlines().indices.empty()) {
            stats.triangles += _meshes->DrawOutlines(list.Outlines());
            ++stats.drawCalls;
        }
        glDisable(GL_STENCIL_TEST);
    }

    // See-through surfaces last, over everything solid.
    if (!list.Transparent().empty()) DrawBatches(list.Transparent(), &surfaces, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return stats;
}

// Builds this frame's lit programs if need be, and sets their uniforms.
GlSceneRenderer::SurfacePrograms GlSceneRenderer::ProgramsFor(const FrameView& view, const RenderSettings& settings) {
    if (settings.unlit) {
        if (!_flat) {
            _flat = std::make_unique<GlShader>(ShaderSources::FlatVertex().c_str(), ShaderSources::kFlatFragment);
            _flatShadow =
                std::make_unique<GlShader>(ShaderSources::ShadowVertex().c_str(), ShaderSources::kFlatShadowFragment);
        }
        _flat->Use();
        SetLitUniforms(*_flat, view, settings);
        return {_flat.get(), _flat.get()};
    }
    const int lights = std::clamp(view.lightCount, 0, ShaderSources::kMaxLights);
    SurfacePrograms programs{};
    for (const bool atCorners : {false, true}) {
        std::unique_ptr<GlShader>& program = _lit[static_cast<std::size_t>(2 * lights + (atCorners ? 1 : 0))];
        if (!program) {
            program = std::make_unique<GlShader>(ShaderSources::LitVertex(lights, atCorners).c_str(),
                                                 ShaderSources::LitFragment(lights, atCorners).c_str());
        }
        program->Use();
        SetLitUniforms(*program, view, settings);
        (atCorners ? programs.faceted : programs.smooth) = program.get();
    }
    return programs;
}

// With `programs` each batch is drawn lit with the one that suits its mesh; without, with the
// program in use.
void GlSceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches, const SurfacePrograms* programs,
                                  RenderStats& stats) {
    const GlShader* current = nullptr;
    for (const DrawBatch& batch : batches) {
        if (programs) {
            const GlShader* wanted = Primitives::HasFlatFaces(batch.mesh) ? programs->faceted : programs->smooth;
            if (wanted != current) wanted->Use();
            current = wanted;
        }
        // Rings lie on the ground; pulling them towards the eye keeps them from flickering into it.
        const bool lift = programs && batch.mesh == PrimitiveMesh::Ring;
        if (lift) glUniform2fv(current->Uniform("uOnSurfaceOffset"), 1, glm::value_ptr(kRingOffset));
        // Shadows drawn by their outline are drawn apart, after the batches.
        const std::uint32_t whole = batch.count - batch.outlined;
        if (whole > 0) {
            stats.triangles += _meshes->Draw(batch.mesh, batch.detail, batch.first, whole);
            ++stats.drawCalls;
        }
        if (lift) glUniform2fv(current->Uniform("uOnSurfaceOffset"), 1, glm::value_ptr(kNoOffset));
    }
}

// For the program in use. Uniforms a program lacks (the unlit ones use few) have no location,
// and GL ignores them.
void GlSceneRenderer::SetLitUniforms(const GlShader& shader, const FrameView& view, const RenderSettings& settings) {
    const int lights = std::clamp(view.lightCount, 0, ShaderSources::kMaxLights);
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(shader.Uniform("uAmbient"), 1, glm::value_ptr(settings.ambientColor));
    if (lights > 0) {
        glUniform3fv(shader.Uniform("uLightDirection"), lights, glm::value_ptr(view.lightDirections[0]));
        glUniform3fv(shader.Uniform("uLightColor"), lights, glm::value_ptr(view.lightColors[0]));
    }
    glUniform3fv(shader.Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3f(shader.Uniform("uFog"), settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    glUniform3fv(shader.Uniform("uFogColor"), 1, glm::value_ptr(settings.fogColor));
    SetOnSurfaceUniforms(shader, view, kNoOffset);
}

void GlSceneRenderer::SetShadowUniforms(const GlShader& shader, const FrameView& view,
                                        const RenderSettings& settings) {
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(shader.Uniform("uShadowDirection"), 1, glm::value_ptr(view.shadowDirection));
    glUniform3f(shader.Uniform("uShadowColor"), 0.0f, 0.0f, 0.0f);  // black
    glUniform3fv(shader.Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3f(shader.Uniform("uFog"), settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    SetOnSurfaceUniforms(shader, view, kShadowOffset);
}

void GlSceneRenderer::SetOnSurfaceUniforms(const GlShader& shader, const FrameView& view, glm::vec2 offset) {
    glUniformMatrix4fv(shader.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.inverseViewProjection));
    glUniform2f(shader.Uniform("uViewportSize"), static_cast<float>(view.width), static_cast<float>(view.height));
    glUniform2fv(shader.Uniform("uOnSurfaceOffset"), 1, glm::value_ptr(offset));
}

void GlSceneRenderer::PrepareOverlay(int width, int height) {
    // A deferring driver (the software one) rasterises on its own threads only what has been
    // flushed: handing it the 3D pass now lets it fill those pixels while the overlay is queued.
    glFlush();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    glBindVertexArray(0);
}

std::vector<std::uint8_t> GlSceneRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // After the swap the finished frame is in front; a single buffer has only the one we drew.
    glReadBuffer(_doubleBuffered ? GL_FRONT : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace engine
