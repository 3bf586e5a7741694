#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which. Symmetric; every pair collides by default.
class LayerMatrix {
public:
    // Number of layers; a game object's layer is 0..LayerCount-1.
    static constexpr int LayerCount = 32;

    LayerMatrix();

    // Sets whether layers a and b collide (both directions). Throws std::out_of_range for a
    // layer outside 0..31.
    void SetCollides(int a, int b, bool collide);
    // True when layers a and b collide. Layers outside 0..31 read as layer 0.
    bool Collides(int a, int b) const;
    // Bit i is set when `layer` collides with layer i.
    std::uint32_t MaskOf(int layer) const;

    // `layer` limited to 0..31 (outside values become 0).
    static int Sanitize(int layer);

private:
    std::array<std::uint32_t, LayerCount> _rows;
};

}  // namespace engine
