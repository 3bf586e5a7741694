#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"

// Tells the player once per run, on screen, that progress cannot be saved (a read-only folder,
// a full disk, a store locked by another program). The game goes on with its data in memory and
// every later save tries again; the cause is in the log.
class SaveWarning : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // the notice; shown for showSeconds of real time
    float showSeconds = 6.0f;

    // Shows at once when storage could not be written at start, and listens for failed saves.
    void Start() override;
    void OnDestroy() override;

    // Shows the notice unless it was shown before in this run.
    void Show();
    bool Told() const { return _told; }

private:
    void OnSaveFailed(const std::string& cause);
    engine::Routine HideLater();

    bool _told = false;
    bool _subscribed = false;
};
