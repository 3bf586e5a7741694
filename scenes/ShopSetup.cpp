/*
 * Builds the shop overlay with its belt, pet and skin panels, and the spots in the world that open
 * it. The catalogue, overlay and spot files are read through field tables into cached definitions,
 * and the builders copy layout JSON out of these for each object they make. Build creates the
 * overlay and the pet models, all hidden, and fills a ShopHUD with the three shops. BuildSpot
 * places a stall or a booth from a layout entry. A booth finds the quit buttons through the
 * GameManager's ShopHUD when a player enters, so that must be set by then.
 */
#include "scenes/ShopSetup.h"

#include <filesystem>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/ScrollList.h"
#include "engine/UI/Text.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/Translations.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Shop/BeltSkinShop.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/core/GameManager.h"
#include "src/Shop/PetFollower.h"
#include "src/Shop/PetSkinShop.h"
#include "src/Shop/PetSkinShopItem.h"
#include "src/Shop/Shop.h"
#include "src/Shop/ShopHUD.h"
#include "src/Shop/ShopZoneTrigger.h"
#include "src/Shop/SkinShop.h"
#include "src/Shop/SkinShopItem.h"
#include "src/Shop/SkinShopTrigger.h"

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
// From here on the paths start at an item's root; those above start at a panel's root. All three
// kinds share one item layout, so it must hold each of these objects, even Profit, which the skins
// hide.
constexpr const char* PictureImage = "Picture";
constexpr const char* PriceText = "Price";
constexpr const char* ProfitText = "Profit";
constexpr const char* BuyButton = "Buy";
constexpr const char* EquipButton = "Equip";
constexpr const char* UnequipButton = "Unequip";

// A list of entries, each read by `table`.
template <class Entry>
std::function<std::vector<Entry>(const json&)> ListOf(FieldTable<Entry> table) {
    // The closure owns its table, so it does not depend on the one passed in. Entries keep the
    // order of the file, which Numbered later turns into ids.
    return [table = std::move(table)](const json& list) {
        // Without this test a JSON object would be walked value by value and a null would pass as
        // an empty list.
        if (!list.is_array()) throw std::invalid_argument("expected a list, found " + Data::KindOf(list));
        std::vector<Entry> entries;
        for (const json& entry : list) entries.push_back(table.Read(entry));
        return entries;
    };
}

// The entry tables are built before the catalogue's own table, which takes copies of them through
// ListOf. No id is read from the file: Numbered sets it. Prices and the belt and pet bonuses are
// required, while colours, sprites, models and looks are plain fields.
const FieldTable<Catalogue>& CatalogueFields() {
    static const auto belt = FieldTable<BeltData>()
                                 .Required("price", &BeltData::price)
                                 .Required("forceFactor", &BeltData::forceFactor)
                                 .Field("color", &BeltData::color, Data::Color8);
    static const auto pet = FieldTable<PetEntry>().Include(FieldTable<PetData>()
                                                               .Required("price", &PetData::price)
                                                               .Required("forceBonus", &PetData::forceBonus)
                                                               .Field("sprite", &PetData::sprite),
                                                           &PetEntry::data)
                                .Field("model", &PetEntry::model, Data::List);
    static const auto skin = FieldTable<SkinEntry>()
                                 .Include(FieldTable<SkinData>()
                                              .Required("price", &SkinData::price)
                                              .Field("sprite", &SkinData::sprite),
                                          &SkinEntry::data)
                                 .Nested("look", &SkinEntry::look,
                                         FieldTable<engine::FigureStyle>()
                                             .Field("skin", &engine::FigureStyle::skin, Data::Color)
                                             .Field("shirt", &engine::FigureStyle::shirt, Data::Color)
                                             .Field("trousers", &engine::FigureStyle::trousers, Data::Color)
                                             .Field("shoes", &engine::FigureStyle::shoes, Data::Color)
                                             .Field("accent", &engine::FigureStyle::accent, Data::Color));
    static const auto table = FieldTable<Catalogue>()
                                  .Required("belts", &Catalogue::belts, ListOf(belt))
                                  .Required("pets", &Catalogue::pets, ListOf(pet))
                                  .Required("skins", &Catalogue::skins, ListOf(skin));
    return table;
}

