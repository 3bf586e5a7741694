/*
 * Draws small named pictures from simple shapes, without image files. ProceduralPicture::Draw
 * looks the name up in a registry and hands the matching function a Pen, which bundles the draw
 * list, target rectangle and colour. The functions work in picture coordinates from 0 to 1 with y
 * up, and the Pen converts these to the screen, so a picture stretches with its rectangle while
 * stroke widths and roundings follow the smaller side. Shapes are added back to front, so details
 * such as a keyhole must come after the body they sit on.
 */
#include "engine/UI/ProceduralPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/UI/ImGui/UiDrawList.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Maps picture coordinates (0..1 across and up the rectangle) to the screen.
struct Pen {
    UiDrawList& list;
    Rect rect;
    glm::vec4 color;

    // With a rectangle at (10, 20) sized 200 by 100, P(0.5, 0.25) gives (110, 45).
    glm::vec2 P(float u, float v) const { return {rect.x + u * rect.width, rect.y + v * rect.height}; }
    Rect R(float u0, float v0, float u1, float v1) const { return Rect::FromMinMax(P(u0, v0), P(u1, v1)); }
    // A length relative to the smaller side, in pixels.
    float L(float fraction) const { return std::min(std::abs(rect.width), std::abs(rect.height)) * fraction; }
    // The centre and radius are in picture coordinates, so a circle of such points becomes an
    // ellipse when the rectangle is not square.
    glm::vec2 Polar(glm::vec2 center, float radius, float angle) const {
        return P(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
};

using PictureFunction = std::function<void(const Pen&)>;

void Rounded(const Pen& p) { p.list.FillRect(p.rect, p.color, p.L(0.2f)); }

void Circle(const Pen& p) { p.list.FillEllipse(p.rect, p.color); }

void Ring(const Pen& p) {
    // The same width as DrawRadial in Image.cpp computes, so a partly filled ring matches the full
    // one; change both together.
    const float thickness = p.L(0.5f * ProceduralPicture::RingWidth);
    // Half the stroke lies outside its centre line, so the ellipse shrinks by that half to keep
    // the band inside the rectangle. A thickness of 8 moves each side in by 4.
    const glm::vec2 inset(thickness * 0.5f);
    p.list.StrokeEllipse(Rect::FromMinMax(p.rect.Min() + inset, p.rect.Max() - inset), p.color, thickness);
}

void Arrow(const Pen& p) {
    // The shaft runs to 0.55, past the head's base at 0.5, so no gap shows between them.
    p.list.FillRect(p.R(0.1f, 0.4f, 0.55f, 0.6f), p.color);
    const glm::vec2 head[] = {p.P(0.5f, 0.1f), p.P(0.92f, 0.5f), p.P(0.5f, 0.9f)};
    p.list.FillConvex(head, p.color);
}

void Cup(const Pen& p) {
    const glm::vec2 bowl[] = {p.P(0.22f, 0.9f), p.P(0.78f, 0.9f), p.P(0.74f, 0.6f), p.P(0.6f, 0.45f),
                              p.P(0.4f, 0.45f), p.P(0.26f, 0.6f)};
    p.list.FillConvex(bowl, p.color);
    p.list.StrokeEllipse(p.R(0.08f, 0.58f, 0.34f, 0.86f), p.color, p.L(0.06f));
    p.list.StrokeEllipse(p.R(0.66f, 0.58f, 0.92f, 0.86f), p.color, p.L(0.06f));
    // The stem reaches 0.46, just above the bowl's lower edge at 0.45, and starts at 0.24, where
    // the base ends.
    p.list.FillRect(p.R(0.45f, 0.24f, 0.55f, 0.46f), p.color);
    p.list.FillRect(p.R(0.28f, 0.1f, 0.72f, 0.24f), p.color, p.L(0.04f));
}

void Star(const Pen& p) {
    std::vector<glm::vec2> rim;
    // Slightly below the middle, because the top tip reaches 0.47 + 0.48 = 0.95 while the two
    // lowest tips reach only about 0.08.
    const glm::vec2 center{0.5f, 0.47f};
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones are notches, 36 degrees apart. The outline is not
        // convex, so it is filled as a fan around the centre.
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        rim.push_back(p.Polar(center, radius, kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f));
    }
    p.list.FillFan(p.P(center.x, center.y), rim, p.color);
}

void Pause(const Pen& p) {
    p.list.FillRect(p.R(0.24f, 0.15f, 0.42f, 0.85f), p.color, p.L(0.03f));
    p.list.FillRect(p.R(0.58f, 0.15f, 0.76f, 0.85f), p.color, p.L(0.03f));
}

void Gear(const Pen& p) {
    const glm::vec2 center{0.5f, 0.5f};
    const float band = 0.14f;
    // A stroke of 0.14 along radius 0.3 covers about 0.23 to 0.37 in a square rectangle, so the
    // teeth, rooted at 0.32, start inside the band.
    p.list.StrokeEllipse(p.R(0.5f - 0.3f, 0.5f - 0.3f, 0.5f + 0.3f, 0.5f + 0.3f), p.color, p.L(band));
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        const float half = 0.12f;  // half the tooth's angular width (radians)
        // The root is 1.3 times as wide in angle as the tip, which tapers the tooth.
        const glm::vec2 tooth[] = {p.Polar(center, 0.32f, a - half * 1.3f), p.Polar(center, 0.48f, a - half),
                                   p.Polar(center, 0.48f, a + half), p.Polar(center, 0.32f, a + half * 1.3f)};
        p.list.FillConvex(tooth, p.color);
    }
}

