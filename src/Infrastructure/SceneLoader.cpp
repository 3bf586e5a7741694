#include "src/Infrastructure/SceneLoader.h"

#include "engine/Core/Engine.h"

// The engine swaps scenes at the end of the frame; callers do nothing after the call anyway.
void SceneLoader::LoadGameplay() { engine::Engine::Current().LoadScene(Gameplay); }

void SceneLoader::LoadMenu() { engine::Engine::Current().LoadScene(Menu); }
