#pragma once

#include "app/OptionIndex.hpp"
#include "widgets/ColorPicker.hpp"
#include "widgets/ListBox.hpp"
#include "widgets/TextInput.hpp"
#include "widgets/TransparencySlider.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <optional>
#include <string>

// The desktop positions of the windows of the position report, in its order: main, locker,
// separate locker, visible crits, sack, belt, pouch, companion 0.
using WindowPositions = std::array<sf::Vector2i, 8>;

// The position report: per window its header, "x, y" and a blank line.
std::string WindowPositionReport(const WindowPositions& positions);

// What the main window applies after the panel took an event: the Auto YP switch, the levels of
// the two sliders' picked cells (nothing when a cell is not picked, which changes no level) and
// the interface text colour.
struct OptionsPanelChoices
{
    bool autoYpOn = false;
    std::optional<float> windowAlpha;
    std::optional<float> companionAlpha;
    sf::Color guiTextColor;
};

// A list box's row texts and title in one colour; the rows keep their black outline.
void ApplyTextColor(ListBox& list, sf::Color color);
// A text input's shown text, caret and label in one colour.
void ApplyTextColor(TextInput& input, sf::Color color);

// The options page of the main window: the check list of the eleven options, two transparency
// sliders, the sack, pouch and belt scale inputs, the interface text colour picker and the window
// position report. It draws nothing itself; the main window draws its public members. It keeps no
// pointer to the font or the GUI texture beyond what its controls keep, and the GUI texture may be
// loaded after the panel is built (the sliders use it only when drawn).
class OptionsPanel
{
public:
    OptionsPanel(const sf::Texture& gui, const sf::Font& font);
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    // Whether row n of the check list is checked.
    bool IsOn(OptionIndex option) const;
    // Checks or unchecks one row (the settings load, the restore-skills icon).
    void SetOption(OptionIndex option, bool on);
    // Options 4, 6 and 7.
    bool PlayAgeSounds() const;
    bool AutoYpOnVeryOld() const;
    bool AutoYpOnAncient() const;

    // The interface text colour: the picker's selected colour.
    sf::Color GetGuiTextColor() const;
    // Sets the picker's colour and gives the panel's texts that colour, as the settings load does
    // (the position report included).
    void LoadGuiTextColor(sf::Color color);
    // Gives the check list, the scale inputs and the captions the fill colour c.
    void SetTextColor(sf::Color c);

    // The window-size factors of the scale inputs: the percentage / 100; 1.0 for an untouched
    // input or a text that holds no number. Not clamped: use ScaledWindowSize for the window.
    float GetSackScale() const;
    float GetPouchScale() const;
    float GetBeltScale() const;

    // Rebuilds the window position report from the positions of, in order: the main window, the
    // locker window, the separate locker window, the visible-crits window, the sack window, the
    // belt window, the pouch window and companion window 0.
    void SetWindowPositionText(int mainX, int mainY, int lockerX, int lockerY, int separateLockerX,
        int separateLockerY, int critsX, int critsY, int sackX, int sackY, int beltX, int beltY, int pouchX,
        int pouchY, int companionX, int companionY);
    // The same with the eight positions in that order.
    void SetWindowPositionText(const WindowPositions& positions);

    // Offers the event to the check list, the sliders, the colour picker and the scale inputs in
    // this order; true when one of them took it (a picked colour included).
    bool HandleEvent(const sf::Event& event, const sf::Vector2i& mouse);
    // What the main window applies after HandleEvent returned true.
    OptionsPanelChoices GetChoices() const;
    // Once per update step while the page is open: knobs follow the levels, the inputs step, and
    // row 5 reads "Auto YP ON" or "Auto YP OFF".
    void Update(const sf::Vector2i& mouse, float windowAlpha, float companionAlpha);
    // The sliders' and the picker's vertex arrays; every step, open or not.
    void RebuildGeometry();

    ListBox optionList;
    TransparencySlider windowAlphaSlider;
    TransparencySlider companionAlphaSlider;
    TextInput sackScaleInput;
    TextInput pouchScaleInput;
    TextInput beltScaleInput;
    sf::Text windowAlphaCaption;
    sf::Text companionAlphaCaption;
    ColorPicker textColorPicker;
    sf::Text windowPositionText;
};