void Hand(const Pen& p) {
    p.list.FillRect(p.R(0.28f, 0.08f, 0.76f, 0.55f), p.color, p.L(0.12f));
    // Each pair is a finger's left edge and its top; the fingers start at 0.4, inside the palm,
    // which ends at 0.55.
    const float fingers[][2] = {{0.28f, 0.78f}, {0.41f, 0.9f}, {0.54f, 0.88f}, {0.67f, 0.76f}};
    for (const auto& f : fingers) p.list.FillRect(p.R(f[0], 0.4f, f[0] + 0.1f, f[1]), p.color, p.L(0.05f));
    const glm::vec2 thumb[] = {p.P(0.3f, 0.2f), p.P(0.3f, 0.42f), p.P(0.12f, 0.6f), p.P(0.05f, 0.52f)};
    p.list.FillConvex(thumb, p.color);
}

void Lock(const Pen& p) {
    std::vector<glm::vec2> shackle;
    for (int i = 0; i <= 16; ++i)
        shackle.push_back(p.Polar({0.5f, 0.6f}, 0.19f, kPi * static_cast<float>(i) / 16.0f));
    // The arc runs from its right end over the top to its left end, so the right leg goes in front
    // and the left leg at the back to keep one continuous path. Both legs end at 0.5, behind the
    // body drawn next.
    shackle.insert(shackle.begin(), p.P(0.69f, 0.5f));
    shackle.push_back(p.P(0.31f, 0.5f));
    p.list.Polyline(shackle, p.color, p.L(0.09f));
    p.list.FillRect(p.R(0.18f, 0.08f, 0.82f, 0.55f), p.color, p.L(0.08f));
    // The picture's own colour at 40 percent brightness with its alpha kept, so the keyhole
    // follows tint and fading.
    const glm::vec4 hole{p.color.x * 0.4f, p.color.y * 0.4f, p.color.z * 0.4f, p.color.w};
    p.list.FillEllipse(p.R(0.44f, 0.3f, 0.56f, 0.42f), hole);
    p.list.FillRect(p.R(0.475f, 0.17f, 0.525f, 0.34f), hole);
}

void Plus(const Pen& p) {
    p.list.FillRect(p.R(0.4f, 0.12f, 0.6f, 0.88f), p.color);
    p.list.FillRect(p.R(0.12f, 0.4f, 0.88f, 0.6f), p.color);
}

void Check(const Pen& p) {
    const glm::vec2 stroke[] = {p.P(0.15f, 0.52f), p.P(0.4f, 0.25f), p.P(0.86f, 0.78f)};
    p.list.Polyline(stroke, p.color, p.L(0.14f));
}