// Ids are list positions; prices are never below 0, and skin 0, the default look, is there.
Catalogue Numbered(Catalogue catalogue) {
    // Names the entry by kind and position, so a third belt with price -5 is reported as
    // "belts[2]", "price". A price of 0 passes.
    const auto check = [](std::int32_t price, const char* kind, std::int32_t id) {
        if (price < 0) Data::Fail(std::string(kind) + "[" + std::to_string(id) + "]", "price", "below 0");
    };
    // Ids are set before the prices are checked, because the messages use them. Moving an entry in
    // the file changes its id, and with it the item and pet object names made from that id.
    for (std::size_t i = 0; i < catalogue.belts.size(); ++i) catalogue.belts[i].id = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < catalogue.pets.size(); ++i) catalogue.pets[i].data.id = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < catalogue.skins.size(); ++i) catalogue.skins[i].data.id = static_cast<std::int32_t>(i);
    for (const BeltData& belt : catalogue.belts) check(belt.price, "belts", belt.id);
    for (const PetEntry& pet : catalogue.pets) check(pet.data.price, "pets", pet.data.id);
    for (const SkinEntry& skin : catalogue.skins) check(skin.data.price, "skins", skin.data.id);
    if (catalogue.skins.empty()) Data::Fail("skins", "", "no skin: skin 0 is the default look");
    return catalogue;
}

// The overlay's layouts and the list's paging.
struct OverlayDef {
    // Kept as raw JSON, because panels and items are built from renamed copies of it.
    json canvas, backdrop, panel, item;
    float rowHeight = 330.0f;    // (canvas units)
    float columnWidth = 350.0f;  // (canvas units)
    int columns = 3;
    int visibleRows = 2;
};

