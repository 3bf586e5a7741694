#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/UI/Rect.h"

namespace engine {

// One text the UI drew.
struct DrawnText {
    std::string text;   // the text as given
    Rect screenRect;    // the label's rectangle (pixels)
    float pixelSize = 0.0f;  // line height after best fit (pixels)
    glm::vec4 color{1.0f};   // glyph colour, tint included
    glm::vec2 blockSize{0.0f};  // width and height of the laid-out lines (pixels); may exceed the rectangle
};

// One image the UI drew.
struct DrawnPicture {
    std::string sprite;  // picture name; empty for a plain rectangle
    Rect screenRect;     // where it was drawn (pixels)
    glm::vec4 color{1.0f};  // colour, tint included
};

// What one UI frame drew, for tests and diagnostics; filled with or without a GL context.
struct UiFrameStats {
    long long frame = 0;                 // engine frame that built it; 0 before any
    int canvases = 0;                    // root canvases drawn
    int elements = 0;                    // live elements drawn
    std::vector<DrawnText> texts;        // texts in draw order
    std::vector<DrawnPicture> pictures;  // images in draw order
    int glyphs = 0;                      // characters drawn with a glyph of the font
    int missingGlyphs = 0;               // characters the font has no glyph for

    // Whether a text equal to `text` was drawn.
    bool DrewText(std::string_view text) const {
        for (const DrawnText& t : texts)
            if (t.text == text) return true;
        return false;
    }
};

}  // namespace engine
