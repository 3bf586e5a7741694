#include "engine/Render/Gl/GlSceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Render/DrawList.h"
#include "engine/Render/Gl/GlMeshLibrary.h"
#include "engine/Render/Gl/GlShader.h"

namespace engine {

GlSceneRenderer::GlSceneRenderer()
    : _meshes(std::make_unique<GlMeshLibrary>()),
      _lit(std::make_unique<GlShader>(ShaderSources::kLitVertex, ShaderSources::kLitFragment)),
      _shadow(std::make_unique<GlShader>(ShaderSources::kShadowVertex, ShaderSources::kShadowFragment)) {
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
    stats.shadowCasters = list.ShadowCasterCount();
    Clear(view.background, view.width, view.height);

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
    _lit->Use();
    SetLitUniforms(view, settings);
    DrawBatches(list.Opaque(), true, stats);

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
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        _shadow->Use();
        SetShadowUniforms(view, settings);
        DrawBatches(list.Shadows(), false, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);
    }

    // See-through surfaces last, over everything solid.
    if (!list.Transparent().empty()) {
        _lit->Use();
        DrawBatches(list.Transparent(), true, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return stats;
}

void GlSceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches, bool liftRings, RenderStats& stats) {
    for (const DrawBatch& batch : batches) {
        // Rings lie on the ground; pulling them towards the eye keeps them from flickering into it.
        const bool lift = liftRings && batch.mesh == PrimitiveMesh::Ring;
        if (lift) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        stats.triangles += _meshes->Draw(batch.mesh, batch.first, batch.count);
        ++stats.drawCalls;
        if (lift) glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void GlSceneRenderer::SetLitUniforms(const FrameView& view, const RenderSettings& settings) {
    glUniformMatrix4fv(_lit->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(_lit->Uniform("uAmbient"), 1, glm::value_ptr(settings.ambientColor));
    glUniform1i(_lit->Uniform("uLightCount"), view.lightCount);
    glUniform3fv(_lit->Uniform("uLightDirection"), ShaderSources::kMaxLights, glm::value_ptr(view.lightDirections[0]));
    glUniform3fv(_lit->Uniform("uLightColor"), ShaderSources::kMaxLights, glm::value_ptr(view.lightColors[0]));
    glUniform3fv(_lit->Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3f(_lit->Uniform("uFog"), settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    glUniform3fv(_lit->Uniform("uFogColor"), 1, glm::value_ptr(settings.fogColor));
}

void GlSceneRenderer::SetShadowUniforms(const FrameView& view, const RenderSettings& settings) {
    glUniformMatrix4fv(_shadow->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(_shadow->Uniform("uShadowDirection"), 1, glm::value_ptr(view.shadowDirection));
    glUniform3fv(_shadow->Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3f(_shadow->Uniform("uFog"), settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
}

void GlSceneRenderer::PrepareOverlay(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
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
