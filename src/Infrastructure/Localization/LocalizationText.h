#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/Text.h"
#include "src/Infrastructure/Localization/Translation.h"

// Fills a text label with its own translation of the language in use, and again on every change.
class LocalizationText : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> _text;           // the label to fill
    std::vector<Translation> _translations;    // this label's texts; the first entry of a language wins

    void Start() override;
    void OnDestroy() override;

    // Shows the first entry of the language; without one the label keeps its text and the
    // missing entry is logged once.
    void Translate(Language language);

private:
    bool _subscribed = false;
    unsigned _reportedMissing = 0;  // one bit per language already logged as missing
};
