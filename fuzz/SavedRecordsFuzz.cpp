// The two saved records as the game reads them at start-up: whatever the stored text, loading
// never crashes, never throws, and what was loaded saves and loads back the same.
#include <memory>
#include <string>

#include "engine/Core/Engine.h"
#include "engine/Storage/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "src/core/DataExtentions.h"
#include "src/core/GameManager.h"
#include "src/core/SaveLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const std::string text(FuzzSupport::Text(data, size));
    try {
        engine::Engine engine;
        engine::Preferences& storage = engine.Prefs();
        storage.SetString("GameData", text);
        storage.SetString("Progress", text);

        GameManager& gameManager = GameManager::Instance();
        gameManager.LoadData();
        gameManager.SaveData();
        const std::string saved = storage.GetString("GameData");
        gameManager.LoadData();
        gameManager.SaveData();
        if (storage.GetString("GameData") != saved) std::abort();

        SaveLoad saveLoad;
        saveLoad.SetProgress(saveLoad.LoadProgress());
        saveLoad.SaveProgress();
        const std::string progress = storage.GetString("Progress");
        saveLoad.SetProgress(saveLoad.LoadProgress());
        if (DataExtentions::ToJson(*saveLoad.Progress()) != progress) std::abort();
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    return 0;
}
