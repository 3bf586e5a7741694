// Reading an input-actions table from its JSON document.
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Input/Actions/InputActionAsset.h"
#include "engine/Input/InputText.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Never returns, which lets ReadType end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputActionError(where + ": " + what);
}

// A missing key and an explicit null look the same to the callers, which turn both into a default.
// The shared null is static, so the returned reference stays valid.
const Json& Member(const Json& object, const char* key) {
    static const Json none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

std::string ReadString(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key);
    if (value.is_null()) return {};
    if (!value.is_string()) Fail(where, "\"" + std::string(key) + "\" must be text");
    return value.get<std::string>();
}

bool ReadBool(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key);
    if (value.is_null()) return false;
    if (!value.is_boolean()) Fail(where, "\"" + std::string(key) + "\" must be true or false");
    return value.get<bool>();
}

// Returns a reference into the document, or to a static empty array when the key is missing, so
// callers can loop without a test. The document must outlive the result.
const Json& ReadArray(const Json& object, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    const Json& value = Member(object, key);
    if (value.is_null()) return empty;
    if (!value.is_array()) Fail(where, "\"" + std::string(key) + "\" must be an array");
    return value;
}

// Needed before members are read: a lookup by key in a JSON value that is not an object finds
// nothing, so a wrong entry would pass for one with all its keys missing.
void RequireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "must be an object");
}

InputActionType ReadType(const Json& action, const std::string& where) {
    const std::string type = ReadString(action, "type", where);
    // An action without a type is a Value action, the same default as in InputActionSettings.
    if (type.empty() || InputText::EqualsIgnoreCase(type, "Value")) return InputActionType::Value;
    if (InputText::EqualsIgnoreCase(type, "Button")) return InputActionType::Button;
    if (InputText::EqualsIgnoreCase(type, "PassThrough")) return InputActionType::PassThrough;
    Fail(where, "unknown type \"" + type + "\" (expected Value, Button or PassThrough)");
}

// Every id in the document, to report the second use of one.
class IdRegistry {
public:
    // Registers the id of what is described as label, found at where.
    void Add(const std::string& id, const std::string& label, const std::string& where) {
        // Ids are optional, so entries without one never clash.
        if (id.empty()) return;
        // emplace leaves an existing entry alone, so the message names the first user of the id
        // while its place is that of the second.
        const auto [it, added] = _ids.emplace(id, label);
        if (!added) Fail(where, "id \"" + id + "\" is already used by " + it->second);
    }

private:
    // From id to the description of the entry that uses it.
    std::map<std::string, std::string> _ids;
};

// Adds one map with its actions and bindings to the asset. Errors throw halfway and leave the
// asset partly filled; FromJson owns it and drops it in that case.
void ReadMap(InputActionAsset& asset, const Json& mapJson, std::size_t mapIndex, const std::string& tableWhere,
             IdRegistry& ids) {
    // Until the name is known the place is given by position, counted from 1: index 0 reads as
    // "map #1". Once the name is read it replaces the number, and actions and control schemes do
    // the same.
    std::string where = tableWhere + ", map #" + std::to_string(mapIndex + 1);
    RequireObject(mapJson, where);
    const std::string name = ReadString(mapJson, "name", where);
    if (name.empty()) Fail(where, "has no \"name\"");
    where = tableWhere + ", map \"" + name + "\"";
    const std::string id = ReadString(mapJson, "id", where);
    ids.Add(id, "map \"" + name + "\"", where);
    // Tested before AddMap, which has its own check, so that the message has the same form of
    // place as the others here.
    if (asset.FindActionMap(name)) Fail(where, "is listed twice");
    InputActionMap& map = asset.AddMap(name, id);

    // Actions come before bindings, whatever their order in the document, because bindings refer
    // to actions by name.
    const Json& actions = ReadArray(mapJson, "actions", where);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::string actionWhere = where + ", action #" + std::to_string(i + 1);
        RequireObject(actions[i], actionWhere);
        InputActionSettings settings;
        settings.name = ReadString(actions[i], "name", actionWhere);
        if (settings.name.empty()) Fail(actionWhere, "has no \"name\"");
        actionWhere = where + ", action \"" + settings.name + "\"";
        settings.type = ReadType(actions[i], actionWhere);
        settings.id = ReadString(actions[i], "id", actionWhere);
        settings.expectedControlType = ReadString(actions[i], "expectedControlType", actionWhere);
        settings.processors = ReadString(actions[i], "processors", actionWhere);
        settings.interactions = ReadString(actions[i], "interactions", actionWhere);
        settings.initialStateCheck = ReadBool(actions[i], "initialStateCheck", actionWhere);
        // The label carries the map's name, since two maps may each have an action of the same
        // name.
        ids.Add(settings.id, "action \"" + name + "/" + settings.name + "\"", actionWhere);
        try {
            map.AddAction(settings);
        } catch (const std::invalid_argument& e) {
            Fail(actionWhere, e.what());
        }
    }

    const Json& bindings = ReadArray(mapJson, "bindings", where);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        std::string bindingWhere = where + ", binding #" + std::to_string(i + 1);
        RequireObject(bindings[i], bindingWhere);
        InputBinding binding;
        binding.path = ReadString(bindings[i], "path", bindingWhere);
        // Bindings need no name, so the position stays and the path is added when there is one, as
        // in: binding #3 ("<Keyboard>/w").
        if (!binding.path.empty()) bindingWhere += " (\"" + binding.path + "\")";
        binding.name = ReadString(bindings[i], "name", bindingWhere);
        binding.id = ReadString(bindings[i], "id", bindingWhere);
        binding.interactions = ReadString(bindings[i], "interactions", bindingWhere);
        binding.processors = ReadString(bindings[i], "processors", bindingWhere);
        binding.groups = ReadString(bindings[i], "groups", bindingWhere);
        binding.action = ReadString(bindings[i], "action", bindingWhere);
        binding.isComposite = ReadBool(bindings[i], "isComposite", bindingWhere);
        binding.isPartOfComposite = ReadBool(bindings[i], "isPartOfComposite", bindingWhere);
        // The two flags exclude each other: a binding either heads a composite or is one of its
        // parts.
        if (binding.isComposite && binding.isPartOfComposite) Fail(bindingWhere, "cannot be a composite and a part");
        // All ids of the document share one registry, so a binding can't reuse the id of a map or
        // an action either.
        ids.Add(binding.id, "binding #" + std::to_string(i + 1) + " of map \"" + name + "\"", bindingWhere);
        try {
            map.AddBinding(binding);
        } catch (const std::invalid_argument& e) {
            Fail(bindingWhere, e.what());
        }
    }
}

