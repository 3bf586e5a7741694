#include "engine/UI/ImGui/UiRenderer.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <SDL.h>
#include <imgui.h>

#include "engine/Core/GameObject.h"
#include "engine/Log/Log.h"
#include "engine/Platform/CachePath.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/Sdl/SdlLibrary.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasWalker.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/ImGui/UiDrawList.h"
#include "engine/UI/ImGui/UiFontAtlas.h"
#include "engine/UI/ImGui/UiGlRenderer.h"

#ifndef KORVELL_FONT_FILE
#define KORVELL_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace {

ImFontAtlas& AtlasObject() {
    static ImFontAtlas atlas;
    return atlas;
}

ImFontAtlas& SharedAtlas() {
    ImFontAtlas& atlas = AtlasObject();
    static const bool built = [&atlas] {
        const std::filesystem::path& cache = CachePath::Directory();
        return UiFontAtlas::Build(atlas, KORVELL_FONT_FILE, cache.empty() ? cache : cache / "fonts") !=
               UiFontAtlas::Source::Failed;
    }();
    (void)built;
    return atlas;
}

ImFont& SharedFont() { return *SharedAtlas().Fonts[0]; }

// Graphics on a live selectable's object take its tint (pressed, not interactable).
glm::vec4 TintFor(const UiElement& element) {
    if (!dynamic_cast<const Graphic*>(&element)) return glm::vec4(1.0f);
    const Selectable* selectable = element.gameObject().GetComponent<Selectable>();
    return selectable && selectable->IsLive() ? selectable->TintColor() : glm::vec4(1.0f);
}

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    ShutdownGraphics();
    if (_context) ImGui::DestroyContext(_context);
}

// Made on first use: baking the font is a good part of a start, and a headless run never draws.
void UiRenderer::MakeContext() {
    if (_context) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext(&SharedAtlas());
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Long frames split into several draw commands; GL 3.3 handles the vertex offsets.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::SetCurrentContext(previous);
}

void UiRenderer::BuildFrame(const Scene& scene, long long frame) {
    MakeContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    io.DisplaySize = ImVec2(width, height);
    io.DeltaTime = 1.0f / 60.0f;  // ImGui animates nothing here; it only needs a positive step
    ImGui::NewFrame();

    _stats = UiFrameStats{};
    _stats.frame = frame;
    ImDrawList& drawList = *ImGui::GetBackgroundDrawList();
    _outlines.clear();
    UiDrawList list(drawList, SharedFont(), height, _stats, &_outlines);
    const auto draw = [&](const Canvas& canvas) {
        ++_stats.canvases;
        CanvasWalker::WalkCanvas(canvas, [&](UiElement& element, const RectFrame& rect, const Canvas&) {
            ++_stats.elements;
            element.Draw(list, rect, TintFor(element) * glm::vec4(1.0f, 1.0f, 1.0f, rect.alpha));
        });
        list.Flush();  // before the next canvas's depth callbacks
    };

    // World-space canvases first, far to near, each hidden where the 3D scene stands in front of
    // it; then the screen canvases by sorting order, always over every world label.
    struct Placed {
        const Canvas* canvas;
        RectFrame frame;
    };
    std::vector<Placed> world;
    std::vector<const Canvas*> screen;
    for (const Canvas* canvas : CanvasWalker::RootCanvases(scene)) {
        const RectFrame frame = canvas->RootFrame();
        if (!frame.visible) continue;
        if (canvas->renderMode == RenderMode::WorldSpace) {
            world.push_back({canvas, frame});
        } else {
            screen.push_back(canvas);
        }
    }
    std::stable_sort(world.begin(), world.end(),
                     [](const Placed& a, const Placed& b) { return a.frame.depth > b.frame.depth; });
    // The callbacks keep pointers into this list until the frame is submitted.
    _depths.clear();
    for (const Placed& placed : world) _depths.push_back(placed.frame.depthBufferValue);
    for (std::size_t i = 0; i < world.size(); ++i) {
        const bool tested = _depths[i] >= 0.0f;
        if (tested) drawList.AddCallback(UiGlRenderer::DepthTestAt, &_depths[i]);
        draw(*world[i].canvas);
        if (tested) drawList.AddCallback(UiGlRenderer::DepthTestOff, nullptr);
    }
    for (const Canvas* canvas : screen) draw(*canvas);
    ImGui::Render();
    _lastScene = &scene;
    _builtWithoutTexture = !_glReady;
}

void UiRenderer::Submit(bool batched) {
    if (!Sdl().GL_GetCurrentContext()) return;
    MakeContext();
    ImGui::SetCurrentContext(_context);
    if (!_glReady && !_glFailed) {
        try {
            _gl = std::make_unique<UiGlRenderer>();
        } catch (const std::exception& e) {
            Log::Error(std::string("UI: the UI's GL programs could not be made; the UI will not be drawn: ") + e.what());
            _glFailed = true;
            return;
        }
        MakeFontTexture();
        _glReady = true;
    }
    if (!_glReady) return;
    // A frame built before the font texture existed would draw without it: build it again.
    if (_builtWithoutTexture && _lastScene) BuildFrame(*_lastScene, _stats.frame);
    if (ImDrawData* data = ImGui::GetDrawData(); data && data->Valid)
        _gl->Draw(*data, ImGui::GetBackgroundDrawList(), _outlines, batched);
}

// The font goes up as one channel that the sampler reads as white with the glyphs' alpha: a
// quarter of the bytes of RGBA, and no conversion first.
void UiRenderer::MakeFontTexture() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint lastTexture = 0, lastAlignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(_fontTexture)));
    // The texture has the font now; the atlas's own pixels (1 MB) would only sit in memory.
    // Another renderer that needs them makes them again.
    atlas->ClearTexData();
}

void UiRenderer::ShutdownGraphics() {
    if (!_glReady) return;
    _glReady = false;
    _glFailed = false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    // Without a current context its GL calls go nowhere, as its objects went with the context.
    _gl.reset();
    if (Sdl().GL_GetCurrentContext()) glDeleteTextures(1, &_fontTexture);
    ImGui::GetIO().Fonts->SetTexID(nullptr);
    _fontTexture = 0;
    ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
}

void UiRenderer::PrepareFontInBackground() {
    // The atlas object is made here first, so that at exit it is destroyed after the wait below.
    AtlasObject();
    static const std::future<void> prepared = std::async(std::launch::async, [] { SharedAtlas(); });
}

bool UiRenderer::HasGlyph(char32_t character) {
    return character <= IM_UNICODE_CODEPOINT_MAX && SharedFont().FindGlyphNoFallback(static_cast<ImWchar>(character));
}

float UiRenderer::BakedFontSize() { return UiFontAtlas::BakedSize(); }

}  // namespace engine
