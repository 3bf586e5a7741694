#pragma once

#include <memory>
#include <vector>

#include "engine/UI/ImGui/UiDrawList.h"
#include "engine/UI/UiFrameStats.h"

struct ImGuiContext;

namespace engine {

class Scene;
class UiGlRenderer;

// Draws the canvases with Dear ImGui in a context of its own. Building the frame's draw lists
// needs no GL, so headless runs and tests still lay out, draw and count; only Submit needs a
// current GL 3.3 context, and the GL objects are made on the first Submit that finds one.
// The font (see UiFontAtlas) is made once per process, baked or read from the cache folder, and
// shared by every renderer.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out and draws every live canvas of the scene into this frame's draw lists.
    void BuildFrame(const Scene& scene, long long frame);
    // Hands the last built frame to GL; does nothing without a current GL context. Without
    // `batched` every draw command is drawn by itself (see UiGlRenderer::Draw).
    void Submit(bool batched = true);
    // Releases the GL objects while the GL context still exists; the next Submit starts again.
    void ShutdownGraphics();
    // Whether the GL objects are made.
    bool GraphicsReady() const { return _glReady; }

    // What the last built frame drew.
    const UiFrameStats& Stats() const { return _stats; }
    // Starts making the shared font on a worker, for a windowed start to do while its window
    // opens; the first frame that needs the font waits for it.
    static void PrepareFontInBackground();
    // Whether the shared font has a glyph for a character.
    static bool HasGlyph(char32_t character);
    // Height the font was baked at (pixels); other sizes scale it.
    static float BakedFontSize();

private:
    void MakeContext();
    void MakeFontTexture();

    ImGuiContext* _context = nullptr;  // none until the first frame is built or submitted
    UiFrameStats _stats;
    std::vector<float> _depths;  // depth-buffer values of this frame's world-space canvases, in draw order
    std::vector<UiOutlineVertex> _outlines;  // of this frame's text outlines, by vertex of the list
    std::unique_ptr<UiGlRenderer> _gl;       // draws the frame once a GL context was found
    const Scene* _lastScene = nullptr;
    unsigned _fontTexture = 0;  // GL name of the font texture; 0 until the GL objects are made
    bool _glReady = false;
    bool _glFailed = false;
    bool _builtWithoutTexture = false;
};

}  // namespace engine
