#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

class BeltSkinShop;
class PetSkinShop;
class SkinShop;

// The shop overlay: shown while a shop is open, with the panel of that shop's kind.
class ShopHUD : public engine::Component {
public:
    // Scene data.
    engine::Ref<BeltSkinShop> beltSkinShop;
    engine::Ref<PetSkinShop> petSkinShop;
    engine::Ref<SkinShop> skinShop;
};
