#pragma once

#include <glm/vec2.hpp>

#include "engine/Ads/BannerPosition.h"
#include "engine/Ads/BannerSize.h"

namespace engine {

// A banner advertisement strip. It starts hidden at the top centre; whoever draws the UI
// reads it through AdManager::BannerViews.
class BannerView {
public:
    explicit BannerView(BannerSize size) : _size(size) {}

    // The size it was asked for.
    BannerSize Size() const { return _size; }
    // Its size on screen (pixels).
    glm::ivec2 PixelSize() const { return BannerPixels(_size); }

    // Shows or hides it. Default: hidden.
    void SetVisible(bool visible) { _visible = visible; }
    bool IsVisible() const { return _visible; }

    // Moves it; any number is kept, unknown ones are drawn at the top centre. Default: TopCenter.
    void SetPosition(BannerPosition position) { _position = position; }
    BannerPosition Position() const { return _position; }

private:
    BannerSize _size;
    bool _visible = false;
    BannerPosition _position = BannerPosition::TopCenter;
};

}  // namespace engine
