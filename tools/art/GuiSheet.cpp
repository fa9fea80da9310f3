/*
 * Paints every Gui.png cell named in GuiCells.hpp onto one transparent 300 × 360 canvas and
 * converts it to an image once, at the end. Each picture is drawn in cell-local coordinates on a
 * canvas the cell's size, then composited at the cell's corner, so no draw function needs sheet
 * offsets. Toggle cells get a flat face first and then a pictogram through Sticker, which adds a
 * kOutline halo. The track, the notice background and the faces are drawn without an outline.
 * Colours come from the palette, and the hand letters from TextShape.
 */
#include "ArtSheets.hpp"

#include "GuiCells.hpp"
#include "Palette.hpp"
#include "PixelFont.hpp"

#include <cmath>

namespace art {

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

// Cell sizes as floats, for use in shape coordinates.
float Fw(const CellRect& c) { return static_cast<float>(c.width); }
float Fh(const CellRect& c) { return static_cast<float>(c.height); }

// Draws a pictogram into a layer the size of the cell and puts it on the sheet with an outline.
template <typename DrawFn>
void Sticker(Canvas& sheet, const CellRect& cell, DrawFn draw)
{
    // The layer is exactly the cell's size, so both the pictogram and its one-pixel outline are
    // clipped to the cell and cannot spill into a neighbouring one.
    Canvas layer(cell.width, cell.height);
    draw(layer);
    sheet.DrawOutlined(layer, cell.x, cell.y, kOutline);
}

// The rounded face of a toggle: slate while its window is closed, lit green while it is open.
void ButtonFace(Canvas& sheet, const CellRect& cell, bool open)
{
    // The border fills the whole cell, and the gradient is inset 1.2 px, which leaves a thin rim
    // of border colour; the open state swaps in greens.
    Canvas face(cell.width, cell.height);
    const Rgba top = open ? Color(84, 160, 92) : Color(70, 76, 90);
    const Rgba bottom = open ? Color(28, 84, 38) : Color(30, 33, 41);
    const Rgba border = open ? Color(170, 250, 170) : Color(120, 128, 146);
    const float w = Fw(cell);
    const float h = Fh(cell);
    face.Fill(RoundRect(0, 0, w, h, 5), border);
    face.Fill(RoundRect(1.2f, 1.2f, w - 1.2f, h - 1.2f, 4), Vertical(top, bottom, 0, h));
    sheet.Draw(face, cell.x, cell.y);
}

void DrawSack(Canvas& l)
{
    const Rgba cloth = Color(214, 172, 108);
    // The body is an ellipse joined to a neck that flares from 6 px wide at y 9 to 12 px at y 3; a
    // leather tie crosses the neck and a short strap hangs from its right side.
    l.Fill(Union({Ellipse(16, 16.2f, 9.5f, 7.3f), Polygon({{13, 9}, {19, 9}, {22, 3}, {10, 3}})}),
           Radial(Color(240, 208, 150), cloth, 13, 13, 11));
    l.Fill(RoundRect(11.5f, 7.3f, 20.5f, 10, 1.2f), kLeather);
    l.Fill(Capsule(19, 8.6f, 23, 11.5f, 0.9f), kLeather);
}

void DrawPouch(Canvas& l)
{
    // A small purse with an arched clasp, kept apart from the tall sack by shape and colour.
    const Shape body = Union({Ellipse(16, 16, 10.5f, 7.5f), Intersect(Ellipse(16, 13, 8.5f, 8.5f), Rect(0, 0, 32, 16))});
    l.Fill(body, Radial(Color(222, 120, 160), Color(140, 50, 90), 13, 14, 12));
    // With y pointing down, angles π to 2π sweep over the top, so the gold arch rides the purse's
    // upper edge.
    l.Fill(Arc(16, 13, 7.2f, 9.2f, kPi, 2 * kPi), kGold);
    l.Fill(Circle(14.4f, 3.6f, 1.8f), kGold);
    l.Fill(Circle(17.6f, 3.6f, 1.8f), kGold);
    l.Fill(Capsule(9, 17, 23, 17, 0.7f), Color(120, 40, 75));
}

void DrawBelt(Canvas& l)
{
    // A strap with three holes; the buckle is a rounded frame with its middle cut out, and a prong
    // stands in that middle.
    l.Fill(RoundRect(1.5f, 10, 30.5f, 17, 1.5f), Vertical(Color(170, 112, 62), kLeather, 10, 17));
    for (float x : {5.0f, 8.5f, 25.0f})
        l.Fill(Circle(x, 13.5f, 0.9f), kWoodDark);
    l.Fill(Minus(RoundRect(11, 6.5f, 21, 20.5f, 2), Rect(13.4f, 9, 18.6f, 18)), kGold);
    l.Fill(Rect(15.3f, 9, 16.7f, 14), kGoldDark);
}

void DrawChest(Canvas& l)
{
    // A rounded lid over a box, with a dark seam under the lid, two steel bands, and a gold lock
    // plate with a circle-and-slot keyhole.
    l.Fill(RoundRect(5, 4, 27, 13, 4), Vertical(Color(182, 124, 70), kWood, 4, 13));
    l.Fill(Rect(5, 11, 27, 22.5f), Vertical(kWood, kWoodDark, 11, 22.5f));
    l.Fill(Rect(5, 11, 27, 12.3f), kWoodDark);
    for (float x : {8.0f, 22.0f})
        l.Fill(Rect(x, 4.5f, x + 2, 22.5f), kSteelDark);
    l.Fill(RoundRect(13.5f, 9, 18.5f, 16, 1), kGold);
    l.Fill(Union({Circle(16, 11.6f, 1), Rect(15.5f, 11.6f, 16.5f, 14.2f)}), Color(40, 28, 12));
}

// A hand seen from its palm, so the right hand has its thumb on the right; the letter stands
// at the outer edge, away from the other hand's.
void DrawHand(Canvas& l, bool right)
{
    // For the right hand, x is mirrored about the cell's centre line (9.5 becomes 22.5), so one
    // set of coordinates draws both hands. The palm needs min and max because mirroring swaps its
    // edges, and RoundRect covers nothing when x0 > x1.
    auto mx = [right](float x) { return right ? 32 - x : x; };
    const Rgba skin = kSkin;
    std::vector<Shape> parts = {
        RoundRect(std::min(mx(9.5f), mx(21.5f)), 12, std::max(mx(9.5f), mx(21.5f)), 23.5f, 3.5f),
        Capsule(mx(11.3f), 13, mx(11.3f), 6.2f, 1.45f),
        Capsule(mx(14.3f), 12, mx(14.3f), 3.8f, 1.45f),
        Capsule(mx(17.2f), 12, mx(17.2f), 4.4f, 1.45f),
        Capsule(mx(20), 13, mx(20), 7, 1.4f),
        Capsule(mx(10.5f), 19, mx(6), 13.5f, 1.7f),
    };
    l.Fill(Union(parts), Radial(Color(250, 222, 190), skin, mx(15), 14, 12));
    // The letter goes at x 2 for the right hand and at x 25 for the left.
    l.Fill(TextShape(right ? "R" : "L", right ? 2 : 25, 17, 1), kWhite);
}

void DrawHandSlot(Canvas& sheet, const CellRect& cell, bool right)
{
    // A dark, recessed face is drawn straight onto the sheet, and then the hand goes on top as an
    // outlined sticker.
    Canvas face(cell.width, cell.height);
    face.Fill(RoundRect(0, 0, Fw(cell), Fh(cell), 4), Color(105, 110, 125));
    face.Fill(RoundRect(1.2f, 1.2f, Fw(cell) - 1.2f, Fh(cell) - 1.2f, 3), Vertical(Color(22, 24, 30), Color(48, 52, 62), 0, Fh(cell)));
    sheet.Draw(face, cell.x, cell.y);
    Sticker(sheet, cell, [right](Canvas& l) { DrawHand(l, right); });
}

// A horned creature's head over a short list of health bars: the visible creatures.
void DrawCrits(Canvas& l)
{
    // Horns are drawn first, so the head covers their bases; then come the eyes and the mouth.
    const Shape horns = Union({Polygon({{6, 9}, {3.5f, 1.5f}, {10, 6.5f}}), Polygon({{20, 9}, {22.5f, 1.5f}, {16, 6.5f}})});
    l.Fill(horns, Color(236, 226, 200));
    l.Fill(Ellipse(13, 12.5f, 8, 7.5f), Radial(Color(150, 214, 110), Color(70, 140, 60), 11, 10, 9));
    l.Fill(Polygon({{7.5f, 10}, {11.5f, 11.5f}, {8, 13}}), Color(255, 60, 40));
    l.Fill(Polygon({{18.5f, 10}, {14.5f, 11.5f}, {18, 13}}), Color(255, 60, 40));
    l.Fill(Polygon({{9, 16}, {17, 16}, {15.5f, 17.5f}, {10.5f, 17.5f}}), Color(40, 20, 20));
    // Bar lengths out of the 18 px frame; the last bar is drawn yellow.
    const float fills[] = {14, 9, 5};
    for (int i = 0; i < 3; ++i)
    {
        // Rows start at y 24.5, 31 and 37.5 and are 4 px tall, so the last ends at 41.5, inside
        // the 45 px cell.
        const float y = 24.5f + 6.5f * i;
        l.Fill(Rect(4, y, 22, y + 4), Color(30, 30, 36));
        l.Fill(Rect(5, y + 1, 5 + fills[i], y + 3), i == 2 ? Color(255, 190, 40) : Color(226, 40, 40));
    }
}

void DrawBell(Canvas& l, bool on)
{
    const Rgba metal = on ? kGold : Color(150, 150, 158);
    const Rgba shade = on ? kGoldDark : Color(95, 95, 104);
    const Shape dome = Union({Intersect(Ellipse(19, 16, 8.5f, 8.5f), Rect(0, 0, 38, 16)),
                              Polygon({{10.5f, 15.5f}, {27.5f, 15.5f}, {30.5f, 26}, {7.5f, 26}})});
    // The clapper is filled before the dome so that the dome hides its top half.
    l.Fill(Circle(19, 30, 2.6f), shade);
    l.Fill(dome, Radial(on ? Color(255, 236, 150) : Color(205, 205, 212), metal, 16, 12, 14));
    l.Fill(RoundRect(6, 25, 32, 28.5f, 1.7f), shade);
    l.Fill(Circle(19, 7, 2), shade);
    // The off state adds a red diagonal bar across the bell, from (8, 31) to (30, 7).
    if (!on)
    {
        l.Fill(Capsule(8, 31, 30, 7, 2.1f), Color(230, 40, 40));
    }
}

void DrawNoticesToggle(Canvas& sheet, const CellRect& cell, bool on)
{
    Canvas face(cell.width, cell.height);
    // A round version of ButtonFace: a border of radius 18.5 centred in the 38 px cell, with a
    // gradient disc 1.3 px smaller inside it, in the same colours.
    face.Fill(Circle(19, 19, 18.5f), on ? Color(170, 250, 170) : Color(120, 128, 146));
    face.Fill(Circle(19, 19, 17.2f), on ? Vertical(Color(84, 160, 92), Color(28, 84, 38), 0, 38)
                                        : Vertical(Color(70, 76, 90), Color(30, 33, 41), 0, 38));
    sheet.Draw(face, cell.x, cell.y);
    Sticker(sheet, cell, [on](Canvas& l) { DrawBell(l, on); });
}

void DrawGear(Canvas& l)
{
    // A disc of radius 10 plus eight teeth, each a rectangle along local x from 8 to 14.5, turned
    // in steps of π/4. The centre hole of radius 4 is removed, and a ring is then drawn around the
    // hole's edge.
    std::vector<Shape> parts = {Circle(16, 16, 10)};
    for (int i = 0; i < 8; ++i)
        parts.push_back(Turned(Rect(8, -2.8f, 14.5f, 2.8f), 16, 16, kPi / 4 * i));
    l.Fill(Minus(Union(parts), Circle(16, 16, 4)), Radial(Color(240, 244, 250), Color(140, 148, 165), 13, 12, 15));
    l.Fill(Ring(16, 16, 4, 5.3f), Color(110, 116, 132));
}

void DrawRestore(Canvas& l)
{
    // A round arrow, as for "bring back": most of a ring, its head pointing on round the gap.
    const float cx = 16;
    const float cy = 10;
    const float mid = 5.2f;
    // The ring runs from 0.2π to 1.75π, so the gap lies between those angles through 0 on the
    // right side.
    const float end = kPi * 1.75f;
    const Rgba green = Color(130, 235, 130);
    l.Fill(Arc(cx, cy, mid - 1.4f, mid + 1.4f, kPi * 0.2f, end), green);
    // (ex, ey) is the end of the ring's centre line.
    const float ex = cx + mid * std::cos(end);
    const float ey = cy + mid * std::sin(end);
    const float rx = std::cos(end); // outward
    const float ry = std::sin(end);
    // The tangent (-sin, cos) points toward increasing angle; the triangle's base spans ±4 px
    // radially, and its tip sits 4.5 px along that tangent.
    const float tx = -ry;           // onward, clockwise on screen
    const float ty = rx;
    l.Fill(Polygon({{ex + rx * 4, ey + ry * 4}, {ex - rx * 4, ey - ry * 4}, {ex + tx * 4.5f, ey + ty * 4.5f}}), green);
}

void DrawCoinIcon(Canvas& l)
{
    l.Fill(Circle(32, 32, 13.5f), kGoldDark);
    l.Fill(Circle(32, 32, 11.8f), Radial(Color(255, 238, 150), kGold, 28, 27, 14));
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i)
    {
        // Ten vertices alternate between radius 8.5 and 3.6 in steps of π/5, starting straight up
        // at -π/2, which makes a five-pointed star.
        const float r = i % 2 == 0 ? 8.5f : 3.6f;
        const float a = -kPi / 2 + kPi / 5 * i;
        star.emplace_back(32 + r * std::cos(a), 32.5f + r * std::sin(a));
    }
    l.Fill(Polygon(star), Color(255, 252, 225));
}

