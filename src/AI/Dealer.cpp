/*
 * Starts the dealer's idle animation by turning its state into an animator state name, which must
 * match the controller's spelling.
 */
#include "src/AI/Dealer.h"

const char* Dealer::StateName(DealerState state) {
    switch (state) {
        case DealerState::DealerIdle1:
            return "DealerIdle1";
        case DealerState::DealerIdle2:
            return "DealerIdle2";
        case DealerState::DealerIdle3:
            return "DealerIdle3";
    }
    // Reached only by a value outside the three enumerators.
    return "DealerIdle1";
}

void Dealer::Start() {
    if (_animator) _animator->Play(StateName(_state));
}
