/*
 * Copies the world's colours into the main camera and the renderer settings whenever the component
 * is enabled; disabling puts no earlier colours back.
 */
#include "src/world/WorldSky.h"

#include "engine/Core/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"

void WorldSky::OnEnable() {
    if (engine::Camera* camera = engine::Camera::Main()) camera->backgroundColor = background;
    // Headless runs have no renderer.
    auto* renderer = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    if (!renderer) return;
    renderer->settings.fogColor = fog;
    renderer->settings.ambientColor = ambient;
}