void DrawGemIcon(Canvas& l)
{
    // A cut gem: a pentagon body, a lighter crown band over its top, a central facet and a
    // highlight.
    const Shape gem = Polygon({{19, 27}, {25.5f, 19}, {38.5f, 19}, {45, 27}, {32, 46}});
    l.Fill(gem, Vertical(Color(150, 210, 255), Color(40, 100, 220), 19, 46));
    l.Fill(Polygon({{19, 27}, {45, 27}, {38.5f, 19}, {25.5f, 19}}), Color(190, 232, 255));
    l.Fill(Polygon({{26, 27}, {38, 27}, {32, 44}}), Color(90, 160, 250));
    l.Fill(Polygon({{25.5f, 19}, {29, 27}, {32, 19}}), Color(230, 248, 255));
}

void DrawKnob(Canvas& l)
{
    // The knob is centred on kSliderKnobCentre, the same x that GuiCells checks against the pick
    // cells, so every stop lands over its own cell.
    const float c = kSliderKnobCentre;
    l.Fill(Circle(c, 32, 10.5f), Color(36, 38, 46));
    l.Fill(Circle(c, 32, 9.2f), Radial(Color(255, 255, 255), Color(150, 156, 172), c - 3, 28, 12));
    l.Fill(RoundRect(c - 1, 26, c + 1, 38, 1), Color(90, 96, 112));
}

