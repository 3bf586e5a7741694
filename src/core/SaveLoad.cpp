#include "src/core/SaveLoad.h"

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "src/core/DataExtentions.h"
#include "src/core/StoredRecord.h"

namespace {
engine::Preferences& Storage() { return engine::Engine::Current().Prefs(); }
}  // namespace

std::shared_ptr<Progress> SaveLoad::LoadProgress() {
    if (auto stored = StoredRecord::Read<::Progress>(Storage(), Key))
        return std::make_shared<::Progress>(std::move(*stored));
    return std::make_shared<::Progress>();
}

void SaveLoad::SaveProgress() {
    Storage().SetString(Key, DataExtentions::ToJson(*_progress));
    if (OnGameSaved) OnGameSaved();
    Storage().Save();
    engine::Log::Info(DataExtentions::ToJson(*_progress));
}

void SaveLoad::ResetSessionProgress() {
    _progress->sessionProgress = SessionProgress{};
    Save();
}

void SaveLoad::ResetAllProgress() {
    _progress = std::make_shared<::Progress>();
    Save();
}

void SaveLoad::Save() {
    Storage().SetString(Key, DataExtentions::ToJson(*_progress));
    Storage().Save();
}
