/*
 * Builds the skills atlas from kTiles, a table that pairs each cell index with a drawing function
 * and a short label. For every entry that has a function, MakeSkillsSheet draws a card background
 * on a cell-sized canvas. It then draws the pictogram on a separate canvas, clips it above the
 * name strip, outlines it onto the card, adds the centred label, and blits the card at the
 * position SkillCell gives. Every pictogram function draws in cell-local coordinates, with y
 * growing downward, built from the shared shape and paint helpers and palette colours. Cells from
 * kFirstStatCell onward get the bronze statistic card instead of the steel blue one.
 */
#include "ArtSheets.hpp"

#include "GuiCells.hpp"
#include "Palette.hpp"
#include "PixelFont.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;
// kW and kH are float copies of the cell size, so the shape arithmetic needs no casts.
constexpr float kW = kSkillCellWidth;
constexpr float kH = kSkillCellHeight;
// The pictogram stands in the upper part of a cell, its name in the lower part.
constexpr float kCx = kW / 2;
// kCy is the vertical centre of the pictogram area, which lies above kLabelTop.
constexpr float kCy = 31;
// The pictogram is clipped at kLabelTop - 4, and DrawCard places its divider at kLabelTop - 3 to
// kLabelTop - 2, so all three stay ordered.
constexpr float kLabelTop = 62;

// All of these are sword-local lengths measured along or across the blade axis.
struct Blade
{
    // The length includes the tip, which tapers over the last `width` units.
    float length;     // from the guard to the point
    float width;
    // The guard width is measured across the blade, perpendicular to it.
    float guardWidth;
    float gripLength;
};

// A sword lying along angle, centred on (cx, cy) as a whole.
void DrawSword(Canvas& l, float cx, float cy, float angle, const Blade& b)
{
    // Wider blades get a bigger pommel: the greatsword (9.5) gets 2.8, the longsword (5) gets 2.3.
    const float pommel = b.width > 6 ? 2.8f : 2.3f;
    // This is roughly how far the hilt reaches behind the local origin: the guard's 2.5, the grip,
    // and one pommel radius.
    const float back = 2.5f + b.gripLength + pommel;
    // Moving the origin back by mid along the angle centres the whole sword on (cx, cy). For the
    // longsword, back = 2.5 + 9 + 2.3 = 13.8, so mid = (40 - 13.8) / 2 = 13.1.
    const float mid = (b.length - back) / 2;
    const float ox = cx - mid * std::cos(angle);
    const float oy = cy - mid * std::sin(angle);
    const float hw = b.width / 2;
    // Every part goes through Turned with the same origin and angle, so each shape below is
    // written in one local frame: x runs along the blade, and 0 is at the guard.
    auto place = [&](Shape s) { return Turned(std::move(s), ox, oy, angle); };
    // The blade outline has straight edges up to length - width, then closes to a point at length.
    l.Fill(place(Polygon({{0, -hw}, {b.length - b.width, -hw}, {b.length, 0}, {b.length - b.width, hw}, {0, hw}})),
           kSteel);
    // A dark fuller line runs along the middle of the blade, stopping where the taper begins.
    l.Fill(place(Rect(2, -0.7f, b.length - b.width, 0.7f)), kSteelDark);
    // The grip runs from the end of the guard back by gripLength.
    l.Fill(place(Rect(-2.5f - b.gripLength, -1.6f, -1, 1.6f)), kLeather);
    l.Fill(place(RoundRect(-2.5f, -b.guardWidth / 2, 0.5f, b.guardWidth / 2, 1.2f)), kGold);
    // The pommel's centre sits 0.6 radius past the grip, so the grip's end is hidden under it.
    l.Fill(place(Circle(-2.5f - b.gripLength - pommel * 0.6f, 0, pommel)), kGold);
}

// The angle is negative because canvas y grows downward, so -π/4 points up and to the right.
constexpr float kDiagonal = -kPi / 4; // lower left to upper right

