/*
 * Keeps one 32-bit row per layer, in which bit b of row a tells whether a and b collide; writes
 * throw on a bad layer, reads fall back to layer 0.
 */
#include "engine/Physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMatrix::LayerCount)
        throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
}

}  // namespace

LayerMatrix::LayerMatrix() { _rows.fill(0xFFFFFFFFu); }

void LayerMatrix::SetCollides(int a, int b, bool collide) {
    // Both layers are checked before either row changes, so a throw leaves the matrix as it was.
    CheckLayer(a);
    CheckLayer(b);
    if (collide) {
        // Collides reads one row only, so both must agree: the pair (3, 5) is bit 5 of row 3 and
        // bit 3 of row 5.
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

bool LayerMatrix::Collides(int a, int b) const { return (_rows[Sanitize(a)] >> Sanitize(b)) & 1u; }

std::uint32_t LayerMatrix::MaskOf(int layer) const { return _rows[Sanitize(layer)]; }

int LayerMatrix::Sanitize(int layer) { return layer >= 0 && layer < LayerCount ? layer : 0; }

}  // namespace engine
