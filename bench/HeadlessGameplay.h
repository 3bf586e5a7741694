// The real Gameplay scene on a headless engine with in-memory storage, for the benchmarks that
// time its frame.
#pragma once

#include <memory>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Storage/Preferences.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

// Loads the scene from the current data folder and steps `warmupFrames` frames of 1/60 s, past
// start-up, so the timed frames are those of play.
inline std::unique_ptr<engine::Engine> StartHeadlessGameplay(int warmupFrames) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto engine = std::make_unique<engine::Engine>();
    engine->SetPreferences(std::make_unique<engine::Preferences>(":memory:"));
    AddSystems(*engine, SystemsSettings::Headless());
    RegisterScenes(*engine);
    engine->LoadSceneNow(GameplayScene::Name);
    for (int i = 0; i < warmupFrames; ++i) engine->Step(1.0f / 60.0f);
    return engine;
}
