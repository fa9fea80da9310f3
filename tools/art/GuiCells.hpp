#pragma once

// Where every picture lives in the sheets the program cuts its sprites from. The art
// generator draws into exactly these rectangles and the art test checks them, so the two
// cannot drift apart. Plain ints only: the header is shared with code that has no SFML.
//
// Gui.png (x, y, width, height) -> meaning
//   (0,   0,   64, 64)  transparency slider knob, its visual centre at x 32
//   (0,   64, 256, 64)  transparency slider track; the five pick cells of the strip start
//                       21 px in from its left and top edges (the options page draws the
//                       track at x -18 and the strip at x 3), 45 px apart, the last 22 wide
//   (0,  128,  64, 64)  floating-notice icon 1 (a rise of the first game counter)
//   (64, 128,  64, 64)  floating-notice icon 2 (a rise of the second game counter)
//   (192,  0,  38, 38)  notices on
//   (230,  0,  38, 38)  notices off
//   (268,  0,  32, 32)  options
//   (192, 44,  32, 20)  restore hidden tiles (shared by the stat and the skill row)
//   (192,128,  26, 45)  visible-crits window, closed
//   (218,128,  26, 45)  visible-crits window, open
//   (0,  192,  32, 26)  sack window, closed      (32, 192, 32, 26) open
//   (0,  218,  32, 26)  pouch window, closed     (32, 218, 32, 26) open
//   (0,  244,  32, 26)  belt window, closed      (32, 244, 32, 26) open
//   (128,192,  32, 26)  right hand slot          (160, 192, 32, 26) left hand slot
//   (192,192,  32, 26)  locker window, closed    (224, 192, 32, 26) open
//   (0,  300, 300, 60)  background of one notice line (black text is drawn on it)
//
// Skills.png: 25 cells of 66 x 79, four to a row, cell i at ((i mod 4) x 66, (i div 4) x 79):
//   0 Longsword, 1 Throwing, 2 Mace, 3 Staff, 4 Greatsword, 5 Pole arm, 6 Dagger, 7 Axe,
//   8 Shortsword, 9 Bow, 10 blank (no skill), 11 Brewing, 12 Martial arts, 13 Thief,
//   14 Mentalist, 15 Healer, 16 Willpower, 17 Strength, 18 Charisma, 19 Intelligence,
//   20 Wisdom, 21 Luck, 22 Constitution, 23 Agility, 24 attacks.

#include <array>

namespace art {

struct CellRect
{
    const char* name;
    int x;
    int y;
    int width;
    int height;
};

inline constexpr int kGuiSheetWidth = 300;
inline constexpr int kGuiSheetHeight = 360;

inline constexpr CellRect kSliderKnob{"slider knob", 0, 0, 64, 64};
inline constexpr CellRect kSliderTrack{"slider track", 0, 64, 256, 64};
inline constexpr CellRect kNoticeIcon1{"notice icon 1", 0, 128, 64, 64};
inline constexpr CellRect kNoticeIcon2{"notice icon 2", 64, 128, 64, 64};
inline constexpr CellRect kNoticesOn{"notices on", 192, 0, 38, 38};
inline constexpr CellRect kNoticesOff{"notices off", 230, 0, 38, 38};
inline constexpr CellRect kOptions{"options", 268, 0, 32, 32};
inline constexpr CellRect kRestore{"restore", 192, 44, 32, 20};
inline constexpr CellRect kCritsClosed{"crits closed", 192, 128, 26, 45};
inline constexpr CellRect kCritsOpen{"crits open", 218, 128, 26, 45};
inline constexpr CellRect kSackClosed{"sack closed", 0, 192, 32, 26};
inline constexpr CellRect kSackOpen{"sack open", 32, 192, 32, 26};
inline constexpr CellRect kPouchClosed{"pouch closed", 0, 218, 32, 26};
inline constexpr CellRect kPouchOpen{"pouch open", 32, 218, 32, 26};
inline constexpr CellRect kBeltClosed{"belt closed", 0, 244, 32, 26};
inline constexpr CellRect kBeltOpen{"belt open", 32, 244, 32, 26};
inline constexpr CellRect kRightHand{"right hand", 128, 192, 32, 26};
inline constexpr CellRect kLeftHand{"left hand", 160, 192, 32, 26};
inline constexpr CellRect kLockerClosed{"locker closed", 192, 192, 32, 26};
inline constexpr CellRect kLockerOpen{"locker open", 224, 192, 32, 26};
inline constexpr CellRect kNoticeBackground{"notice background", 0, 300, 300, 60};

// Every cell of Gui.png, each once.
inline constexpr std::array<CellRect, 21> kGuiCells = {
    kSliderKnob,  kSliderTrack, kNoticeIcon1, kNoticeIcon2, kNoticesOn,    kNoticesOff,
    kOptions,     kRestore,     kCritsClosed, kCritsOpen,   kSackClosed,   kSackOpen,
    kPouchClosed, kPouchOpen,   kBeltClosed,  kBeltOpen,    kRightHand,    kLeftHand,
    kLockerClosed, kLockerOpen, kNoticeBackground,
};

// The hand-slot sprite is both hand cells side by side.
inline constexpr CellRect kHandSlots{"hand slots", 128, 192, 64, 26};

// Slider geometry inside the track cell: where the clickable strip and its five cells lie,
// and how far the knob moves per level.
inline constexpr int kSliderStripLeft = 21;
inline constexpr int kSliderStripTop = 21;
inline constexpr int kSliderStripWidth = 202;
inline constexpr int kSliderStripHeight = 22;
inline constexpr int kSliderCellPitch = 45;
inline constexpr int kSliderCellCount = 5;
inline constexpr int kSliderKnobCentre = 32;

// Skills.png.
inline constexpr int kSkillCellWidth = 66;
inline constexpr int kSkillCellHeight = 79;
inline constexpr int kSkillColumns = 4;
inline constexpr int kSkillCellCount = 25;
inline constexpr int kBlankSkillCell = 10;
inline constexpr int kFirstStatCell = 16;
inline constexpr int kSkillSheetWidth = kSkillColumns * kSkillCellWidth;
inline constexpr int kSkillSheetHeight =
    (kSkillCellCount + kSkillColumns - 1) / kSkillColumns * kSkillCellHeight;

// The rectangle of atlas cell i of Skills.png.
constexpr CellRect SkillCell(int i)
{
    return {"skill cell", (i % kSkillColumns) * kSkillCellWidth, (i / kSkillColumns) * kSkillCellHeight,
            kSkillCellWidth, kSkillCellHeight};
}

static_assert(kHandSlots.x == kRightHand.x && kLeftHand.x == kRightHand.x + kRightHand.width &&
                  kHandSlots.width == kRightHand.width + kLeftHand.width && kLeftHand.y == kRightHand.y,
              "the hand-slot sprite is the right hand's cell followed by the left hand's");
// Level k puts the knob k pitches right; its centre must then stand over pick cell k.
static_assert(kSliderKnobCentre >= kSliderStripLeft && kSliderKnobCentre < kSliderStripLeft + kSliderCellPitch &&
                  kSliderKnobCentre + (kSliderCellCount - 1) * kSliderCellPitch < kSliderStripLeft + kSliderStripWidth,
              "every knob stop lies over its own pick cell");

inline constexpr int kColorWheelSize = 128;
inline constexpr int kIconSize = 64;
inline constexpr int kBackgroundTileSize = 256;

} // namespace art
