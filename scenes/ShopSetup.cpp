#include "scenes/ShopSetup.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/ScrollList.h"
#include "engine/UI/Text.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Shop/BeltSkinShop.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Shop/PetFollower.h"
#include "src/Shop/PetSkinShop.h"
#include "src/Shop/PetSkinShopItem.h"
#include "src/Shop/ShopHUD.h"
#include "src/Shop/SkinShop.h"
#include "src/Shop/SkinShopItem.h"

namespace ShopSetup {

namespace {

using nlohmann::json;

// Object paths in the layouts.
constexpr const char* TitleText = "Title";
constexpr const char* HintText = "Hint";
constexpr const char* List = "List";
constexpr const char* UpButton = "Up";
constexpr const char* DownButton = "Down";
constexpr const char* QuitButton = "Quit";
constexpr const char* PictureImage = "Picture";
constexpr const char* PriceText = "Price";
constexpr const char* ProfitText = "Profit";
constexpr const char* BuyButton = "Buy";
constexpr const char* EquipButton = "Equip";
constexpr const char* UnequipButton = "Unequip";

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(std::string(CatalogueFile) + ": " + what);
}

// Refuses keys the entry kind does not know, so a misspelt field is not silently ignored.
void CheckKeys(const json& entry, std::initializer_list<const char*> known, const std::string& where) {
    for (const auto& [key, value] : entry.items()) {
        bool found = false;
        for (const char* name : known) found = found || key == name;
        if (!found) Fail(where + ": unknown key \"" + key + "\"");
    }
}

std::int32_t Price(const json& entry, const std::string& where) {
    const std::int32_t price = entry.value("price", 0);
    if (price < 0) Fail(where + ": price below 0");
    return price;
}

engine::FigureStyle Look(const json& look, const std::string& where) {
    CheckKeys(look, {"skin", "shirt", "trousers", "shoes", "accent"}, where + ".look");
    engine::FigureStyle style;
    if (look.contains("skin")) style.skin = Layout::Color(look["skin"]);
    if (look.contains("shirt")) style.shirt = Layout::Color(look["shirt"]);
    if (look.contains("trousers")) style.trousers = Layout::Color(look["trousers"]);
    if (look.contains("shoes")) style.shoes = Layout::Color(look["shoes"]);
    if (look.contains("accent")) style.accent = Layout::Color(look["accent"]);
    return style;
}

Catalogue ReadCatalogue(const json& data) {
    Catalogue catalogue;
    std::int32_t id = 0;
    for (const json& entry : data.at("belts")) {
        const std::string where = "belts[" + std::to_string(id) + "]";
        CheckKeys(entry, {"price", "forceFactor", "color"}, where);
        BeltData belt;
        belt.id = id++;
        belt.price = Price(entry, where);
        belt.forceFactor = entry.value("forceFactor", belt.forceFactor);
        if (entry.contains("color")) belt.color = Layout::Color8(entry["color"]);
        catalogue.belts.push_back(belt);
    }
    id = 0;
    for (const json& entry : data.at("pets")) {
        const std::string where = "pets[" + std::to_string(id) + "]";
        CheckKeys(entry, {"price", "forceBonus", "sprite", "model"}, where);
        PetEntry pet;
        pet.data.id = id++;
        pet.data.price = Price(entry, where);
        pet.data.forceBonus = entry.value("forceBonus", pet.data.forceBonus);
        pet.data.sprite = entry.value("sprite", pet.data.sprite);
        pet.model = entry.value("model", json::array());
        catalogue.pets.push_back(std::move(pet));
    }
    id = 0;
    for (const json& entry : data.at("skins")) {
        const std::string where = "skins[" + std::to_string(id) + "]";
        CheckKeys(entry, {"price", "sprite", "look"}, where);
        SkinEntry skin;
        skin.data.id = id++;
        skin.data.price = Price(entry, where);
        skin.data.sprite = entry.value("sprite", skin.data.sprite);
        skin.look = Look(entry.value("look", json::object()), where);
        catalogue.skins.push_back(std::move(skin));
    }
    if (catalogue.skins.empty()) Fail("no skins: skin 0 is the default look");
    return catalogue;
}

// The parts of one item: what every kind has.
struct ItemParts {
    engine::GameObject* root = nullptr;
    engine::Text* price = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* buy = nullptr;
    engine::Button* equip = nullptr;
    engine::Button* unequip = nullptr;
};

template <class Item>
Item& MakeItem(const json& layout, engine::GameObject& list, std::int32_t id, ItemParts& parts) {
    json entry = layout;
    entry["name"] = "Item" + std::to_string(id);
    engine::GameObject& root = Layout::Build(entry, &list.transform());
    Item& item = root.AddComponent<Item>();
    item.priceText = &FindComponent<engine::Text>(root, PriceText);
    item.buyButton = &FindComponent<engine::Button>(root, BuyButton);
    item.equipButton = &FindComponent<engine::Button>(root, EquipButton);
    item.unequipButton = &FindComponent<engine::Button>(root, UnequipButton);
    item.buyButton->onClick.Subscribe(&item, &Item::BuySkin);
    item.equipButton->onClick.Subscribe(&item, &Item::EquipSkin);
    parts.root = &root;
    parts.picture = &FindComponent<engine::Image>(root, PictureImage);
    return item;
}

// One panel of the overlay, from the shared panel layout; the list pages by its arrows.
engine::GameObject& MakePanel(const json& layout, const std::string& kind, engine::Transform& parent) {
    json entry = layout.at("panel");
    entry["name"] = kind + "Panel";
    engine::GameObject& panel = Layout::Build(entry, &parent);
    FindComponent<engine::Text>(panel, TitleText).text = layout.at("titles").value(kind, kind);
    FindComponent<engine::Text>(panel, HintText).text = layout.at("hints").value(kind, "");
    engine::GameObject& list = FindByPath(panel, List);
    auto& scroll = list.AddComponent<engine::ScrollList>();
    const json& tuning = layout.at("list");
    scroll.rowHeight = tuning.value("rowHeight", scroll.rowHeight);
    scroll.columnWidth = tuning.value("columnWidth", scroll.columnWidth);
    scroll.columns = tuning.value("columns", scroll.columns);
    scroll.visibleRows = tuning.value("visibleRows", scroll.visibleRows);
    FindComponent<engine::Button>(panel, UpButton).onClick.Subscribe([&scroll] { scroll.ScrollBy(-1); });
    FindComponent<engine::Button>(panel, DownButton).onClick.Subscribe([&scroll] { scroll.ScrollBy(1); });
    panel.SetActive(false);
    return panel;
}

// Arrows only where the list does not fit.
void ShowArrows(engine::GameObject& panel) {
    auto& scroll = FindComponent<engine::ScrollList>(panel, List);
    const bool pages = scroll.RowCount() > scroll.visibleRows;
    FindByPath(panel, UpButton).SetActive(pages);
    FindByPath(panel, DownButton).SetActive(pages);
    scroll.Refresh();
}

BeltSkinShop& BuildBelts(const json& layout, const Catalogue& catalogue, engine::GameObject& overlay) {
    engine::GameObject& panel = MakePanel(layout, "Belt", overlay.transform());
    auto& shop = overlay.AddComponent<BeltSkinShop>();
    shop.beltParent = &panel;
    shop.quitButton = &FindComponent<engine::Button>(panel, QuitButton);
    for (const BeltData& belt : catalogue.belts) {
        ItemParts parts;
        auto& item = MakeItem<BeltSkinShopItem>(layout.at("item"), FindByPath(panel, List), belt.id, parts);
        item.beltData = belt;
        item.profitText = &FindComponent<engine::Text>(*parts.root, ProfitText);
        item.beltImage = parts.picture;
        item.unequipButton->onClick.Subscribe(&item, &BeltSkinShopItem::UnequipSkin);
        shop.skinShopItems.emplace_back(&item);
    }
    ShowArrows(panel);
    return shop;
}

PetSkinShop& BuildPets(const json& layout, const Catalogue& catalogue, engine::GameObject& overlay,
                       engine::GameObject& petRoot) {
    engine::GameObject& panel = MakePanel(layout, "Pet", overlay.transform());
    auto& shop = overlay.AddComponent<PetSkinShop>();
    shop.petParent = &panel;
    shop.quitButton = &FindComponent<engine::Button>(panel, QuitButton);
    for (const PetEntry& pet : catalogue.pets) {
        ItemParts parts;
        auto& item = MakeItem<PetSkinShopItem>(layout.at("item"), FindByPath(panel, List), pet.data.id, parts);
        item.petData = pet.data;
        item.profitText = &FindComponent<engine::Text>(*parts.root, ProfitText);
        item.petImage = parts.picture;
        item.unequipButton->onClick.Subscribe(&item, &PetSkinShopItem::UnequipSkin);
        engine::GameObject& model = engine::CreateGameObject("Pet" + std::to_string(pet.data.id), &petRoot.transform());
        Layout::BuildAll(pet.model, &model.transform());
        model.SetActive(false);
        item.petVisual = &model;
        shop.skinShopItems.emplace_back(&item);
    }
    ShowArrows(panel);
    return shop;
}

SkinShop& BuildSkins(const json& layout, const Catalogue& catalogue, engine::GameObject& overlay) {
    engine::GameObject& panel = MakePanel(layout, "Skin", overlay.transform());
    auto& shop = overlay.AddComponent<SkinShop>();
    shop.skinParent = &panel;
    shop.quitButton = &FindComponent<engine::Button>(panel, QuitButton);
    for (const SkinEntry& skin : catalogue.skins) {
        ItemParts parts;
        auto& item = MakeItem<SkinShopItem>(layout.at("item"), FindByPath(panel, List), skin.data.id, parts);
        item.skinData = skin.data;
        // A skin has no effect to show; its picture takes the skin's shirt colour.
        FindByPath(*parts.root, ProfitText).SetActive(false);
        parts.picture->color = skin.look.shirt;
        item.skinImage = parts.picture;
        item.unequipButton->onClick.Subscribe(&item, &SkinShopItem::UnequipSkinAndEquipDefaultSkin);
        shop.skinShopItems.emplace_back(&item);
    }
    ShowArrows(panel);
    return shop;
}

}  // namespace

const Catalogue& LoadCatalogue() {
    static std::filesystem::path readFrom;
    static Catalogue catalogue;
    if (readFrom != SceneData::Directory() || catalogue.skins.empty()) {
        catalogue = ReadCatalogue(SceneData::LoadCached(CatalogueFile));
        readFrom = SceneData::Directory();
    }
    return catalogue;
}

ShopHUD& Build(engine::Transform* parent, engine::GameObject*& petRoot) {
    const json& layout = SceneData::LoadCached(OverlayFile);
    const Catalogue& catalogue = LoadCatalogue();

    petRoot = &engine::CreateGameObject("Pet", parent);
    petRoot->AddComponent<PetFollower>();

    engine::GameObject& overlay = Layout::Build(layout.at("canvas"), parent);
    Layout::Build(layout.at("backdrop"), &overlay.transform());
    auto& hud = overlay.AddComponent<ShopHUD>();
    hud.beltSkinShop = &BuildBelts(layout, catalogue, overlay);
    hud.petSkinShop = &BuildPets(layout, catalogue, overlay, *petRoot);
    hud.skinShop = &BuildSkins(layout, catalogue, overlay);
    overlay.SetActive(false);
    petRoot->SetActive(false);
    return hud;
}

}  // namespace ShopSetup