void Cross(const Pen& p) {
    p.list.Line(p.P(0.18f, 0.18f), p.P(0.82f, 0.82f), p.color, p.L(0.14f));
    p.list.Line(p.P(0.18f, 0.82f), p.P(0.82f, 0.18f), p.color, p.L(0.14f));
}

void Up(const Pen& p) {
    const glm::vec2 head[] = {p.P(0.12f, 0.28f), p.P(0.88f, 0.28f), p.P(0.5f, 0.85f)};
    p.list.FillConvex(head, p.color);
}

void Down(const Pen& p) {
    const glm::vec2 head[] = {p.P(0.12f, 0.72f), p.P(0.5f, 0.15f), p.P(0.88f, 0.72f)};
    p.list.FillConvex(head, p.color);
}

void Paw(const Pen& p) {
    p.list.FillEllipse(p.R(0.26f, 0.12f, 0.74f, 0.52f), p.color);
    p.list.FillEllipse(p.R(0.08f, 0.48f, 0.28f, 0.72f), p.color);
    p.list.FillEllipse(p.R(0.28f, 0.64f, 0.46f, 0.9f), p.color);
    p.list.FillEllipse(p.R(0.54f, 0.64f, 0.72f, 0.9f), p.color);
    p.list.FillEllipse(p.R(0.72f, 0.48f, 0.92f, 0.72f), p.color);
}

void Shirt(const Pen& p) {
    p.list.FillRect(p.R(0.28f, 0.1f, 0.72f, 0.78f), p.color, p.L(0.04f));
    const glm::vec2 left[] = {p.P(0.3f, 0.78f), p.P(0.08f, 0.62f), p.P(0.18f, 0.48f), p.P(0.3f, 0.56f)};
    // The left sleeve mirrored, with the points listed in reverse so both sleeves run
    // counter-clockwise.
    const glm::vec2 right[] = {p.P(0.7f, 0.78f), p.P(0.7f, 0.56f), p.P(0.82f, 0.48f), p.P(0.92f, 0.62f)};
    p.list.FillConvex(left, p.color);
    p.list.FillConvex(right, p.color);
    const glm::vec4 collar{p.color.x * 0.6f, p.color.y * 0.6f, p.color.z * 0.6f, p.color.w};
    p.list.FillEllipse(p.R(0.42f, 0.7f, 0.58f, 0.84f), collar);
}

void Belt(const Pen& p) {
    p.list.FillRect(p.R(0.04f, 0.38f, 0.96f, 0.62f), p.color, p.L(0.04f));
    // The buckle keeps its own colour whatever the tint; only the alpha is taken from the picture,
    // so it still fades with the belt.
    const glm::vec4 buckle{1.0f, 0.84f, 0.3f, p.color.w};
    p.list.StrokeRect(p.R(0.38f, 0.28f, 0.62f, 0.72f), buckle, p.L(0.07f), p.L(0.03f));
}

const std::map<std::string, PictureFunction, std::less<>>& Registry() {
    // Built once, on the first call. The transparent std::less<> lets a string_view be looked up
    // without making a std::string.
    static const std::map<std::string, PictureFunction, std::less<>> registry = {
        {"rounded", Rounded}, {"circle", Circle}, {"ring", Ring},   {"arrow", Arrow}, {"cup", Cup},
        {"star", Star},       {"pause", Pause},   {"gear", Gear},   {"hand", Hand},   {"lock", Lock},
        {"plus", Plus},       {"check", Check},   {"cross", Cross}, {"up", Up},         {"down", Down},
        {"paw", Paw},         {"shirt", Shirt},   {"belt", Belt},
    };
    return registry;
}

}  // namespace

void ProceduralPicture::Draw(UiDrawList& list, std::string_view name, const Rect& rect, glm::vec4 color) {
    const auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) {
        it->second(Pen{list, rect, color});
        return;
    }
    // An empty or unknown name ends here, which is how a plain rectangle is drawn.
    list.FillRect(rect, color);
}

bool ProceduralPicture::Has(std::string_view name) { return Registry().contains(name); }

std::vector<std::string> ProceduralPicture::Names() {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted; the plain rectangle has no entry
    // and is not listed.
    for (const auto& [name, function] : Registry()) names.push_back(name);
    return names;
}

}  // namespace engine
