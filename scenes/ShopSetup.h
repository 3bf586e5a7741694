#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/FigureStyle.h"
#include "engine/Core/GameObject.h"
#include "src/Shop/BeltData.h"
#include "src/Shop/PetData.h"
#include "src/Shop/SkinData.h"

class ShopHUD;

// Registers the layout kind "shop": a shop spot. Fields: "name", "position", "eulerAngles" (the
// spot faces its +z side), "shopType" ("Belt", "Pet" or "Skin"; "Belt"), "colors": {"default",
// "open"} (the marker, 0..255 RGBA), "roofColor" (0..255), "booth" (a booth that parks the player
// inside while the shop is open instead of a stall; false). Entering the spot's trigger opens the
// shop; closing a booth's shop lets the player out.
void RegisterShopLayoutBuilders();

// Builds the shops from data/: the catalogue, the shop overlay with its three panels, the pet
// models and the avatar's skin looks.
namespace ShopSetup {

inline constexpr const char* CatalogueFile = "shop/Catalogue.json";
inline constexpr const char* OverlayFile = "ui/ShopHud.json";
inline constexpr const char* SpotFile = "ui/ShopSpot.json";

struct PetEntry {
    PetData data;
    nlohmann::json model = nlohmann::json::array();  // layout entries of the pet's figure
};

struct SkinEntry {
    SkinData data;
    engine::FigureStyle look;  // the avatar's colours in this skin
};

// The goods on sale; ids are list positions.
struct Catalogue {
    std::vector<BeltData> belts;
    std::vector<PetEntry> pets;
    std::vector<SkinEntry> skins;
};

// data/shop/Catalogue.json, read once per data folder. Throws std::runtime_error naming the
// file and the entry when an entry does not fit.
const Catalogue& LoadCatalogue();

// The shop overlay (hidden) under `parent`: three panels from data/ui/ShopHud.json with one
// item per good of the catalogue, and the pet root (hidden) holding one hidden model per pet,
// which follows the player. Returns the overlay; `petRoot` receives the pet root.
ShopHUD& Build(engine::Transform* parent, engine::GameObject*& petRoot);

}  // namespace ShopSetup