// Reads a scheme completely before adding it, so unlike a map it never enters the asset half
// filled. Schemes have no ids here and are told apart by name alone.
void ReadControlScheme(InputActionAsset& asset, const Json& schemeJson, std::size_t index, const std::string& tableWhere) {
    std::string where = tableWhere + ", control scheme #" + std::to_string(index + 1);
    RequireObject(schemeJson, where);
    InputControlScheme scheme;
    scheme.name = ReadString(schemeJson, "name", where);
    if (scheme.name.empty()) Fail(where, "has no \"name\"");
    where = tableWhere + ", control scheme \"" + scheme.name + "\"";
    scheme.bindingGroup = ReadString(schemeJson, "bindingGroup", where);
    const Json& devices = ReadArray(schemeJson, "devices", where);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::string deviceWhere = where + ", device #" + std::to_string(i + 1);
        RequireObject(devices[i], deviceWhere);
        InputControlScheme::DeviceRequirement requirement;
        requirement.devicePath = ReadString(devices[i], "devicePath", deviceWhere);
        // The path is the one thing a requirement must have; both flags default to false.
        if (requirement.devicePath.empty()) Fail(deviceWhere, "has no \"devicePath\"");
        requirement.isOptional = ReadBool(devices[i], "isOptional", deviceWhere);
        requirement.isOR = ReadBool(devices[i], "isOR", deviceWhere);
        scheme.devices.push_back(std::move(requirement));
    }
    // The name test ignores case, so "Gamepad" and "gamepad" count as the same scheme.
    if (asset.FindControlSchemeIndex(scheme.name) >= 0) Fail(where, "is listed twice");
    asset.AddControlScheme(std::move(scheme));
}

}  // namespace

// Parses the whole text first, then builds the asset from the parsed tree, maps before schemes.
// The caller gets a finished table or an exception, never a partial one.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
    // Lives until the end of the function, because the arrays read below are references into it.
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        // Also a number too large for any type (out_of_range), not only a syntax error.
        throw InputActionError(std::string("input actions: not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw InputActionError("input actions: the document must be an object");
    // The table's own name may be missing; messages then show an empty pair of quotes.
    const std::string name = ReadString(root, "name", "input actions");
    const std::string where = "input actions \"" + name + "\"";

    auto asset = std::make_unique<InputActionAsset>(name);
    // One registry for all maps, so an id used in two different maps is found as well.
    IdRegistry ids;
    const Json& maps = ReadArray(root, "maps", where);
    for (std::size_t i = 0; i < maps.size(); ++i) ReadMap(*asset, maps[i], i, where, ids);
    const Json& schemes = ReadArray(root, "controlSchemes", where);
    for (std::size_t i = 0; i < schemes.size(); ++i) ReadControlScheme(*asset, schemes[i], i, where);
    return asset;
}

}  // namespace engine