// The three swords differ only in their Blade values; the shortsword is shorter but wider than the
// longsword.
void Longsword(Canvas& l) { DrawSword(l, kCx, kCy, kDiagonal, {40, 5, 15, 9}); }
void Greatsword(Canvas& l) { DrawSword(l, kCx, kCy, kDiagonal, {40, 9.5f, 23, 12}); }
void Shortsword(Canvas& l) { DrawSword(l, kCx, kCy, kDiagonal, {23, 7.5f, 15, 7}); }

void Dagger(Canvas& l)
{
    // A leaf-shaped short blade, drawn on its own so it does not read as a small sword.
    const float angle = kDiagonal;
    // The origin is shifted 4 units back because the blade reaches 19 ahead and the pommel about
    // 12 behind, which roughly centres the dagger.
    const float ox = kCx - 4 * std::cos(angle);
    const float oy = kCy - 4 * std::sin(angle);
    auto place = [&](Shape s) { return Turned(std::move(s), ox, oy, angle); };
    l.Fill(place(Polygon({{0, -3}, {8, -4.2f}, {15, -2.6f}, {19, 0}, {15, 2.6f}, {8, 4.2f}, {0, 3}})), kSteel);
    l.Fill(place(Rect(1.5f, -0.6f, 14, 0.6f)), kSteelDark);
    l.Fill(place(RoundRect(-2, -5.5f, 0.5f, 5.5f, 1)), kGold);
    l.Fill(place(Rect(-9, -1.6f, -2, 1.6f)), kLeather);
    l.Fill(place(Circle(-10, 0, 2.2f)), kGold);
}

// Three translucent streaks trail toward the lower left, and the star is drawn over them.
void Throwing(Canvas& l)
{
    // A throwing star in flight.
    for (int i = 0; i < 3; ++i)
        l.Fill(Capsule(8 + 2.0f * i, 42 + 5.0f * i - 5, 22 + 2.0f * i, 36 + 5.0f * i - 5, 1.1f),
               Color(200, 210, 230, 200));
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 8; ++i)
    {
        // Even vertices are the four tips at radius 16, and odd vertices are the valleys at 5.5.
        const float r = i % 2 == 0 ? 16.0f : 5.5f;
        // The π/12 offset keeps the tips off the horizontal and vertical axes.
        const float a = kPi / 12 + kPi / 4 * i;
        star.emplace_back(38 + r * std::cos(a), 26 + r * std::sin(a));
    }
    // Minus punches the central hole out of the star.
    l.Fill(Minus(Polygon(star), Circle(38, 26, 2.4f)), Radial(kWhite, kSteelDark, 35, 23, 16));
}

void Mace(Canvas& l)
{
    // The haft is drawn first, then the leather grip over its lower end.
    l.Fill(Capsule(18, 56, 37, 24, 2.6f), kWood);
    l.Fill(Capsule(17, 57.5f, 21, 51, 3.2f), kLeather);
    std::vector<Shape> spikes;
    for (int i = 0; i < 8; ++i)
    {
        const float a = kPi / 4 * i + kPi / 8;
        // Each spike runs from radius 6 to 15 around the head at (40, 19), so its base is hidden
        // under the radius 9 ball drawn afterwards.
        spikes.push_back(Turned(Polygon({{6, -3.2f}, {15, 0}, {6, 3.2f}}), 40, 19, a));
    }
    l.Fill(Union(spikes), kSteelDark);
    l.Fill(Circle(40, 19, 9), Radial(kWhite, Color(120, 128, 146), 37, 16, 10));
}

void Staff(Canvas& l)
{
    l.Fill(Capsule(22, 58, 38, 16, 2.6f), Vertical(Color(176, 120, 66), kWoodDark, 16, 58));
    // The arc covers 1.55π of a circle around the orb, leaving an opening.
    l.Fill(Arc(41, 11, 6.5f, 9, kPi * 0.55f, kPi * 2.1f), kWood);
    l.Fill(Circle(41, 11, 5.8f), Radial(Color(235, 250, 255), Color(70, 150, 255), 39.5f, 9.5f, 6.5f));
}