// The "list" block has a table of its own but writes into the same OverlayDef, so the paging
// values end up beside the layouts. The result stays in a cache whose entries are not removed,
// which is why builders can hold the reference.
const OverlayDef& Overlay() {
    static const auto fields = FieldTable<OverlayDef>()
                                   .Required("canvas", &OverlayDef::canvas)
                                   .Required("backdrop", &OverlayDef::backdrop)
                                   .Required("panel", &OverlayDef::panel)
                                   .Required("item", &OverlayDef::item)
                                   .Nested("list", FieldTable<OverlayDef>()
                                                       .Field("rowHeight", &OverlayDef::rowHeight)
                                                       .Field("columnWidth", &OverlayDef::columnWidth)
                                                       .Field("columns", &OverlayDef::columns)
                                                       .Field("visibleRows", &OverlayDef::visibleRows));
    return SceneData::ReadCached(OverlayFile, fields);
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

// Builds one entry of a list and wires what the item classes have in common. Item must offer
// priceText, the three buttons, BuySkin and EquipSkin. The caller still has to subscribe the
// unequip button, since skins answer it with a different method, and to store the picture, since
// that member has another name in each class; root and picture are handed over through `parts` for
// this.
template <class Item>
Item& MakeItem(const json& layout, engine::GameObject& list, std::int32_t id, ItemParts& parts) {
    // The layout is shared by all items, so the name goes into a copy: id 2 becomes "Item2".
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
engine::GameObject& MakePanel(const OverlayDef& layout, const std::string& kind, engine::Transform& parent) {
    // `kind` drives both the object name and the text references: "Belt" gives "BeltPanel",
    // "Shop/BeltTitle" and "Shop/BeltHint". A new kind therefore needs texts under those names.
    json entry = layout.panel;
    entry["name"] = kind + "Panel";
    engine::GameObject& panel = Layout::Build(entry, &parent);
    const auto translate = [&panel](const char* path, const std::string& reference) {
        Translations::Attach(FindByPath(panel, path), FindComponent<engine::Text>(panel, path), reference);
    };
    translate(TitleText, "Shop/" + kind + "Title");
    translate(HintText, "Shop/" + kind + "Hint");
    engine::GameObject& list = FindByPath(panel, List);
    // The paging values are set here, before items are added, and ShowArrows reads visibleRows
    // back from this component later.
    auto& scroll = list.AddComponent<engine::ScrollList>();
    scroll.rowHeight = layout.rowHeight;
    scroll.columnWidth = layout.columnWidth;
    scroll.columns = layout.columns;
    scroll.visibleRows = layout.visibleRows;
    // The handlers hold a plain reference to the list component, so it must live as long as the
    // buttons can be clicked. Both belong to this panel.
    FindComponent<engine::Button>(panel, UpButton).onClick.Subscribe([&scroll] { scroll.ScrollBy(-1); });
    FindComponent<engine::Button>(panel, DownButton).onClick.Subscribe([&scroll] { scroll.ScrollBy(1); });
    // The panel starts hidden; the builders go on filling it in that state.
    panel.SetActive(false);
    return panel;
}

// Arrows only where the list does not fit.
void ShowArrows(engine::GameObject& panel) {
    auto& scroll = FindComponent<engine::ScrollList>(panel, List);
    // Called after the item loop, so that the row count takes in the whole list. With visibleRows
    // at 2, a RowCount of 3 shows both arrows and a RowCount of 2 hides them.
    const bool pages = scroll.RowCount() > scroll.visibleRows;
    FindByPath(panel, UpButton).SetActive(pages);
    FindByPath(panel, DownButton).SetActive(pages);
    scroll.Refresh();
}

// The shop component sits on the overlay, while its panel is a child that the shop knows as
// beltParent. Items are added in catalogue order, so an item's place in skinShopItems equals its
// belt id.
BeltSkinShop& BuildBelts(const OverlayDef& layout, const Catalogue& catalogue, engine::GameObject& overlay) {
    engine::GameObject& panel = MakePanel(layout, "Belt", overlay.transform());
    auto& shop = overlay.AddComponent<BeltSkinShop>();
    shop.beltParent = &panel;
    shop.quitButton = &FindComponent<engine::Button>(panel, QuitButton);
    for (const BeltData& belt : catalogue.belts) {
        ItemParts parts;
        auto& item = MakeItem<BeltSkinShopItem>(layout.item, FindByPath(panel, List), belt.id, parts);
        item.beltData = belt;
        item.profitText = &FindComponent<engine::Text>(*parts.root, ProfitText);
        item.beltImage = parts.picture;
        item.unequipButton->onClick.Subscribe(&item, &BeltSkinShopItem::UnequipSkin);
        shop.skinShopItems.emplace_back(&item);
    }
    ShowArrows(panel);
    return shop;
}

// Works like BuildBelts, but makes a second object for each pet: the model that stands in the
// world. It hangs below `petRoot` instead of the overlay, so hiding the overlay does not hide it.
PetSkinShop& BuildPets(const OverlayDef& layout, const Catalogue& catalogue, engine::GameObject& overlay,
                       engine::GameObject& petRoot) {
    engine::GameObject& panel = MakePanel(layout, "Pet", overlay.transform());
    auto& shop = overlay.AddComponent<PetSkinShop>();
    shop.petParent = &panel;
    shop.quitButton = &FindComponent<engine::Button>(panel, QuitButton);
    for (const PetEntry& pet : catalogue.pets) {
        ItemParts parts;
        auto& item = MakeItem<PetSkinShopItem>(layout.item, FindByPath(panel, List), pet.data.id, parts);
        item.petData = pet.data;
        item.profitText = &FindComponent<engine::Text>(*parts.root, ProfitText);
        item.petImage = parts.picture;
        // The picture takes the colour of the pet's body, its first part.
        if (!pet.model.empty() && pet.model.front().contains("color"))
            parts.picture->color = Data::Color(pet.model.front()["color"]);
        item.unequipButton->onClick.Subscribe(&item, &PetSkinShopItem::UnequipSkin);
        engine::GameObject& model = engine::CreateGameObject("Pet" + std::to_string(pet.data.id), &petRoot.transform());
        {
            // Build has the overlay file as the current one, but the model parts come from the
            // catalogue. This scope makes an error in a part name the catalogue, and the overlay
            // file is current again when the block ends.
            const SceneData::FileScope file(CatalogueFile);
            Layout::BuildAll(pet.model, &model.transform());
        }
        // All models start hidden; the item reaches its own through petVisual.
        model.SetActive(false);
        item.petVisual = &model;
        shop.skinShopItems.emplace_back(&item);
    }
    ShowArrows(panel);
    return shop;
}

// Follows the same steps as the other two, with the profit text hidden and the look used for
// nothing but the picture's colour.
SkinShop& BuildSkins(const OverlayDef& layout, const Catalogue& catalogue, engine::GameObject& overlay) {
    engine::GameObject& panel = MakePanel(layout, "Skin", overlay.transform());
    auto& shop = overlay.AddComponent<SkinShop>();
    shop.skinParent = &panel;
    shop.quitButton = &FindComponent<engine::Button>(panel, QuitButton);
    for (const SkinEntry& skin : catalogue.skins) {
        ItemParts parts;
        auto& item = MakeItem<SkinShopItem>(layout.item, FindByPath(panel, List), skin.data.id, parts);
        item.skinData = skin.data;
        // A skin has no effect to show; its picture takes the skin's shirt colour.
        FindByPath(*parts.root, ProfitText).SetActive(false);
        parts.picture->color = skin.look.shirt;
        item.skinImage = parts.picture;
        // Taking off a skin has to leave the player in some look, hence the method that equips the
        // default one. Numbered makes sure that skin 0 exists for this.
        item.unequipButton->onClick.Subscribe(&item, &SkinShopItem::UnequipSkinAndEquipDefaultSkin);
        shop.skinShopItems.emplace_back(&item);
    }
    ShowArrows(panel);
    return shop;
}

// --- Shop spots ----------------------------------------------------------------------------

struct Pose {
    // Both values are local to the spot's object, so they move and turn with the spot.
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
};

const FieldTable<Pose>& PoseFields() {
    static const auto table = FieldTable<Pose>().Field("position", &Pose::position).Field("eulerAngles", &Pose::eulerAngles);
    return table;
}

struct Box {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

const FieldTable<Box>& BoxFields() {
    static const auto table = FieldTable<Box>().Field("position", &Box::position).Field("size", &Box::size);
    return table;
}

// The parts of every spot, from data/ui/ShopSpot.json.
struct SpotTemplates {
    json stall, booth, label;
    // The poses and boothTrigger serve booths; `trigger` is the volume of a stall.
    Pose boothEnter, boothExit;
    Box boothTrigger, trigger;
    float ringDiameter = 2.6f;  // (m)
    glm::vec3 ringPosition{0.0f, 0.02f, 1.6f};
};

const SpotTemplates& Spot() {
    static const auto fields = FieldTable<SpotTemplates>()
                                   .Required("stall", &SpotTemplates::stall, Data::List)
                                   .Required("booth", &SpotTemplates::booth, Data::List)
                                   .Required("label", &SpotTemplates::label)
                                   .Nested("boothEnter", &SpotTemplates::boothEnter, PoseFields())
                                   .Nested("boothExit", &SpotTemplates::boothExit, PoseFields())
                                   .Nested("boothTrigger", &SpotTemplates::boothTrigger, BoxFields())
                                   .Nested("trigger", &SpotTemplates::trigger, BoxFields())
                                   .Field("ringDiameter", &SpotTemplates::ringDiameter)
                                   .Field("ringPosition", &SpotTemplates::ringPosition);
    return SceneData::ReadCached(SpotFile, fields);
}

struct SpotDef {
    std::string name = "Shop";
    Layout::Placement placement;
    Shop::ShopType shopType = Shop::ShopType::Belt;
    glm::u8vec4 defaultColor{255, 255, 255, 200};
    glm::u8vec4 openColor{90, 225, 110, 230};
    // Stays JSON because BuildSpot writes it unchanged into the roof part's "color" before that
    // part is built.
    json roofColor = json::array({220, 70, 60});
    bool booth = false;
};

// The words a layout entry may use for shopType. KindName goes the other way, so a new type needs
// a line in both.
const Data::EnumNames<Shop::ShopType>& ShopTypeNames() {
    static const Data::EnumNames<Shop::ShopType> names = {
        {"Belt", Shop::ShopType::Belt}, {"Pet", Shop::ShopType::Pet}, {"Skin", Shop::ShopType::Skin}};
    return names;
}

// The result becomes part of a text reference, as in "Shop/PetSpot". Belt is the default case, so
// a type without its own case gets the belt texts.
const char* KindName(Shop::ShopType type) {
    switch (type) {
        case Shop::ShopType::Pet: return "Pet";
        case Shop::ShopType::Skin: return "Skin";
        default: return "Belt";
    }
}

// An empty object that serves as a position and rotation for SkinShopTrigger::SetPoses.
engine::GameObject& PoseMarker(const char* name, engine::Transform& parent, const Pose& pose) {
    engine::GameObject& marker = engine::CreateGameObject(name, &parent);
    marker.transform().SetLocalPosition(pose.position);
    marker.transform().SetLocalRotation(engine::Mathf::Euler(pose.eulerAngles));
    return marker;
}

// The box is placed by moving the object, not the collider, so box.position is relative to
// `parent` and box.size is the collider's own size.
engine::GameObject& TriggerVolume(engine::Transform& parent, const Box& box) {
    engine::GameObject& trigger = engine::CreateGameObject("Trigger", &parent);
    trigger.layer = Layers::Trigger;
    trigger.transform().SetLocalPosition(box.position);
    auto& volume = trigger.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(box.size);
    return trigger;
}

// Entering the booth opens its shop; whichever close button then closes the shop lets the
// player out after the shop has closed.
void BindBooth(SkinShopTrigger& booth, Shop& shop) {
    // The quit buttons belong to the overlay and not to the booth, so the callback may run when
    // the booth is gone; the Ref is tested before ExitShop is called.
    const engine::Ref<SkinShopTrigger> boothRef = &booth;
    // One shared callback object serves both Subscribe and Unsubscribe. It is made empty first,
    // because the function assigned to it below must refer to it. That function holds it weakly,
    // as a strong pointer would make the callback keep itself alive; the OnShopEnter handler is
    // its owner.
    auto letOut = std::make_shared<engine::Callback<>>();
    // The HUD is looked up at each call and not while binding, so a spot can be built before the
    // ShopHUD is set. The three shops and their quit buttons must exist once a booth is entered.
    const auto quitButtons = [] {
        ShopHUD& hud = *GameManager::Instance().shopHUD;
        return std::array<engine::Button*, 3>{hud.beltSkinShop->quitButton.Get(), hud.petSkinShop->quitButton.Get(),
                                              hud.skinShop->quitButton.Get()};
    };
    *letOut = engine::Callback<>([boothRef, letOut = std::weak_ptr(letOut), quitButtons] {
        // Removed from all three buttons, not just the clicked one. Otherwise entering, closing
        // and entering again would leave two subscriptions, and the next close would call ExitShop
        // twice.
        for (engine::Button* button : quitButtons())
            if (auto callback = letOut.lock()) button->onClick.Unsubscribe(*callback);
        if (boothRef) boothRef->ExitShop();
    });
    booth.OnShopEnter.Subscribe([letOut, quitButtons, &shop] {
        // OpenShop runs before letOut is subscribed, so anything it hooks to the quit buttons
        // comes ahead of letOut in the order of subscription.
        shop.OpenShop();
        for (engine::Button* button : quitButtons()) button->onClick.Subscribe(*letOut);
    });
}

engine::GameObject& BuildSpot(const json& entry, engine::Transform* parent) {
    // The "colors" block writes into the same SpotDef as the outer fields, as "list" does in
    // Overlay.
    static const auto fields = Layout::Fields<SpotDef>()
                                   .Field("name", &SpotDef::name)
                                   .Include(Layout::PlacementFields(), &SpotDef::placement)
                                   .Field("shopType", &SpotDef::shopType, Data::Enum(ShopTypeNames()))
                                   .Nested("colors", FieldTable<SpotDef>()
                                                         .Field("default", &SpotDef::defaultColor, Data::Color8)
                                                         .Field("open", &SpotDef::openColor, Data::Color8))
                                   .Field("roofColor", &SpotDef::roofColor, [](const json& value) {
                                       Data::Color(value);  // refused unless it reads as a colour
                                       return value;
                                   })
                                   .Field("booth", &SpotDef::booth);
    // Read before the file scope below is opened, so a mistake in the entry is reported against
    // the file that holds the entry, while one in the shared parts is reported against SpotFile.
    const SpotDef def = fields.Read(entry);
    const SpotTemplates& templates = Spot();
    engine::ConstructionScope scope(engine::CurrentScene());
    const SceneData::FileScope file(SpotFile);

    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);
    // Each part is copied, since the templates are shared by all spots and the roof colour differs
    // from spot to spot. The part must be named exactly "Roof" to take it; the others keep their
    // own colours.
    for (json part : def.booth ? templates.booth : templates.stall) {
        if (part.value("name", "") == "Roof") part["color"] = def.roofColor;
        Layout::Build(part, &object.transform());
    }

    Shop& shop = object.AddComponent<Shop>();
    shop.shopType = def.shopType;
    shop.defaultColor = def.defaultColor;
    shop.openColor = def.openColor;
    engine::GameObject& ring = engine::CreateGameObject("Ring", &object.transform());
    ring.transform().SetLocalPosition(templates.ringPosition);
    // The diameter goes on x and z, so 2.6 gives a scale of (2.6, 1, 2.6).
    ring.transform().SetLocalScale({templates.ringDiameter, 1.0f, templates.ringDiameter});
    auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring);
    ringRenderer.castShadow = false;
    shop.circle = &ringRenderer;

    // The label layout must contain an object "Name" with a Text; its words depend on the shop
    // type and not on def.name.
    engine::GameObject& sign = Layout::Build(templates.label, &object.transform());
    Translations::Attach(FindByPath(sign, "Name"), FindComponent<engine::Text>(sign, "Name"),
                         std::string("Shop/") + KindName(def.shopType) + "Spot");

    // A booth goes through SkinShopTrigger, which needs its two poses and the quit buttons to let
    // the player out again. A stall opens the shop straight from its zone. The markers are
    // children of the spot, not of the trigger, so moving the trigger box leaves them in place.
    if (def.booth) {
        engine::GameObject& trigger = TriggerVolume(object.transform(), templates.boothTrigger);
        auto& booth = trigger.AddComponent<SkinShopTrigger>();
        booth.SetPoses(PoseMarker("Enter", object.transform(), templates.boothEnter).transform(),
                       PoseMarker("Exit", object.transform(), templates.boothExit).transform());
        BindBooth(booth, shop);
    } else {
        auto& zone = TriggerVolume(object.transform(), templates.trigger).AddComponent<ShopZoneTrigger>();
        zone.OnEnter.Subscribe(&shop, &Shop::OpenShop);
    }
    return object;
}

}  // namespace