void DrawTrack(Canvas& l)
{
    const float left = kSliderStripLeft;
    // The strip runs from x 21 to 223 inside the track cell.
    const float right = left + kSliderStripWidth;
    l.Fill(RoundRect(left, 26, right, 38, 5), Color(160, 164, 178));
    l.Fill(RoundRect(left + 1.2f, 27.2f, right - 1.2f, 36.8f, 4), Color(18, 19, 24));
    // One step per pick cell, from opaque to clear, so the track shows what each level does.
    for (int k = 0; k < kSliderCellCount; ++k)
    {
        // Level falls as 1, 0.75, 0.5, 0.25, 0, giving alphas of 255, about 201, about 148, about
        // 94, and finally a hollow outline. For k 4, x0 is 201 and x1 is clipped to 223, which
        // makes the 22 px last cell.
        const float x0 = left + kSliderCellPitch * k;
        const float x1 = std::min(x0 + kSliderCellPitch, right);
        const float level = 1.0f - k / 4.0f;
        if (level > 0)
            l.Fill(RoundRect(x0 + 3, 29, x1 - 3, 35, 2), Color(236, 238, 246, 40 + 215 * level));
        else
            l.Fill(Minus(RoundRect(x0 + 3, 29, x1 - 3, 35, 2), RoundRect(x0 + 4, 30, x1 - 4, 34, 1)),
                   Color(236, 238, 246, 90));
        // Stop markers sit at x 32, 77, 122, 167 and 212, under each knob position.
        const float stop = static_cast<float>(kSliderKnobCentre + kSliderCellPitch * k);
        l.Fill(Polygon({{stop, 39}, {stop + 2.5f, 43}, {stop - 2.5f, 43}}), Color(220, 222, 232));
    }
}

