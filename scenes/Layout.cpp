/*
 * Dispatches layout entries to the builder registered for their "kind", and places objects from
 * their position and angles. Builders may call back into Build or BuildAll for nested entries,
 * which is how a layout becomes a tree.
 */
#include "scenes/Layout.h"

#include <map>
#include <memory>

#include "engine/Math/Mathf.h"
#include "scenes/SceneData.h"

namespace Layout {

namespace {
// A function-local map exists from its first use, so registration does not depend on the
// initialization order of other files.
std::map<std::string, Builder>& Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}
}  // namespace

void Register(const std::string& kind, Builder builder) { Builders()[kind] = std::move(builder); }

engine::GameObject& Build(const nlohmann::json& entry, engine::Transform* parent) {
    // Declared out here so that the scope, if one is opened, lasts until the builder has returned.
    std::unique_ptr<SceneData::FileScope> file;
    if (entry.is_object())
        if (const auto it = entry.find("_file"); it != entry.end() && it->is_string())
            file = std::make_unique<SceneData::FileScope>(it->get<std::string>());
    // An entry that is no object yields end() as well, so it fails with the same "missing" error
    // as one without a kind.
    const auto kind = entry.is_object() ? entry.find("kind") : entry.end();
    if (kind == entry.end() || !kind->is_string()) Data::Fail(Data::EntryName(entry), "kind", "missing");
    auto it = Builders().find(kind->get<std::string>());
    if (it == Builders().end())
        Data::Fail(Data::EntryName(entry), "kind", "unknown kind \"" + kind->get<std::string>() + "\"");
    return it->second(entry, parent);
}

// An entry that throws ends the list; the ones before it are already built.
void BuildAll(const nlohmann::json& entries, engine::Transform* parent) {
    for (const auto& entry : entries) Build(entry, parent);
}

void BuildAll(const nlohmann::json* entries, engine::Transform* parent) {
    if (entries) BuildAll(*entries, parent);
}

void Placement::Apply(engine::GameObject& object) const {
    engine::Transform& t = object.transform();
    if (position) t.SetLocalPosition(*position);
    if (eulerAngles) t.SetLocalRotation(engine::Mathf::Euler(*eulerAngles));
}

const FieldTable<Placement>& PlacementFields() {
    static const auto table =
        FieldTable<Placement>().Field("position", &Placement::position).Field("eulerAngles", &Placement::eulerAngles);
    return table;
}

void Place(engine::GameObject& object, const nlohmann::json& entry) {
    Placement placement;
    if (entry.contains("position")) placement.position = Data::Vec3(entry["position"]);
    if (entry.contains("eulerAngles")) placement.eulerAngles = Data::Vec3(entry["eulerAngles"]);
    placement.Apply(object);
}

}  // namespace Layout
