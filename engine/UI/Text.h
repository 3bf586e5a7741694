#pragma once

#include <string>

#include "engine/UI/Graphic.h"
#include "engine/UI/TextStyle.h"

namespace engine {

// A text label drawn in its rectangle with DejaVu Sans (Latin, Latin Extended-A, Cyrillic and
// general punctuation). Unlike images, labels do not catch the pointer unless asked.
class Text : public Graphic {
public:
    Text();

    std::string text;                              // what the label shows (UTF-8). Default: empty
    float fontSize = 14.0f;                        // line height (canvas units). Default: 14
    TextAnchor alignment = TextAnchor::UpperLeft;  // placement in the rectangle. Default: UpperLeft
    bool wrap = true;                              // break lines at the rectangle's width. Default: true
    bool bestFit = false;                          // shrink to fit the rectangle. Default: false
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};  // outline colour. Default: black
    float outlineWidth = 0.0f;                     // outline thickness (canvas units). Default: 0, none

    void Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) override;
};

}  // namespace engine
