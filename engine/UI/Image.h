#pragma once

#include <string>

#include "engine/UI/Graphic.h"

namespace engine {

// How an image covers its rectangle.
enum class ImageType {
    Simple,  // the whole picture
    Filled,  // a part of it, by fillMethod and fillAmount
};

// Which part a filled image shows.
enum class FillMethod {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // a sector clockwise from the top (counter-clockwise with fillClockwise off)
};

// A picture tinted with a colour. Pictures are drawn by code from their name (see
// ProceduralPicture); an empty or unknown name draws a plain rectangle.
class Image : public Graphic {
public:
    std::string sprite;                          // picture name, e.g. "circle". Default: plain rectangle
    ImageType type = ImageType::Simple;          // Default: whole picture
    FillMethod fillMethod = FillMethod::Horizontal;  // part shown when Filled. Default: Horizontal
    float fillAmount = 1.0f;                     // shown fraction when Filled, 0..1. Default: 1
    bool fillClockwise = true;                   // direction of a radial fill. Default: true
    bool preserveAspect = false;                 // draw into the largest centred square. Default: false

    void Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) override;
};

}  // namespace engine
