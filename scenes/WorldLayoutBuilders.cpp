/*
 * Builds the physical parts of a level from JSON entries: solid blocks, ground, crates that can be
 * pushed, dead zones and the bounds of a world. Each builder reads its entry into a struct,
 * creates the object, assigns the layer and adds a box collider. Sizes of zones and walls go into
 * the local scale, with the collider left at its own dimensions. RegisterWorldLayoutBuilders makes
 * the builders known to Layout by name and has to run before a level that uses them is built.
 */
#include "scenes/WorldLayoutBuilders.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/LayoutBuilders.h"
#include "src/player/DeadZone.h"

namespace {

using nlohmann::json;

// "Solid" is passed as the fallback name. There is no Rigidbody here, which is what sets this
// block apart from a crate.
engine::GameObject& BuildSolid(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = Layout::BuildBlock(Layout::BlockFields().Read(entry), parent, "Solid");
    object.layer = Layers::Ground;
    object.AddComponent<engine::BoxCollider>();
    return object;
}

engine::GameObject& BuildSolidGround(const json& entry, engine::Transform* parent) {
    Layout::BlockDef def = Layout::BlockFields().Read(entry);
    // Set after reading, so shadow settings in the entry are overridden: ground receives shadows
    // and casts none.
    def.castShadow = false;
    def.receiveShadows = true;
    engine::GameObject& object = Layout::BuildBlock(def, parent, "Ground");
    object.layer = Layers::Ground;
    object.AddComponent<engine::BoxCollider>();
    return object;
}

struct CrateDef {
    Layout::BlockDef block;
    std::optional<float> mass;  // (kg); the body's own when absent
    // Unlike the mass, this is written to every crate, so without a "drag" key the body gets 0.5
    // and not its own default.
    float drag = 0.5f;
};

engine::GameObject& BuildCrate(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<CrateDef>()
                                   .Include(Layout::BlockFields(), &CrateDef::block)
                                   .Field("mass", &CrateDef::mass)
                                   .Field("drag", &CrateDef::drag);
    const CrateDef def = fields.Read(entry);
    engine::GameObject& object = Layout::BuildBlock(def.block, parent, "Crate");
    // A layer of its own keeps crates distinct from the Ground layer that solids and walls use.
    object.layer = Layers::Pushable;
    object.AddComponent<engine::BoxCollider>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    if (def.mass) body.SetMass(*def.mass);
    body.SetDrag(def.drag);
    return object;
}

struct DeadZoneDef {
    std::string name = "DeadZone";
    Layout::Placement placement;
    std::optional<glm::vec3> size;
    std::optional<glm::vec4> color;  // shown only with a colour, which helps while laying out a level
};

engine::GameObject& BuildDeadZone(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<DeadZoneDef>()
                                   .Field("name", &DeadZoneDef::name)
                                   .Include(Layout::PlacementFields(), &DeadZoneDef::placement)
                                   .Field("size", &DeadZoneDef::size)
                                   .Field("color", &DeadZoneDef::color, Data::Color);
    const DeadZoneDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);
    // The size becomes the local scale, which also stretches the collider and the marker below.
    if (def.size) object.transform().SetLocalScale(*def.size);
    object.layer = Layers::Trigger;
    if (def.color) {
        // The marker is a child of the zone and so follows its position and scale; only its color
        // is set. It is there to be seen, while the trigger is on the zone object itself.
        Layout::BlockDef marker;
        marker.color = def.color;
        Layout::BuildBlock(marker, &object.transform(), "Marker");
    }
    // As a trigger the box reports what enters it and does not block it, so a falling body passes
    // into the zone.
    object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    object.AddComponent<DeadZone>();
    return object;
}