void PoleArm(Canvas& l)
{
    l.Fill(Capsule(16, 58, 44, 10, 2.1f), kWood);
    // Spear point on top, axe blade and back spike below it.
    l.Fill(Polygon({{41.5f, 11}, {50, 1.5f}, {46.5f, 14}}), kSteel);
    // The axe blade hangs below the spear point, and the back spike points left of the haft.
    l.Fill(Polygon({{40, 13}, {50, 12}, {56, 20}, {52, 29}, {36.5f, 20}}), Radial(kWhite, kSteelDark, 48, 16, 14));
    l.Fill(Polygon({{37, 18}, {29, 15}, {35, 22}}), kSteelDark);
}

void Axe(Canvas& l)
{
    l.Fill(Capsule(20, 58, 37, 10, 2.7f), Vertical(Color(176, 120, 66), kWoodDark, 10, 58));
    // A bearded head: a neck on the haft flaring into a curved edge.
    const Shape edge = Intersect(Circle(38, 19, 17), Rect(45, 0, kW, kH));
    // The neck joins the haft to the edge. The edge itself is a disc cut to x ≥ 45, so only its
    // right-hand cap shows.
    const Shape neck = Polygon({{32, 12.5f}, {46, 9}, {46, 30}, {33, 21}});
    l.Fill(Union({edge, neck}), Radial(kWhite, kSteelDark, 48, 15, 16));
    // A thin ring clipped to x ≥ 46 puts a bright bevel along the curved cutting edge.
    l.Fill(Intersect(Ring(38, 19, 15, 17), Rect(46, 0, kW, kH)), Color(250, 252, 255));
    l.Fill(Circle(35, 15, 1.4f), kSteelDark);
}

void Bow(Canvas& l)
{
    const float cx = 16;
    const float cy = 31;
    const float r = 24;
    const float span = kPi * 0.37f;
    // ex and ey mark where the limbs end on radius r; ey is relative to cy and is added or
    // subtracted at each use.
    const float ex = cx + r * std::cos(span);
    const float ey = r * std::sin(span);
    // The string runs from each limb tip to the nock at (22, cy), and it is drawn first so that
    // the bow and the arrow cover it.
    l.Fill(Capsule(ex, cy - ey, 22, cy, 0.8f), kWhite);
    l.Fill(Capsule(ex, cy + ey, 22, cy, 0.8f), kWhite);
    l.Fill(Arc(cx, cy, r - 2, r + 2, -span, span), Vertical(Color(190, 130, 70), kWoodDark, 8, 54));
    l.Fill(Rect(38.5f, cy - 4, 42.5f, cy + 4), kLeather);
    l.Fill(Capsule(20, cy, 54, cy, 1.1f), kWood);
    l.Fill(Polygon({{52, cy - 4.5f}, {61, cy}, {52, cy + 4.5f}}), kSteel);
    // The red fletching sits at the nock end of the arrow.
    l.Fill(Polygon({{19, cy - 4.5f}, {26, cy - 1}, {26, cy + 1}, {19, cy + 4.5f}, {21, cy}}), kRed);
}

void Brewing(Canvas& l)
{
    const Rgba glass = Color(200, 230, 255, 150);
    // The flask is a round body joined with a neck rectangle, and the translucent glass lets the
    // card show through.
    l.Fill(Union({Circle(kCx, 41, 14), Rect(kCx - 4.5f, 14, kCx + 4.5f, 30)}), glass);
    // The liquid is a slightly smaller disc cut off above y = 36.
    l.Fill(Intersect(Circle(kCx, 41, 12.2f), Rect(0, 36, kW, kH)), Vertical(Color(150, 255, 120), Color(40, 170, 60), 36, 54));
    l.Fill(RoundRect(kCx - 6.5f, 11, kCx + 6.5f, 15.5f, 1.5f), kWood);
    // Each tuple is a bubble's centre and outer radius, drawn as a ring 0.9 thick.
    for (auto [x, y, r] : {std::tuple{29.0f, 31.0f, 2.2f}, {36.0f, 24.0f, 1.7f}, {31.0f, 19.0f, 1.3f}})
        l.Fill(Ring(x, y, r - 0.9f, r), Color(200, 255, 190));
    l.Fill(Capsule(kCx - 8, 38, kCx - 5, 48, 1.1f), Color(255, 255, 255, 170));
}

