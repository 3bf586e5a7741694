#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "tests/support/LogCapture.h"
#include "engine/Platform/Culture.h"
#include "engine/Platform/Platform.h"
#include "engine/Storage/Preferences.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "tests/support/TestTempPath.h"

// A run of the game over a storage file that outlives the run, so a test can start a new run
// and see what the last one stored.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _file = engine::TestTempPath("korvell-", ".sqlite");
        std::filesystem::remove(_file);
        engine::Platform::SetMobile(false);
        engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        NewRun();
    }

    void TearDown() override {
        _engine.reset();
        std::filesystem::remove(_file);
    }

    // Ends the current run (storage is saved on the way out) and starts an empty one.
    void NewRun() {
        _engine.reset();
        _engine = std::make_unique<engine::Engine>();
        _engine->SetPreferences(std::make_unique<engine::Preferences>(_file));
        AddSystems(*_engine, SystemsSettings::Headless());
        RegisterScenes(*_engine);
        _engine->wallClock().SetOffset(_clockOffset);
    }

    // Moves "now" forward for this run and every later run of the test.
    void AdvanceClock(std::int64_t seconds) {
        _clockOffset += seconds;
        _engine->wallClock().SetOffset(_clockOffset);
    }

    // Stores a text directly, as an earlier run would have.
    void Store(const std::string& key, const std::string& text) {
        engine::Preferences& prefs = _engine->Prefs();
        prefs.SetString(key, text);
        prefs.Save();
    }

    // Loads the gameplay scene as a returning player would see it: today's daily reward already
    // claimed and the tutorial done, so no start-up panel stops the game. Only the records in
    // memory change, before the first frame reads them; storage keeps what the test stored.
    void LoadGameplay() {
        LoadGameplayAsNewPlayer();
        // A minute ago: a difference of exactly 0 reads as "never claimed".
        const engine::DateTime claimed = engine::DateTime::FromSeconds(_engine->wallClock().UtcNow().ToSeconds() - 60);
        EntryPoint::Instance->Progress()->rewardProgress.lastReward = engine::Culture::Current().FormatGeneral(claimed);
        GameManager::Instance().tutorialStep = TutorialStep::Complete;
    }
    // Loads the gameplay scene with whatever storage holds: a first start offers the daily
    // reward and starts the tutorial.
    void LoadGameplayAsNewPlayer() { _engine->LoadSceneNow(GameplayScene::Name); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine->Step(1.0f / 60.0f);
    }

    engine::Engine& Engine() { return *_engine; }
    // True when a message of this level containing `part` was recorded.
    static bool Mentions(const engine::LogCapture& log, engine::LogLevel level, std::string_view part) {
        for (const auto& record : log.Records())
            if (record.level == level && record.message.find(part) != std::string::npos) return true;
        return false;
    }

    // The storage file the runs share.
    const std::filesystem::path& File() const { return _file; }
    engine::Preferences& Prefs() { return _engine->Prefs(); }

private:
    std::filesystem::path _file;
    std::unique_ptr<engine::Engine> _engine;
    std::int64_t _clockOffset = 0;
};