void DrawNoticeBackground(Canvas& l)
{
    const float w = Fw(kNoticeBackground);
    const float h = Fh(kNoticeBackground);
    // Both layers use alpha 240, so the notice is slightly see-through; a faint white line at y 4
    // adds a highlight.
    l.Fill(RoundRect(0, 0, w, h, 9), Color(140, 114, 70, 240));
    l.Fill(RoundRect(2, 2, w - 2, h - 2, 7), Vertical(Color(250, 244, 226, 240), Color(226, 214, 184, 240), 0, h));
    l.Fill(Rect(12, 4, w - 12, 5), Color(255, 255, 255, 120));
}

} // namespace

sf::Image MakeGuiSheet()
{
    // Pixels that no cell touches stay transparent.
    Canvas sheet(kGuiSheetWidth, kGuiSheetHeight);

    Sticker(sheet, kSliderKnob, DrawKnob);
    {
        Canvas track(kSliderTrack.width, kSliderTrack.height);
        DrawTrack(track);
        sheet.Draw(track, kSliderTrack.x, kSliderTrack.y);
    }
    Sticker(sheet, kNoticeIcon1, DrawCoinIcon);
    Sticker(sheet, kNoticeIcon2, DrawGemIcon);
    DrawNoticesToggle(sheet, kNoticesOn, true);
    DrawNoticesToggle(sheet, kNoticesOff, false);
    Sticker(sheet, kOptions, DrawGear);

    ButtonFace(sheet, kRestore, false);
    Sticker(sheet, kRestore, DrawRestore);

    // The pictogram is the same in both states, and only the face changes; within each cell the
    // face has to be drawn before the sticker so that the pictogram lies on top.
    struct Toggle
    {
        const CellRect& closed;
        const CellRect& open;
        void (*draw)(Canvas&);
    };
    const Toggle toggles[] = {
        {kSackClosed, kSackOpen, DrawSack},       {kPouchClosed, kPouchOpen, DrawPouch},
        {kBeltClosed, kBeltOpen, DrawBelt},       {kLockerClosed, kLockerOpen, DrawChest},
        {kCritsClosed, kCritsOpen, DrawCrits},
    };
    for (const auto& t : toggles)
    {
        ButtonFace(sheet, t.closed, false);
        Sticker(sheet, t.closed, t.draw);
        ButtonFace(sheet, t.open, true);
        Sticker(sheet, t.open, t.draw);
    }

    // The two hand cells are adjacent, at x 128 and 160, forming the kHandSlots sprite.
    DrawHandSlot(sheet, kRightHand, true);
    DrawHandSlot(sheet, kLeftHand, false);

    {
        Canvas notice(kNoticeBackground.width, kNoticeBackground.height);
        DrawNoticeBackground(notice);
        sheet.Draw(notice, kNoticeBackground.x, kNoticeBackground.y);
    }
    return sheet.ToImage();
}

} // namespace art