// Each hand part is filled on its own canvas and outlined onto `part` in turn: palm, then fingers,
// then thumb. Each later piece covers the earlier ones, and its crease outline marks the overlap.
void MartialArts(Canvas& l)
{
    // A clenched fist seen from the front: four curled fingers over the thumb, a sleeve band.
    const Rgba crease = Color(150, 96, 64);
    const Paint skin = Radial(Color(252, 224, 194), kSkin, 28, 24, 24);
    Canvas part(l.Width(), l.Height());
    auto stamp = [&](const Shape& shape) {
        Canvas piece(l.Width(), l.Height());
        piece.Fill(shape, skin);
        part.DrawOutlined(piece, 0, 0, crease);
    };
    stamp(RoundRect(18, 24, 48, 48, 7));
    for (int i = 0; i < 4; ++i)
    {
        const float x = 16.5f + 8 * i;
        // The outer two fingers start lower than the middle two, which rounds the top of the fist.
        const float top = i == 0 || i == 3 ? 17.0f : 14.5f;
        stamp(RoundRect(x, top, x + 8.5f, top + 15, 4));
    }
    stamp(Union({Capsule(22, 36.5f, 38, 34.5f, 4.4f), Capsule(22, 36.5f, 19, 44, 4.4f)}));
    // The sleeve goes straight onto l before the hand is composited, so the hand overlaps it.
    l.Fill(Rect(23, 47, 43, 58), Color(200, 40, 40));
    l.Fill(Rect(23, 49, 43, 51), Color(30, 30, 30));
    l.Draw(part, 0, 0);
}

void Thief(Canvas& l)
{
    // A bandit's eye mask.
    const Shape mask = Union({Ellipse(23, 30, 12, 8.5f), Ellipse(43, 30, 12, 8.5f), Rect(23, 26, 43, 33)});
    // The eye holes are subtracted from the mask, so the card shows through them.
    const Shape eyes = Union({Ellipse(23, 30, 5, 3.2f), Ellipse(43, 30, 5, 3.2f)});
    // These two lines are the mask's ties, one on each side.
    l.Fill(Capsule(11.5f, 29, 6, 44, 1.6f), Color(120, 80, 170));
    l.Fill(Capsule(54.5f, 29, 60, 44, 1.6f), Color(120, 80, 170));
    l.Fill(Minus(mask, eyes), Vertical(Color(176, 130, 236), Color(100, 60, 160), 21, 39));
    l.Fill(Polygon({{31, 33}, {35, 33}, {33, 36}}), Color(70, 40, 110));
}

void Mentalist(Canvas& l)
{
    // Two radius 25 circles offset 16 above and below the centre intersect in an eye shape. Its
    // half-width at kCy is sqrt(625 - 256), about 19.2.
    const Shape lens = Intersect(Circle(kCx, kCy + 16, 25), Circle(kCx, kCy - 16, 25));
    l.Fill(lens, kWhite);
    // The iris is clipped to the lens so it cannot spill past the eyelids.
    l.Fill(Intersect(Circle(kCx, kCy, 8.5f), lens), Radial(Color(230, 170, 255), Color(120, 50, 200), kCx - 2, kCy - 2, 9));
    l.Fill(Circle(kCx, kCy, 3.6f), Color(15, 10, 25));
    l.Fill(Circle(kCx - 2.5f, kCy - 2.5f, 1.4f), kWhite);
    for (int i = 0; i < 5; ++i)
    {
        // The five lashes sit at -90° ± 0°, 30° and 60°. With y growing downward they fan upward,
        // running from radius 16 to 23 around a point 2 below the centre.
        const float a = -kPi / 2 + (i - 2) * kPi / 6;
        l.Fill(Capsule(kCx + 16 * std::cos(a), kCy + 2 + 16 * std::sin(a), kCx + 23 * std::cos(a), kCy + 2 + 23 * std::sin(a), 1.4f),
               Color(220, 160, 255));
    }
}

