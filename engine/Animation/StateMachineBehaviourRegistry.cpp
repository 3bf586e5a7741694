#include "engine/Animation/StateMachineBehaviourRegistry.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void StateMachineBehaviourRegistry::Register(std::string name, Factory factory) {
    Factories()[std::move(name)] = std::move(factory);
}

void StateMachineBehaviourRegistry::Unregister(std::string_view name) {
    auto& factories = Factories();
    if (auto it = factories.find(name); it != factories.end()) factories.erase(it);
}

bool StateMachineBehaviourRegistry::Contains(std::string_view name) { return Factories().contains(name); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view name) {
    const auto& factories = Factories();
    auto it = factories.find(name);
    if (it == factories.end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace engine
