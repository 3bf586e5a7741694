#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/Button.h"
#include "src/Infrastructure/Localization/Language.h"

// Switches the game to one language when its button is clicked.
class LocalizationButton : public engine::Component {
public:
    // Scene data.
    Language _language = Language::English;      // the language this button selects
    engine::Ref<engine::Button> _languageButton;  // the button whose click switches

    void Start() override;

    // Changes the language in use to _language.
    void ChangeLanguage();
};
