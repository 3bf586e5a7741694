#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/UI/ImGui/UiBatcher.h"
#include "engine/UI/ImGui/UiDrawList.h"

struct ImDrawCmd;
struct ImDrawData;
struct ImDrawList;

namespace engine {

class GlShader;

// Draws ImGui draw data with GL 3.3 as ImGui's own GL backend does (the same state, scissors,
// blending and shading, so the same pixels), and draws the one-pass text outlines UiDrawList puts
// between its outline markers. The commands are drawn in as few draw calls as their painting
// order allows (see UiBatcher), fills without sampling the font's white pixel. Needs a current GL
// context for its whole life; the font texture is UiRenderer's (the commands' texture ids).
class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Draws every list of `data`; `outlines` holds the outline data of `outlined`'s vertices
    // (shorter when its last vertices are plain) and is padded here. ImGui's context of the data
    // must be current (its font atlas tells fills from textures). Without `batched`, each
    // command is drawn by itself and textured, as ImGui's backend draws it.
    void Draw(const ImDrawData& data, const ImDrawList* outlined, std::vector<UiOutlineVertex>& outlines,
              bool batched = true);

    // Markers in a draw list, as callbacks: the commands after DepthTestAt (its data points at a
    // depth-buffer value, clamped to 0..1) are hidden where the 3D scene's depth is nearer, until
    // DepthTestOff. A world-space canvas is a flat picture at one distance. Calling them does nothing.
    static void DepthTestAt(const ImDrawList*, const ImDrawCmd*) {}
    static void DepthTestOff(const ImDrawList*, const ImDrawCmd*) {}

private:
    // What a list's commands are drawn with at a point of the list.
    struct Cursor {
        UiDrawState::Shading shading = UiDrawState::Shading::Textured;
        bool depthTested = false;
        float depth = 0.5f;
    };
    void SetUpState(const ImDrawData& data, int width, int height);
    void UploadVertices(const ImDrawList& list, std::vector<UiOutlineVertex>* outlines);
    void AddCommand(const ImDrawData& data, const ImDrawList& list, const ImDrawCmd& command, const Cursor& cursor,
                    bool batched);
    void DrawBatches();
    void Apply(const UiDrawState& state);

    std::unique_ptr<GlShader> _solid;
    std::unique_ptr<GlShader> _textured;
    std::unique_ptr<GlShader> _outline;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _outlineBuffer = 0;
    unsigned _depthBuffer = 0;
    unsigned _indexBuffer = 0;

    // This frame's target and the atlas's white pixel.
    int _width = 0;
    int _height = 0;
    unsigned _fontTexture = 0;
    float _whiteU = 0.0f;
    float _whiteV = 0.0f;

    // The list being drawn: its indices (vertex offsets added), the depth of each vertex, and
    // its runs of triangles waiting to be drawn.
    std::vector<std::uint32_t> _source;
    std::vector<float> _depths;
    bool _depthsUsed = false;
    UiBatcher _batcher;
    std::vector<std::uint32_t> _indices;
    std::vector<UiBatch> _batches;

    // What GL is set to, so that a draw changes only what differs; unknown after a callback.
    struct Applied {
        const GlShader* program = nullptr;
        unsigned texture = 0;
        bool textureSet = false;
        std::array<int, 4> scissor{-1, -1, -1, -1};
        int depthTest = -1;
    };
    Applied _applied;
};

}  // namespace engine