// Keeps the numbered copy, one for each data folder, because the definition from ReadCached is
// const and has no ids yet. Map entries stay where they are, so a returned reference remains valid
// after the folder is changed.
const Catalogue& LoadCatalogue() {
    static std::map<std::filesystem::path, Catalogue> catalogues;
    auto it = catalogues.find(SceneData::Directory());
    if (it == catalogues.end()) {
        const Catalogue& read = SceneData::ReadCached(CatalogueFile, CatalogueFields());
        // ReadCached has closed its own scope by now, and Numbered can still fail. In that case
        // nothing is stored, so the next call checks the catalogue again.
        const SceneData::FileScope file(CatalogueFile);
        it = catalogues.emplace(SceneData::Directory(), Numbered(read)).first;
    }
    return it->second;
}

// Returns the HUD and passes the pets' root out through `petRoot`. That root is made under
// `parent`, beside the overlay, and before BuildPets, which hangs the models on it.
ShopHUD& Build(engine::Transform* parent, engine::GameObject*& petRoot) {
    const OverlayDef& layout = Overlay();
    const Catalogue& catalogue = LoadCatalogue();
    const SceneData::FileScope file(OverlayFile);

    petRoot = &engine::CreateGameObject("Pet", parent);
    petRoot->AddComponent<PetFollower>();

    engine::GameObject& overlay = Layout::Build(layout.canvas, parent);
    Layout::Build(layout.backdrop, &overlay.transform());
    auto& hud = overlay.AddComponent<ShopHUD>();
    // These pointers are what BindBooth follows to reach the quit buttons, so all three must be
    // set.
    hud.beltSkinShop = &BuildBelts(layout, catalogue, overlay);
    hud.petSkinShop = &BuildPets(layout, catalogue, overlay, *petRoot);
    hud.skinShop = &BuildSkins(layout, catalogue, overlay);
    // Hidden last, when the shops and their items are complete; showing the overlay or the pet
    // root is left to other code.
    overlay.SetActive(false);
    petRoot->SetActive(false);
    return hud;
}

}  // namespace ShopSetup

// Ties the "shop" key to BuildSpot. RegisterScenes calls this before it registers the scenes whose
// layouts may use the key.
void RegisterShopLayoutBuilders() { Layout::Register("shop", ShopSetup::BuildSpot); }
