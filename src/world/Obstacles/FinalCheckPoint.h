#pragma once

#include "src/world/Obstacles/Checkpoint.h"

// The course's last checkpoint: fills the counter and saves nothing.
class FinalCheckPoint : public Checkpoint {
protected:
    void OnEntered() override;
};
