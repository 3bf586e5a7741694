#include "engine/UI/ImGui/UiGlRenderer.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include "engine/Render/Gl/GlShader.h"

namespace engine {

namespace {

// Attribute slots: ImDrawVert's three, then UiOutlineVertex's two, then the depth.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;
constexpr GLuint kGlyph = 3;
constexpr GLuint kSteps = 4;
constexpr GLuint kDepth = 5;

// The depth of a vertex drawn without the depth test: the middle of the range, z = 0.
constexpr float kUntestedDepth = 0.5f;

// ImGui's GL 3 shading, with the depth of each vertex given. Every program takes the outline's
// glyph and steps too: the software driver compiles a triangle set-up routine for each set of
// fragment inputs, at a few milliseconds each on the first frame, and with the same inputs the
// three programs share one, with the 3D pass's (whose inputs take this shape, see ShaderSources).
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aGlyph;
layout(location = 4) in vec4 aSteps;
layout(location = 5) in float aDepth;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vGlyph;
flat out vec4 vSteps;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
    vSteps = aSteps;
    gl_Position = uProjection * vec4(aPosition.xy, 0, 1);
    gl_Position.z = aDepth * 2.0 - 1.0;
}
)";

// What every fragment program starts with. The inputs a program does not need are still read, to
// no effect (the compiler would drop inputs left unread): the glyph's corners lie in the texture
// (0..1) and the steps are a few texels, so their sum is always above -100; the coordinates' sum
// is always above -1.
const char* const kFragmentInputs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vGlyph;
flat in vec4 vSteps;
out vec4 oColor;
float Unread() { return step(-100.0, dot(vGlyph + vSteps, vec4(1.0))); }
)";

const char* const kTexturedFragment = R"(
uniform sampler2D uTexture;
void main() { oColor = vColor * texture(uTexture, vUv.st) * Unread(); }
)";

// What the textured shading gives where the texture is white, without sampling it.
const char* const kSolidFragment = R"(
void main() { oColor = vColor * step(-1.0, vUv.s + vUv.t) * Unread(); }
)";

// Eight copies of a glyph in one colour, each where the glyph moved by a step would sample it.
const char* const kOutlineFragment = R"(
uniform sampler2D uTexture;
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

std::string Fragment(const char* body) { return std::string(kFragmentInputs) + body; }

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