void Healer(Canvas& l)
{
    l.Fill(Circle(kCx, kCy, 19), Radial(kWhite, Color(210, 214, 222), kCx - 5, kCy - 5, 22));
    // The cross is a union of two rounded bars, which share one gradient so it runs continuously
    // across both.
    l.Fill(Union({RoundRect(kCx - 5, kCy - 14, kCx + 5, kCy + 14, 1.5f), RoundRect(kCx - 14, kCy - 5, kCx + 14, kCy + 5, 1.5f)}),
           Vertical(Color(240, 70, 70), Color(180, 20, 30), kCy - 14, kCy + 14));
}

void Willpower(Canvas& l)
{
    // The outer flame is a disc with a tall pointed polygon on top, and the inner flame repeats
    // that outline smaller and lower.
    const Shape outer = Union({Circle(kCx, 42, 13), Polygon({{kCx - 12.5f, 39}, {kCx - 4, 20}, {kCx + 1, 6}, {kCx + 5, 22}, {kCx + 12.5f, 39}})});
    const Shape inner = Union({Circle(kCx, 46, 7.5f), Polygon({{kCx - 7.2f, 44}, {kCx, 24}, {kCx + 7.2f, 44}})});
    l.Fill(outer, Vertical(Color(255, 170, 40), Color(220, 50, 20), 6, 55));
    l.Fill(inner, Vertical(Color(255, 250, 190), Color(255, 200, 60), 24, 54));
}

void Strength(Canvas& l)
{
    l.Fill(RoundRect(8, 29, 58, 33.5f, 1.5f), kSteel);
    const Paint plate = Vertical(Color(110, 114, 128), Color(40, 42, 50), 16, 46);
    // side mirrors the plates onto each end of the bar.
    for (float side : {-1.0f, 1.0f})
    {
        // x maps a distance from the centre to a column. min and max are needed because for side
        // -1 the order flips: x(13) = kCx - 13 lies right of x(19) = kCx - 19.
        auto x = [side](float d) { return kCx + side * d; };
        l.Fill(RoundRect(std::min(x(13), x(19)), 17, std::max(x(13), x(19)), 45.5f, 2), plate);
        l.Fill(RoundRect(std::min(x(19), x(23)), 21, std::max(x(19), x(23)), 41.5f, 1.5f), plate);
        l.Fill(Rect(std::min(x(13.6f), x(15)), 19, std::max(x(13.6f), x(15)), 43.5f), Color(160, 166, 182));
    }
}

void Charisma(Canvas& l)
{
    l.Fill(Polygon({{13, 44}, {13, 21}, {23, 32}, {kCx, 15}, {43, 32}, {53, 21}, {53, 44}}),
           Vertical(Color(255, 230, 120), kGold, 15, 44));
    // The jewels sit on the crown's three peaks at x 13, kCx and 53.
    for (auto [x, y] : {std::pair{13.0f, 20.0f}, {kCx, 14.0f}, {53.0f, 20.0f}})
        l.Fill(Circle(x, y, 2.6f), Color(255, 240, 170));
    l.Fill(RoundRect(12, 41, 54, 48, 1.5f), kGoldDark);
    l.Fill(Circle(kCx, 44.5f, 2.6f), Color(230, 40, 60));
    l.Fill(Circle(22, 44.5f, 2), Color(60, 120, 240));
    l.Fill(Circle(44, 44.5f, 2), Color(60, 120, 240));
}

void Intelligence(Canvas& l)
{
    // The cover sits behind the pages, and the pages stop 0.8 short of kCx on each side, leaving a
    // dark spine gap.
    l.Fill(Polygon({{6, 22}, {kCx, 27}, {60, 22}, {60, 49}, {kCx, 53}, {6, 49}}), Color(140, 40, 40));
    l.Fill(Polygon({{8, 17}, {kCx - 0.8f, 22}, {kCx - 0.8f, 49}, {8, 45}}), Vertical(kParchment, Color(214, 202, 170), 17, 49));
    l.Fill(Polygon({{58, 17}, {kCx + 0.8f, 22}, {kCx + 0.8f, 49}, {58, 45}}), Vertical(kParchment, Color(214, 202, 170), 17, 49));
    // Text lines slope in opposite directions on the two pages.
    for (int i = 0; i < 4; ++i)
    {
        const float y = 25 + 5.5f * i;
        l.Fill(Capsule(12, y - 1.6f, 28, y + 1.8f, 0.6f), Color(120, 110, 95));
        l.Fill(Capsule(38, y + 1.8f, 54, y - 1.6f, 0.6f), Color(120, 110, 95));
    }
}

