#pragma once

#include <cstdint>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/MeshRenderer.h"

class BeltSkinShop;
class PetSkinShop;
class SkinShop;

// A shop spot: opens the shop overlay with the panel of its kind, which freezes the game until
// a panel's close button closes it again.
class Shop : public engine::Component {
public:
    enum class ShopType : std::int32_t {
        Belt = 0,
        Pet = 1,
        Skin = 2,
    };

    // Scene data.
    ShopType shopType = ShopType::Belt;
    engine::Ref<engine::MeshRenderer> circle;      // the marker at the spot
    glm::u8vec4 defaultColor{255, 255, 255, 255};  // marker while the shop is closed
    glm::u8vec4 openColor{255, 255, 255, 255};     // marker while it is open

    // The marker takes defaultColor.
    void Start() override;

    // Pauses the player, frees the pointer, shows the panel of shopType with its items redrawn,
    // listens to the three close buttons and stops time.
    void OpenShop();
    // Undoes the opening, saves "GameData", lets time run and asks for an interstitial.
    void CloseShop();
    // Shows the overlay and the panel of shopType, and redraws that panel's items.
    void GetShopPanel();
    void UpdateBeltItem();
    void UpdatePetItem();
    void UpdateSkinItem();

private:
    void SetCircleColor(glm::u8vec4 color);

    engine::Ref<BeltSkinShop> beltSkinShop;  // taken from the overlay at every opening
    engine::Ref<PetSkinShop> petSkinShop;
    engine::Ref<SkinShop> skinShop;
};