UiGlRenderer::UiGlRenderer()
    : _solid(std::make_unique<GlShader>(kVertex, Fragment(kSolidFragment).c_str())),
      _textured(std::make_unique<GlShader>(kVertex, Fragment(kTexturedFragment).c_str())),
      _outline(std::make_unique<GlShader>(kVertex, Fragment(kOutlineFragment).c_str())) {
    for (const GlShader* shader : {_textured.get(), _outline.get()}) {
        shader->Use();
        glUniform1i(shader->Uniform("uTexture"), 0);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_outlineBuffer);
    glGenBuffers(1, &_depthBuffer);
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
    glBindBuffer(GL_ARRAY_BUFFER, _depthBuffer);
    glVertexAttribPointer(kDepth, 1, GL_FLOAT, GL_FALSE, sizeof(float), Offset(0));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiGlRenderer::~UiGlRenderer() {
    const GLuint buffers[] = {_indexBuffer, _depthBuffer, _outlineBuffer, _vertexBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &_vertexArray);
}

// As the backend sets it up: blending, no culling, depth or stencil, scissors, an orthographic
// view of the display. The depth test, when a command takes it, compares without writing.
void UiGlRenderer::SetUpState(const ImDrawData& data, int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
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
    for (const GlShader* shader : {_outline.get(), _textured.get(), _solid.get()}) {
        shader->Use();
        glUniformMatrix4fv(shader->Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    _applied = {};
}

void UiGlRenderer::UploadVertices(const ImDrawList& list, std::vector<UiOutlineVertex>* outlines) {
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    if (outlines) {
        outlines->resize(static_cast<std::size_t>(list.VtxBuffer.Size));
        glBindBuffer(GL_ARRAY_BUFFER, _outlineBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(outlines->size() * sizeof(UiOutlineVertex)),
                     outlines->data(), GL_STREAM_DRAW);
    }
    for (const GLuint slot : {kGlyph, kSteps}) {
        if (outlines) {
            glEnableVertexAttribArray(slot);
        } else {
            glDisableVertexAttribArray(slot);
            glVertexAttrib4f(slot, 0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
}

void UiGlRenderer::Draw(const ImDrawData& data, const ImDrawList* outlined, std::vector<UiOutlineVertex>& outlines,
                        bool batched) {
    _width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    _height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (_width <= 0 || _height <= 0) return;
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    _fontTexture = static_cast<unsigned>(reinterpret_cast<std::intptr_t>(atlas.TexID));
    _whiteU = atlas.TexUvWhitePixel.x;
    _whiteV = atlas.TexUvWhitePixel.y;
    SetUpState(data, _width, _height);

    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        UploadVertices(list, &list == outlined && !outlines.empty() ? &outlines : nullptr);
        _source.clear();
        _depths.assign(static_cast<std::size_t>(list.VtxBuffer.Size), kUntestedDepth);
        _depthsUsed = false;
        _batcher.Clear();
        Cursor cursor;
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const ImDrawCallback callback = command.UserCallback;
            if (callback == UiDrawList::BeginOutlines || callback == UiDrawList::EndOutlines) {
                cursor.shading = callback == UiDrawList::BeginOutlines ? UiDrawState::Shading::Outline
                                                                       : UiDrawState::Shading::Textured;
            } else if (callback == DepthTestAt) {
                cursor.depthTested = true;
                cursor.depth = std::clamp(*static_cast<const float*>(command.UserCallbackData), 0.0f, 1.0f);
            } else if (callback == DepthTestOff) {
                cursor.depthTested = false;
            } else if (callback) {
                // Anything else is drawn in its place, between what comes before and after it.
                DrawBatches();
                if (callback == ImDrawCallback_ResetRenderState) {
                    SetUpState(data, _width, _height);
                } else {
                    callback(&list, &command);
                    glBindVertexArray(_vertexArray);
                    _applied = {};
                }
            } else {
                AddCommand(data, list, command, cursor, batched);
            }
        }
        DrawBatches();
    }

    // Leave the plain state the overlay started from.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Splits a command into runs of fills and of textured triangles, each with the pixels it may touch.
void UiGlRenderer::AddCommand(const ImDrawData& data, const ImDrawList& list, const ImDrawCmd& command,
                              const Cursor& cursor, bool batched) {
    const ImVec2 offset = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const ImVec2 clipMin((command.ClipRect.x - offset.x) * scale.x, (command.ClipRect.y - offset.y) * scale.y);
    const ImVec2 clipMax((command.ClipRect.z - offset.x) * scale.x, (command.ClipRect.w - offset.y) * scale.y);
    if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y || command.ElemCount < 3) return;

    UiDrawState state;
    state.depthTested = cursor.depthTested;
    state.texture = static_cast<unsigned>(reinterpret_cast<std::intptr_t>(command.GetTexID()));
    // GL counts rows from the bottom.
    const std::array<int, 4> scissor{static_cast<int>(clipMin.x),
                                     static_cast<int>(static_cast<float>(_height) - clipMax.y),
                                     static_cast<int>(clipMax.x - clipMin.x), static_cast<int>(clipMax.y - clipMin.y)};
    const UiPixelBox scissorBox{static_cast<float>(scissor[0]), static_cast<float>(scissor[1]),
                                static_cast<float>(scissor[0] + scissor[2]),
                                static_cast<float>(scissor[1] + scissor[3])};
    const bool mayBeSolid =
        batched && cursor.shading == UiDrawState::Shading::Textured && state.texture == _fontTexture;

    const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
    const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
    const std::uint32_t triangles = command.ElemCount / 3;
    UiDrawState::Shading runShading = cursor.shading;
    auto runFirst = static_cast<std::uint32_t>(_source.size());
    UiPixelBox runBox;
    // A run touches only pixels whose centres lie within its vertices; the margin keeps runs that
    // merely share an edge apart. Inside its scissor the scissor cuts nothing, and a full one lets
    // it join runs of other clips.
    const auto closeRun = [&] {
        const auto count = static_cast<std::uint32_t>(_source.size()) - runFirst;
        if (count == 0) return;
        const bool inside = runBox.x0 >= scissorBox.x0 && runBox.y0 >= scissorBox.y0 && runBox.x1 <= scissorBox.x1 &&
                            runBox.y1 <= scissorBox.y1;
        state.shading = runShading;
        state.scissor = inside ? std::array<int, 4>{0, 0, _width, _height} : scissor;
        UiPixelBox box{runBox.x0 - 1.0f, runBox.y0 - 1.0f, runBox.x1 + 1.0f, runBox.y1 + 1.0f};
        box = {std::max(box.x0, scissorBox.x0), std::max(box.y0, scissorBox.y0), std::min(box.x1, scissorBox.x1),
               std::min(box.y1, scissorBox.y1)};
        _batcher.Add(state, box, runFirst, count, batched);
        runFirst = static_cast<std::uint32_t>(_source.size());
    };

    for (std::uint32_t t = 0; t < triangles; ++t) {
        UiPixelBox box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        bool white = mayBeSolid;
        for (int k = 0; k < 3; ++k) {
            const ImDrawIdx index = indices[t * 3 + k];
            const ImDrawVert& v = vertices[index];
            const float x = (v.pos.x - offset.x) * scale.x;
            const float y = static_cast<float>(_height) - (v.pos.y - offset.y) * scale.y;
            box.Include({x, y, x, y});
            white = white && v.uv.x == _whiteU && v.uv.y == _whiteV;
            const std::uint32_t vertex = command.VtxOffset + index;
            if (cursor.depthTested) {
                _depths[vertex] = cursor.depth;
                _depthsUsed = true;
            }
        }
        const UiDrawState::Shading shading = white ? UiDrawState::Shading::Solid : cursor.shading;
        if (shading != runShading) {
            closeRun();
            runShading = shading;
            runBox = box;
        } else if (runFirst == _source.size()) {
            runBox = box;
        } else {
            runBox.Include(box);
        }
        for (int k = 0; k < 3; ++k) _source.push_back(command.VtxOffset + indices[t * 3 + k]);
    }
    closeRun();
}

void UiGlRenderer::DrawBatches() {
    if (_batcher.Empty()) return;
    _batcher.Gather(_source, _indices, _batches);
    _batcher.Clear();
    _source.clear();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STREAM_DRAW);
    if (_depthsUsed) {
        glBindBuffer(GL_ARRAY_BUFFER, _depthBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_depths.size() * sizeof(float)), _depths.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(kDepth);
    } else {
        glDisableVertexAttribArray(kDepth);
        glVertexAttrib1f(kDepth, kUntestedDepth);
    }
    for (const UiBatch& batch : _batches) {
        Apply(batch.state);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       Offset(batch.firstIndex * sizeof(std::uint32_t)));
    }
}

void UiGlRenderer::Apply(const UiDrawState& state) {
    using Shading = UiDrawState::Shading;
    const GlShader* program = state.shading == Shading::Solid      ? _solid.get()
                              : state.shading == Shading::Outline ? _outline.get()
                                                                  : _textured.get();
    if (program != _applied.program) program->Use();
    _applied.program = program;
    if (state.shading != Shading::Solid && (!_applied.textureSet || state.texture != _applied.texture)) {
        glBindTexture(GL_TEXTURE_2D, state.texture);
        _applied.texture = state.texture;
        _applied.textureSet = true;
    }
    if (state.scissor != _applied.scissor)
        glScissor(state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
    _applied.scissor = state.scissor;
    if (static_cast<int>(state.depthTested) != _applied.depthTest) {
        if (state.depthTested) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    _applied.depthTest = state.depthTested;
}

}  // namespace engine