void Wisdom(Canvas& l)
{
    // An owl's face.
    l.Fill(Union({Ellipse(kCx, 34, 18, 17), Polygon({{16, 24}, {15, 9}, {27, 19}}), Polygon({{50, 24}, {51, 9}, {39, 19}})}),
           Radial(Color(200, 150, 95), Color(120, 80, 45), kCx, 30, 20));
    l.Fill(Ellipse(kCx, 42, 10, 8), Color(226, 196, 150));
    for (float x : {kCx - 7.5f, kCx + 7.5f})
    {
        l.Fill(Circle(x, 30, 7), Color(255, 214, 80));
        l.Fill(Circle(x, 30, 3.6f), Color(15, 12, 10));
        l.Fill(Circle(x - 1.3f, 28.6f, 1.2f), kWhite);
    }
    l.Fill(Polygon({{kCx - 3, 36}, {kCx + 3, 36}, {kCx, 42}}), Color(250, 160, 40));
}

void Luck(Canvas& l)
{
    // The stem is drawn first so the leaves cover its upper end.
    l.Fill(Capsule(kCx + 2, kCy + 3, kCx + 9, 56, 1.8f), Color(50, 140, 55));
    std::vector<Shape> leaves;
    // Each leaf is a heart made of two circles and a triangle, pointing out from (kCx, kCy - 2).
    // The leaves are rotated to 45° plus quarter turns.
    for (int i = 0; i < 4; ++i)
        leaves.push_back(Turned(Union({Circle(10, -5, 6.4f), Circle(10, 5, 6.4f), Polygon({{0, 0}, {9, -8}, {9, 8}})}), kCx,
                                kCy - 2, kPi / 4 + kPi / 2 * i));
    l.Fill(Union(leaves), Radial(Color(160, 240, 140), Color(50, 160, 60), kCx, kCy - 2, 20));
    // The veins use the same four angles, so each vein runs down the middle of its leaf.
    for (int i = 0; i < 4; ++i)
        l.Fill(Turned(Rect(1, -0.6f, 13, 0.6f), kCx, kCy - 2, kPi / 4 + kPi / 2 * i), Color(40, 120, 45));
}

void Constitution(Canvas& l)
{
    // The gold shield is filled first, and the smaller inner polygon over it leaves a gold rim.
    const Shape shield = Polygon({{16, 12}, {kCx, 8}, {50, 12}, {49, 35}, {kCx, 56}, {17, 35}});
    const Shape inner = Polygon({{19, 14.5f}, {kCx, 11}, {47, 14.5f}, {46.2f, 34}, {kCx, 52.5f}, {19.8f, 34}});
    l.Fill(shield, kGold);
    l.Fill(inner, Vertical(Color(110, 150, 220), Color(40, 70, 140), 11, 52));
    // The heart is two circles and a downward triangle.
    l.Fill(Union({Circle(kCx - 4.6f, 27, 5.2f), Circle(kCx + 4.6f, 27, 5.2f),
                  Polygon({{kCx - 9.6f, 28.5f}, {kCx + 9.6f, 28.5f}, {kCx, 40}})}),
           Color(236, 56, 64));
}

void Agility(Canvas& l)
{
    // The whole bolt is a single polygon with one gradient.
    l.Fill(Polygon({{39, 6}, {18, 35}, {30, 35}, {24, 57}, {48, 25}, {35.5f, 25}, {45, 6}}),
           Vertical(Color(255, 250, 170), Color(250, 190, 30), 6, 57));
}

void Attacks(Canvas& l)
{
    // The two swords are crossed at -45° and -135°, and both are centred on the same point.
    DrawSword(l, kCx, kCy, -kPi / 4, {30, 5, 13, 8});
    DrawSword(l, kCx, kCy, -3 * kPi / 4, {30, 5, 13, 8});
}

