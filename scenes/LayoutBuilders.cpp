/*
 * Supplies the builders for the basic layout kinds: camera, light, render settings, block, ground,
 * group and include. Most read their entry through a static field table into a small Def struct,
 * then create an object under the given parent and copy over the values that were present. Group
 * and include go back into Layout for further entries, so they can nest. RegisterLayoutBuilders
 * has to run before a layout that uses these kinds is built.
 */
#include "scenes/LayoutBuilders.h"

#include <map>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"

namespace Layout {

// The mesh names the data may use. A new primitive needs a line here before a "mesh" key can name
// it.
const Data::EnumNames<engine::PrimitiveMesh>& MeshNames() {
    static const Data::EnumNames<engine::PrimitiveMesh> names = {
        {"box", engine::PrimitiveMesh::Box},           {"sphere", engine::PrimitiveMesh::Sphere},
        {"cylinder", engine::PrimitiveMesh::Cylinder}, {"capsule", engine::PrimitiveMesh::Capsule},
        {"plane", engine::PrimitiveMesh::Plane},       {"ring", engine::PrimitiveMesh::Ring},
    };
    return names;
}

// The shared table for the block and ground kinds. PlacementFields is included, so "position" and
// "eulerAngles" sit directly in the entry, not in an object of their own.
const FieldTable<BlockDef>& BlockFields() {
    static const auto table = Fields<BlockDef>()
                                  .Field("name", &BlockDef::name)
                                  .Include(PlacementFields(), &BlockDef::placement)
                                  .Field("size", &BlockDef::size)
                                  .Field("mesh", &BlockDef::mesh, Data::Enum(MeshNames()))
                                  .Field("color", &BlockDef::color, Data::Color)
                                  .Field("castShadow", &BlockDef::castShadow)
                                  .Field("receiveShadows", &BlockDef::receiveShadows);
    return table;
}

// Builds from a filled BlockDef, so a caller can change the values between reading and building,
// as the ground does. The default name applies only when the entry has none.
engine::GameObject& BuildBlock(const BlockDef& def, engine::Transform* parent, const std::string& defaultName) {
    engine::GameObject& object = engine::CreateGameObject(def.name.value_or(defaultName), parent);
    def.placement.Apply(object);
    // The size is a scale, not a length: [2, 1, 4] stretches the mesh to 2, 1 and 4 times its own
    // extent along its local axes. Without it the scale is left alone.
    if (def.size) object.transform().SetLocalScale(*def.size);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // The mesh and the two shadow flags are assigned unconditionally, so the defaults of BlockDef
    // win over those of the renderer. The colour is set only when given.
    renderer.mesh = def.mesh;
    if (def.color) renderer.material.color = *def.color;
    renderer.castShadow = def.castShadow;
    renderer.receiveShadows = def.receiveShadows;
    return object;
}

}  // namespace Layout

namespace {

using nlohmann::json;

// What a camera entry can set. The optional members left empty keep the Camera component's own
// values.
struct CameraDef {
    std::string name = "Main Camera";
    Layout::Placement placement;
    std::optional<float> fieldOfView;       // (degrees)
    std::optional<glm::vec4> background;    // 0..255 RGB(A)
};

engine::GameObject& BuildCamera(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<CameraDef>()
                                   .Field("name", &CameraDef::name)
                                   .Include(Layout::PlacementFields(), &CameraDef::placement)
                                   .Field("fieldOfView", &CameraDef::fieldOfView)
                                   .Field("background", &CameraDef::background, Data::Color);
    const CameraDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    // The tag is fixed whatever name the entry gives, so renaming a camera in the data does not
    // affect a lookup by tag.
    object.tag = "MainCamera";
    def.placement.Apply(object);
    auto& camera = object.AddComponent<engine::Camera>();
    if (def.fieldOfView) camera.fieldOfView = *def.fieldOfView;
    // Data::Color converted the channels while reading: 255 in the file arrives here as 1.
    if (def.background) camera.backgroundColor = *def.background;
    return object;
}

// What a light entry can set, with the same rule for empty optionals as the camera. The direction
// comes from the placement's angles.
struct LightDef {
    std::string name = "Sun";
    Layout::Placement placement;
    std::optional<glm::vec3> color;  // 0..255 RGB
    std::optional<float> intensity;
};

engine::GameObject& BuildLight(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<LightDef>()
                                   .Field("name", &LightDef::name)
                                   .Include(Layout::PlacementFields(), &LightDef::placement)
                                   .Field("color", &LightDef::color, Data::Rgb)
                                   .Field("intensity", &LightDef::intensity);
    const LightDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);
    auto& light = object.AddComponent<engine::Light>();
    if (def.color) light.color = *def.color;
    if (def.intensity) light.intensity = *def.intensity;
    return object;
}

