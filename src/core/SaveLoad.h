#pragma once

#include <functional>
#include <memory>

#include "src/core/Progress.h"

// Loads and stores the "Progress" record in preference storage.
class SaveLoad {
public:
    // Called after each SaveProgress has stored the text; nothing sets it.
    std::function<void()> OnGameSaved;

    // The record that the store operations write.
    const std::shared_ptr<::Progress>& Progress() const { return _progress; }
    void SetProgress(std::shared_ptr<::Progress> progress) { _progress = std::move(progress); }

    // The stored record, or a fresh one when it is missing, empty or unreadable. Stores nothing.
    std::shared_ptr<::Progress> LoadProgress();
    // Stores Progress, calls OnGameSaved, flushes, logs the stored text.
    void SaveProgress();
    // Forgets the checkpoint pose and checkpoints, keeping the reward clock and settings; stores.
    void ResetSessionProgress();
    // Replaces Progress with a fresh record and stores it.
    void ResetAllProgress();

private:
    static constexpr const char* Key = "Progress";

    void Save();

    std::shared_ptr<::Progress> _progress;
};
