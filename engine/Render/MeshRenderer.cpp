#include "engine/Render/MeshRenderer.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> registry;
    return registry;
}
}  // namespace

MeshRenderer::~MeshRenderer() { Unregister(); }

const std::vector<MeshRenderer*>& MeshRenderer::Live() { return Registry(); }

void MeshRenderer::OnEnable() {
    if (_slot != kNotListed) return;
    _slot = Registry().size();
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() { Unregister(); }

void MeshRenderer::Unregister() {
    if (_slot == kNotListed) return;
    // Swap with the last entry so leaving costs the same however many renderers there are.
    std::vector<MeshRenderer*>& registry = Registry();
    MeshRenderer* last = registry.back();
    registry[_slot] = last;
    last->_slot = _slot;
    registry.pop_back();
    _slot = kNotListed;
}

}  // namespace engine