// The fog distances and colour are separate optionals, so an entry can switch fog on and override
// just one of them.
struct RenderSettingsDef {
    std::optional<glm::vec3> ambient;  // 0..255 RGB
    bool fog = false;                  // on when the entry has "fog"
    std::optional<glm::vec3> fogColor;
    std::optional<float> fogStart;     // (m)
    std::optional<float> fogEnd;       // (m)
};

// The scene-wide look: ambient light and fog. Without a renderer there is nothing to set.
engine::GameObject& BuildRenderSettings(const json& entry, engine::Transform* parent) {
    static const auto fields =
        Layout::Fields<RenderSettingsDef>()
            .Field("ambient", &RenderSettingsDef::ambient, Data::Rgb)
            .Nested("fog", FieldTable<RenderSettingsDef>()
                               .Field("color", &RenderSettingsDef::fogColor, Data::Rgb)
                               .Field("start", &RenderSettingsDef::fogStart)
                               .Field("end", &RenderSettingsDef::fogEnd));
    RenderSettingsDef def = fields.Read(entry);
    // The presence of the key is the switch, and the table does not fill this flag. "fog": {}
    // turns fog on with the colour and distances the renderer already has.
    def.fog = entry.contains("fog");
    engine::GameObject& object = engine::CreateGameObject("RenderSettings", parent);
    auto* renderer = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    // The object is returned even without a renderer, because a builder must hand back a
    // reference. The entry has been read by then, so bad data is still reported in a run without
    // rendering.
    if (!renderer) return object;
    engine::RenderSettings& settings = renderer->settings;
    if (def.ambient) settings.ambientColor = *def.ambient;
    if (def.fog) {
        // Fog is only ever turned on here. An entry without "fog" leaves the renderer's current
        // setting as it was, including one made by an earlier layout.
        settings.fog = true;
        if (def.fogColor) settings.fogColor = *def.fogColor;
        if (def.fogStart) settings.fogStart = *def.fogStart;
        if (def.fogEnd) settings.fogEnd = *def.fogEnd;
    }
    return object;
}

// A solid shape of the world: a renderer, sized by "size" ([x, y, z] scale).
engine::GameObject& BuildBlock(const json& entry, engine::Transform* parent) {
    return Layout::BuildBlock(Layout::BlockFields().Read(entry), parent);
}

// The ground: a block that takes shadows and casts none.
engine::GameObject& BuildGround(const json& entry, engine::Transform* parent) {
    Layout::BlockDef def = Layout::BlockFields().Read(entry);
    // Set after reading, so "castShadow" and "receiveShadows" are accepted in a ground entry but
    // have no effect.
    def.castShadow = false;
    def.receiveShadows = true;
    return Layout::BuildBlock(def, parent, "Ground");
}

struct GroupDef {
    std::string name = "Group";
    Layout::Placement placement;
    // Points into the entry instead of copying the list, so it is valid only as long as that entry
    // is. Null when there are no children, which BuildAll takes as nothing to build.
    const json* children = nullptr;  // in the entry
};

engine::GameObject& BuildGroup(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<GroupDef>()
                                   .Field("name", &GroupDef::name)
                                   .Include(Layout::PlacementFields(), &GroupDef::placement)
                                   .Field("children", &GroupDef::children, Data::ListIn);
    const GroupDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(object);
    // The children get the group's transform as parent, so their positions count from the group.
    // With the group at [10, 0, 0] and unrotated, a child at [1, 0, 0] stands 11 along x from the
    // group's parent.
    Layout::BuildAll(def.children, &object.transform());
    return object;
}

// Another file's entry, built here: the entry's other keys replace the file's own, so each
// includer places the shared piece (the settings panel of the HUD and of the menu).
engine::GameObject& BuildInclude(const json& entry, engine::Transform* parent) {
    const auto file = entry.find("file");
    if (file == entry.end() || !file->is_string())
        throw DataError(SceneData::CurrentFile(), "include", "file", "names no file of data/");
    // Copied because the includer's keys are written into it; the cached file must stay unchanged
    // for the next include.
    json merged = SceneData::LoadCached(file->get<std::string>());
    for (const auto& [key, value] : entry.items())
        if (key != "kind" && key != "file") merged[key] = value;
    // Opened only after the checks above, so a bad "file" key is reported against the including
    // file, while the merged entry is built with the included one current.
    const SceneData::FileScope scope(file->get<std::string>());
    // The kind now comes from the included file. If that is "include" too, the next file is
    // resolved the same way and the outer keys still win.
    return Layout::Build(merged, parent);
}

}  // namespace

// Calling this again is harmless to the table, since registering a kind twice replaces its
// builder. It also replaces a builder registered earlier under one of these names.
void RegisterLayoutBuilders() {
    Layout::Register("include", BuildInclude);
    Layout::Register("camera", BuildCamera);
    Layout::Register("light", BuildLight);
    Layout::Register("renderSettings", BuildRenderSettings);
    Layout::Register("block", BuildBlock);
    Layout::Register("ground", BuildGround);
    Layout::Register("group", BuildGroup);
}
