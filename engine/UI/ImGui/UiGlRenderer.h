#pragma once

#include <memory>
#include <vector>

#include "engine/UI/ImGui/UiDrawList.h"

struct ImDrawData;
struct ImDrawList;

namespace engine {

class GlShader;

// Draws ImGui draw data with GL 3.3 as ImGui's own GL backend does (the same state, scissors,
// blending and shading, so the same pixels), with fewer state changes, and draws the one-pass
// text outlines UiDrawList puts between its outline markers. Needs a current GL context for its
// whole life; the font texture is UiRenderer's (the commands' texture ids).
class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Draws every list of `data`; `outlines` holds the outline data of `outlined`'s vertices
    // (shorter when its last vertices are plain) and is padded here.
    void Draw(const ImDrawData& data, const ImDrawList* outlined, std::vector<UiOutlineVertex>& outlines);

private:
    void SetUpState(const ImDrawData& data, int width, int height);

    std::unique_ptr<GlShader> _plain;
    std::unique_ptr<GlShader> _outline;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _outlineBuffer = 0;
    unsigned _indexBuffer = 0;
};

}  // namespace engine
