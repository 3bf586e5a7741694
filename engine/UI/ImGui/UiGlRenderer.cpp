#include "engine/UI/ImGui/UiGlRenderer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include "engine/Render/Gl/GlShader.h"

namespace engine {

namespace {

// Attribute slots: ImDrawVert's three, then UiOutlineVertex's two.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;
constexpr GLuint kGlyph = 3;
constexpr GLuint kSteps = 4;

// ImGui's GL 3 shading, unchanged.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aGlyph;
layout(location = 4) in vec4 aSteps;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
#ifdef OUTLINE
flat out vec4 vGlyph;
flat out vec4 vSteps;
#endif
void main() {
    vUv = aUv;
    vColor = aColor;
#ifdef OUTLINE
    vGlyph = aGlyph;
    vSteps = aSteps;
#endif
    gl_Position = uProjection * vec4(aPosition.xy, 0, 1);
}
)";

const char* const kPlainFragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv.st); }
)";

// Eight copies of a glyph in one colour, each where the glyph moved by a step would sample it.
const char* const kOutlineFragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vGlyph;
flat in vec4 vSteps;
out vec4 oColor;
float Clear(vec2 step) {
    vec2 uv = vUv - step;
    bool inside = all(greaterThanEqual(uv, vGlyph.xy)) && all(lessThanEqual(uv, vGlyph.zw));
    return inside ? 1.0 - vColor.a * texture(uTexture, uv).a : 1.0;
}
void main() {
    float clear = Clear(vec2(vSteps.x, 0.0)) * Clear(vec2(vSteps.y, 0.0)) * Clear(vec2(0.0, vSteps.z)) *
                  Clear(vec2(0.0, vSteps.w)) * Clear(vSteps.xz) * Clear(vSteps.yw) * Clear(vSteps.xw) *
                  Clear(vSteps.yz);
    oColor = vec4(vColor.rgb, 1.0 - clear);
}
)";

std::string OutlineVertex() {
    std::string source = kVertex;
    source.insert(source.find('\n') + 1, "#define OUTLINE\n");
    return source;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

UiGlRenderer::UiGlRenderer()
    : _plain(std::make_unique<GlShader>(kVertex, kPlainFragment)),
      _outline(std::make_unique<GlShader>(OutlineVertex().c_str(), kOutlineFragment)) {
    for (const GlShader* shader : {_plain.get(), _outline.get()}) {
        shader->Use();
        glUniform1i(shader->Uniform("uTexture"), 0);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_outlineBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, col)));
    glBindBuffer(GL_ARRAY_BUFFER, _outlineBuffer);
    glVertexAttribPointer(kGlyph, 4, GL_FLOAT, GL_FALSE, sizeof(UiOutlineVertex),
                          Offset(offsetof(UiOutlineVertex, glyph)));
    glVertexAttribPointer(kSteps, 4, GL_FLOAT, GL_FALSE, sizeof(UiOutlineVertex),
                          Offset(offsetof(UiOutlineVertex, steps)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiGlRenderer::~UiGlRenderer() {
    const GLuint buffers[] = {_indexBuffer, _outlineBuffer, _vertexBuffer};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &_vertexArray);
}

// As the backend sets it up: blending, no culling, depth or stencil, scissors, an orthographic
// view of the display.
void UiGlRenderer::SetUpState(const ImDrawData& data, int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    const float projection[4][4] = {
        {2.0f / (r - l), 0.0f, 0.0f, 0.0f},
        {0.0f, 2.0f / (t - b), 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {(r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f},
    };
    for (const GlShader* shader : {_outline.get(), _plain.get()}) {
        shader->Use();
        glUniformMatrix4fv(shader->Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
}

void UiGlRenderer::Draw(const ImDrawData& data, const ImDrawList* outlined, std::vector<UiOutlineVertex>& outlines) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0) return;
    SetUpState(data, width, height);
    const ImVec2 clipOffset = data.DisplayPos;
    const ImVec2 clipScale = data.FramebufferScale;
    // What is set already, so that a command changes only what differs.
    std::array<GLint, 4> scissor{-1, -1, -1, -1};
    GLuint texture = 0;
    bool textureSet = false;
    const GlShader* program = _plain.get();

    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        const bool hasOutlines = &list == outlined && !outlines.empty();
        if (hasOutlines) {
            outlines.resize(static_cast<std::size_t>(list.VtxBuffer.Size));
            glBindBuffer(GL_ARRAY_BUFFER, _outlineBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(outlines.size() * sizeof(UiOutlineVertex)),
                         outlines.data(), GL_STREAM_DRAW);
        }
        for (const GLuint slot : {kGlyph, kSteps}) {
            if (hasOutlines) {
                glEnableVertexAttribArray(slot);
            } else {
                glDisableVertexAttribArray(slot);
                glVertexAttrib4f(slot, 0.0f, 0.0f, 0.0f, 0.0f);
            }
        }

        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback == UiDrawList::BeginOutlines || command.UserCallback == UiDrawList::EndOutlines) {
                program = command.UserCallback == UiDrawList::BeginOutlines ? _outline.get() : _plain.get();
                program->Use();
                continue;
            }
            if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                SetUpState(data, width, height);
                program->Use();
                scissor = {-1, -1, -1, -1};
                textureSet = false;
                continue;
            }
            if (command.UserCallback) {
                command.UserCallback(&list, &command);
                continue;
            }
            const ImVec2 clipMin((command.ClipRect.x - clipOffset.x) * clipScale.x,
                                 (command.ClipRect.y - clipOffset.y) * clipScale.y);
            const ImVec2 clipMax((command.ClipRect.z - clipOffset.x) * clipScale.x,
                                 (command.ClipRect.w - clipOffset.y) * clipScale.y);
            if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y || command.ElemCount == 0) continue;
            // GL counts rows from the bottom.
            const std::array<GLint, 4> wanted{static_cast<GLint>(clipMin.x), static_cast<GLint>(height - clipMax.y),
                                              static_cast<GLint>(clipMax.x - clipMin.x),
                                              static_cast<GLint>(clipMax.y - clipMin.y)};
            if (wanted != scissor) glScissor(wanted[0], wanted[1], wanted[2], wanted[3]);
            scissor = wanted;
            const auto id = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID()));
            if (!textureSet || id != texture) glBindTexture(GL_TEXTURE_2D, id);
            texture = id;
            textureSet = true;
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     Offset(command.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(command.VtxOffset));
        }
    }

    // Leave the plain state the overlay started from.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace engine
