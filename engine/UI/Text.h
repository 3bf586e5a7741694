#pragma once

#include <string>

#include "engine/Core/Component.h"

namespace engine {

// A text label; the UI canvas draws it where its object sits.
class Text : public Component {
public:
    std::string text;  // what the label shows. Default: empty
};

}  // namespace engine
