#pragma once

namespace engine {

// Size of the drawable area in pixels. The window keeps it up to date; headless runs and tests
// keep the default of 1280 x 720 unless they set another.
namespace Screen {
int Width();
int Height();
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace engine