// Walls round a world that the player cannot pass, and a dead zone under it for whatever falls
// anyway: every world carries one, so no edge leads into an endless fall.
struct WorldBoundsDef {
    std::string name = "Bounds";
    glm::vec3 center{0.0f};          // middle of the walled area, on the ground (m)
    // The second component is the extent along z, so size.y and half.y below are lengths on the
    // ground, not heights.
    glm::vec2 size{200.0f, 200.0f};  // the walled area along x and z (m)
    float wallHeight = 30.0f;        // (m)
    float wallThickness = 1.0f;      // (m)
    float deadZoneDepth = 20.0f;     // the dead zone's top lies this far below the ground (m)
};

// The walls and the dead zone are children of one object placed at the center, so their positions
// are relative to it and moving the center moves them all.
engine::GameObject& BuildWorldBounds(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<WorldBoundsDef>()
                                   .Field("name", &WorldBoundsDef::name)
                                   .Field("center", &WorldBoundsDef::center)
                                   .Field("size", &WorldBoundsDef::size)
                                   .Field("wallHeight", &WorldBoundsDef::wallHeight)
                                   .Field("wallThickness", &WorldBoundsDef::wallThickness)
                                   .Field("deadZoneDepth", &WorldBoundsDef::deadZoneDepth);
    const WorldBoundsDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    object.transform().SetLocalPosition(def.center);

    // Invisible walls on the four sides, standing on the ground.
    const glm::vec2 half = def.size * 0.5f + def.wallThickness * 0.5f;
    // The box is centered on its position, so half the height puts its foot on the ground: 30 m
    // high means a middle at 15.
    const float wallY = def.wallHeight * 0.5f;
    // North and south are longer by two thicknesses (202 for the defaults) and close the corners;
    // east and west keep the plain 200 and fit between them.
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 size;
    } walls[] = {
        {"WallNorth", {0.0f, wallY, half.y}, {def.size.x + 2.0f * def.wallThickness, def.wallHeight, def.wallThickness}},
        {"WallSouth", {0.0f, wallY, -half.y}, {def.size.x + 2.0f * def.wallThickness, def.wallHeight, def.wallThickness}},
        {"WallEast", {half.x, wallY, 0.0f}, {def.wallThickness, def.wallHeight, def.size.y}},
        {"WallWest", {-half.x, wallY, 0.0f}, {def.wallThickness, def.wallHeight, def.size.y}},
    };
    for (const auto& wall : walls) {
        engine::GameObject& side = engine::CreateGameObject(wall.name, &object.transform());
        side.transform().SetLocalPosition(wall.position);
        side.transform().SetLocalScale(wall.size);
        // Same layer as solid blocks. Only a collider is added and nothing that draws, so the wall
        // stays invisible.
        side.layer = Layers::Ground;
        side.AddComponent<engine::BoxCollider>();
    }

    // Under the whole area and past the walls, deep enough to catch a fall from anywhere.
    engine::GameObject& below = engine::CreateGameObject("DeadZone", &object.transform());
    constexpr float kDeadZoneThickness = 10.0f;
    // The extra half thickness puts the top, not the middle, at the given depth. A depth of 20
    // gives a middle at -25 and a box from -30 to -20.
    below.transform().SetLocalPosition({0.0f, -def.deadZoneDepth - kDeadZoneThickness * 0.5f, 0.0f});
    // Twice the area on each side: 400 x 400 for the defaults, reaching 200 from the center where
    // the walls end at 101.
    below.transform().SetLocalScale({def.size.x * 2.0f, kDeadZoneThickness, def.size.y * 2.0f});
    below.layer = Layers::Trigger;
    below.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    below.AddComponent<DeadZone>();
    return object;
}

}  // namespace

// These names are the kinds that the level data uses.
void RegisterWorldLayoutBuilders() {
    Layout::Register("solid", BuildSolid);
    Layout::Register("solidGround", BuildSolidGround);
    Layout::Register("crate", BuildCrate);
    Layout::Register("deadZone", BuildDeadZone);
    Layout::Register("worldBounds", BuildWorldBounds);
}
