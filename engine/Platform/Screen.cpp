/*
 * Keeps the size in two globals; SetSize raises each side to at least 1, never zero or negative.
 */
#include "engine/Platform/Screen.h"

#include <algorithm>

namespace engine::Screen {

namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Width() { return g_width; }
int Height() { return g_height; }

void SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

}  // namespace engine::Screen
