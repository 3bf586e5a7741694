/*
 * Turns a trigger entry into a count, a hook call and a save, in that order. Construct must come
 * first, since it supplies the counter that OnEntered uses. Saving goes through EntryPoint and is
 * skipped without it or its progress.
 */
#include "src/world/Obstacles/Checkpoint.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "src/core/DataExtentions.h"
#include "src/core/EntryPoint.h"
#include "src/world/Obstacles/CheckpointCounter.h"
#include "src/world/Obstacles/GameTimer.h"

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void Checkpoint::Construct(CheckpointCounter& checkpointCounter, GameTimer& gameTimer) {
    // Runs before _counter is set, so OnTaken listeners see IsConstructed as false on a first
    // Construct.
    if (EntryPoint::Instance && EntryPoint::Instance->Progress() &&
        Contains(EntryPoint::Instance->Progress()->sessionProgress.checkpoints, Id))
        OnTaken.Raise();
    _counter = &checkpointCounter;
    _gameTimer = &gameTimer;
}

void Checkpoint::OnTriggerEnter(engine::Collider&) {
    if (IsConstructed()) OnEntered();
}

void Checkpoint::OnEntered() {
    _counter->AddCheckpoint();
    OnTrigger.Raise();
    Save();
}

void Checkpoint::Save() {
    if (!EntryPoint::Instance) return;
    EntryPoint& root = *EntryPoint::Instance;
    const std::shared_ptr<Progress> progress = root.Progress();
    if (!progress) return;
    SessionProgress& session = progress->sessionProgress;
    // The pose changes only with a new Id: after A and then B are saved, touching A again keeps
    // B's pose.
    if (!Contains(session.checkpoints, Id)) {
        session.checkpoints.push_back(Id);
        session.position = DataExtentions::ToVectorData(transform().Position());
        session.rotation = DataExtentions::ToVectorData(transform().EulerAngles());
    }
    root.SaveLoad().SetProgress(progress);
    root.SaveLoad().SaveProgress();
}
