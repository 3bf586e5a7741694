#include "src/core/SaveLoad.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "src/core/DataExtentions.h"
#include "src/core/StoredRecord.h"

namespace {

engine::Preferences& Storage() { return engine::Engine::Current().Prefs(); }

// No world reaches this far from the origin (m); a pose beyond it was not written by a checkpoint.
constexpr float WorldLimit = 100000.0f;

bool Plausible(const Vector3Data& v, float limit) {
    for (const float c : {v.X, v.Y, v.Z})
        if (!std::isfinite(c) || std::fabs(c) > limit) return false;
    return true;
}

std::string Text(const Vector3Data& v) {
    return "(" + std::to_string(v.X) + ", " + std::to_string(v.Y) + ", " + std::to_string(v.Z) + ")";
}

// Stored values outside their ranges are read as valid ones, each with a warning.
void KeepInRange(Progress& progress) {
    SessionProgress& session = progress.sessionProgress;
    // A position far outside the world would reach the camera and the UI as a NaN: no pose.
    if (!Plausible(session.position, WorldLimit) || !Plausible(session.rotation, WorldLimit)) {
        StoredRecord::WarnOutOfRange("Progress", "the respawn pose " + Text(session.position) + " / " +
                                                     Text(session.rotation) +
                                                     " is outside the world; the spawn point is used");
        session.position = Vector3Data();
        session.rotation = Vector3Data();
    }
    if (progress.rewardProgress.rewardCounter < 0) {
        StoredRecord::WarnOutOfRange("Progress", "rewardCounter " + std::to_string(progress.rewardProgress.rewardCounter) +
                                                     " is negative; read as 0");
        progress.rewardProgress.rewardCounter = 0;
    }
    if (!IsKnownLanguage(progress.settings.language)) {
        StoredRecord::WarnOutOfRange("Progress", "language " +
                                                     std::to_string(static_cast<std::int32_t>(progress.settings.language)) +
                                                     " names no language; read as English");
        progress.settings.language = Language::English;
    }
}

}  // namespace

std::shared_ptr<Progress> SaveLoad::LoadProgress() {
    if (auto stored = StoredRecord::Read<::Progress>(Storage(), Key)) {
        KeepInRange(*stored);
        return std::make_shared<::Progress>(std::move(*stored));
    }
    return std::make_shared<::Progress>();
}

void SaveLoad::SaveProgress() {
    Storage().SetString(Key, DataExtentions::ToJson(*_progress));
    if (OnGameSaved) OnGameSaved();
    // A failed save never ends the game: the text stays pending and goes with the next save.
    Storage().TrySave();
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
    Storage().TrySave();
}