struct Tile
{
    // A null pointer marks a cell that MakeSkillsSheet skips.
    void (*draw)(Canvas&);
    const char* label;
};

// In atlas order; cell 10 has no skill and stays blank.
const Tile kTiles[kSkillCellCount] = {
    {Longsword, "LONG"},   {Throwing, "THROW"},   {Mace, "MACE"},      {Staff, "STAFF"},
    {Greatsword, "GREAT"}, {PoleArm, "POLE"},     {Dagger, "DAGGER"},  {Axe, "AXE"},
    {Shortsword, "SHORT"}, {Bow, "BOW"},          {nullptr, ""},       {Brewing, "BREW"},
    {MartialArts, "MA"},   {Thief, "THIEF"},      {Mentalist, "MENTAL"}, {Healer, "HEALER"},
    {Willpower, "WILL"},   {Strength, "STR"},     {Charisma, "CHA"},   {Intelligence, "INT"},
    {Wisdom, "WIS"},       {Luck, "LUCK"},        {Constitution, "CON"}, {Agility, "AGI"},
    {Attacks, "ATK"},
};

// The card behind a pictogram: steel blue for skills, bronze for statistics.
void DrawCard(Canvas& c, bool statistic)
{
    // All three colours depend only on the statistic flag.
    const Rgba border = statistic ? Color(214, 170, 84) : Color(124, 156, 200);
    const Rgba top = statistic ? Color(74, 56, 34) : Color(46, 58, 80);
    const Rgba bottom = statistic ? Color(34, 24, 14) : Color(18, 22, 32);
    // The outer rounded rectangle is the border, the inset one the body, and the thin line the
    // translucent divider above the name.
    c.Fill(RoundRect(0.5f, 0.5f, kW - 0.5f, kH - 0.5f, 7), border);
    c.Fill(RoundRect(2.5f, 2.5f, kW - 2.5f, kH - 2.5f, 5), Vertical(top, bottom, 0, kH));
    c.Fill(Rect(6, kLabelTop - 3, kW - 6, kLabelTop - 2), WithAlpha(border, 110));
}

} // namespace

sf::Image MakeSkillsSheet()
{
    Canvas sheet(kSkillSheetWidth, kSkillSheetHeight);
    for (int i = 0; i < kSkillCellCount; ++i)
    {
        const Tile& tile = kTiles[i];
        // The empty entry at cell 10 gets no card and no label at all.
        if (tile.draw == nullptr)
            continue;
        const CellRect cell = SkillCell(i);
        Canvas card(cell.width, cell.height);
        // Every index from kFirstStatCell onward is drawn as a statistic card.
        DrawCard(card, i >= kFirstStatCell);
        Canvas picture(cell.width, cell.height);
        tile.draw(picture);
        // Keep the pictogram out of the name strip.
        Canvas clipped(cell.width, cell.height);
        // Only rows above kLabelTop - 4 are copied, and never more rows than the cell has.
        for (int y = 0; y < cell.height && y < kLabelTop - 4; ++y)
            for (int x = 0; x < cell.width; ++x)
                clipped.At(x, y) = picture.At(x, y);
        card.DrawOutlined(clipped, 0, 0, palette::kOutline);
        // Long names are condensed sideways rather than shrunk, so every name has one height.
        const float pixelWidth = std::min(2.0f, (kW - 12) / TextWidth(tile.label, 1.0f));
        // The pixel width chosen above keeps every label within kW - 12. For example, "MENTAL" is
        // 35 font pixels wide at size 1, so it keeps width 2 only if kW - 12 is at least 70;
        // otherwise it is condensed. The label must be non-empty, because its width is used as a
        // divisor.
        DrawCentredText(card, tile.label, kW / 2, kLabelTop, pixelWidth, 2.0f, kWhite, palette::kOutline);
        // The finished card is blitted at the cell's position in the sheet.
        sheet.Draw(card, cell.x, cell.y);
    }
    return sheet.ToImage();
}

} // namespace art
