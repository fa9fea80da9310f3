/*
 * Builds and drives the options page: a check list whose rows come from OptionTable, two
 * transparency sliders, three numeric scale inputs, a GUI text colour picker and a text listing
 * window positions. The constructor sets every widget's look and place and checks each row's
 * default state. The caller then passes events through HandleEvent, refreshes the page with
 * Update, and reads results through the getters and GetChoices. Option state lives only in the
 * list's checked flags, indexed by OptionIndex, and the picked colour flows into SetTextColor to
 * recolour the list, the inputs and the captions.
 */
#include "app/OptionsPanel.hpp"

#include "app/ScaleInput.hpp"
#include "widgets/Latin1.hpp"

#include <iterator>
#include <string>

namespace
{

const sf::Color Grey(150, 150, 150, 255);
constexpr unsigned int CaptionSize = 14;

// Label and final place of one scale input; the constructor builds the inputs at x 3, y
// 300/360/420, and setup moves them to x 6, y 350/390/430.
struct ScaleInputSetUp
{
    int x;
    int y;
    const char* label;
};

// Sack, pouch, belt. The labels' "min 50" is only a hint: smaller values are used as typed.
constexpr ScaleInputSetUp ScaleInputs[] = {
    {6, 350, "Sack window scale %.  min 50"},
    {6, 390, "Pouch window scale %.  min 50"},
    {6, 430, "Belt window scale %.  min 50"},
};

void SetUpScaleInput(TextInput& input, const ScaleInputSetUp& setUp)
{
    // Digits only, capped at four characters, starting at "100", and emptied when focused.
    input.numericOnly = true;
    input.limit = true;
    input.maxLength = 4;
    input.SetLabel(setUp.label);
    input.SetLabelOutline(sf::Color::Black);
    input.SetPosition(setUp.x, setUp.y);
    input.SetText("100");
    input.SetTextLeftAligned();
    input.textOffsetX = 5;
    input.textOffsetY = 0;
    input.textOffsetOn = true;
    input.clearOnFocus = true;
    input.SetTextOutline(sf::Color::Black, 1.0f);
}

void SetUpText(sf::Text& text, const std::string& string, const sf::Font& font)
{
    text.setFont(font);
    text.setCharacterSize(CaptionSize);
    text.setString(FromLatin1(string));
}

void BlackOutline(sf::Text& text)
{
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(1.0f);
}

float ScaleOf(const TextInput& input)
{
    // The typed text is parsed by ScaleFactorFromText on every call; nothing is cached.
    return ScaleFactorFromText(input.GetText());
}

} // namespace

std::string WindowPositionReport(const WindowPositions& positions)
{
    // The order must match WindowPositions and SetWindowPositionText's arguments: sack, belt,
    // pouch here, unlike the inputs' sack, pouch, belt.
    static const char* const headers[] = {
        "Quenlow window position:\n",
        "Locker window position:\n",
        "Separate locker window position:\n",
        "Visible crits window position:\n",
        "Sack window position:\n",
        "Belt window position:\n",
        "Pouch window position:\n",
        "Companion window position:\n",
    };
    static_assert(std::size(headers) == std::tuple_size_v<WindowPositions>);
    std::string report;
    for (std::size_t k = 0; k < positions.size(); ++k)
    {
        // A position (10, -5) adds its header line, then "10, -5" and a blank line.
        report += headers[k];
        report += std::to_string(positions[k].x);
        report += ", ";
        report += std::to_string(positions[k].y);
        report += "\n\n";
    }
    return report;
}

// Sets both the items' colour and the title's fill.
void ApplyTextColor(ListBox& list, sf::Color color)
{
    list.SetTextColor(color);
    list.title.setFillColor(color);
}

void ApplyTextColor(TextInput& input, sf::Color color)
{
    input.SetTextColor(color);
    input.label.setFillColor(color);
}

OptionsPanel::OptionsPanel(const sf::Texture& gui, const sf::Font& font)
    : optionList(3, 17, 250, 19, Grey, 1.0f, font),
      windowAlphaSlider(&gui, font),
      companionAlphaSlider(&gui, font),
      sackScaleInput(3, 300, 60, 24, Grey, font),
      pouchScaleInput(3, 360, 60, 24, Grey, font),
      beltScaleInput(3, 420, 60, 24, Grey, font),
      textColorPicker(3, 460, font)
{
    SetUpText(windowAlphaCaption, "Window transparency", font);
    SetUpText(companionAlphaCaption, "Companion window transparency", font);
    SetUpText(windowPositionText, "", font);

    optionList.SetTitle("Options");
    // Rows are added in table order, which follows the enum, so row n is option n; SetSelected
    // below needs every row to exist first.
    for (const OptionInfo& option : OptionTable)
        optionList.AddItem(option.rowText);
    optionList.SetTextColor(sf::Color::White);
    optionList.textOffsetX = 0;
    optionList.textOffsetY = -2;

    TextInput* const inputs[] = {&sackScaleInput, &pouchScaleInput, &beltScaleInput};
    for (std::size_t k = 0; k < std::size(inputs); ++k)
        SetUpScaleInput(*inputs[k], ScaleInputs[k]);

    textColorPicker.label.setString(FromLatin1("Gui Text Color"));
    textColorPicker.SetColor(sf::Color(255, 255, 255, 255));

    for (const OptionInfo& option : OptionTable)
        optionList.SetSelected(static_cast<int>(option.index), option.defaultOn);

    BlackOutline(windowAlphaCaption);
    BlackOutline(companionAlphaCaption);
    windowAlphaCaption.setPosition(3.0f, 235.0f);
    windowAlphaSlider.SetPosition(-18.0f, 233.0f, 3, 254);
    companionAlphaCaption.setPosition(3.0f, 280.0f);
    companionAlphaSlider.SetPosition(-18.0f, 278.0f, 3, 299);

    // The list is 250 wide from x 3 and ends at 253, so the report at x 258 clears it.
    windowPositionText.setPosition(258.0f, 3.0f);
    BlackOutline(windowPositionText);
}

bool OptionsPanel::IsOn(OptionIndex option) const
{
    // A row beyond the list reads as off rather than indexing past the items.
    const auto row = static_cast<std::size_t>(option);
    return row < optionList.items.size() && optionList.items[row].checked;
}

void OptionsPanel::SetOption(OptionIndex option, bool on)
{
    optionList.SetSelected(static_cast<int>(option), on);
}

bool OptionsPanel::PlayAgeSounds() const
{
    return IsOn(OptionIndex::PlayAgeRelatedSounds);
}

bool OptionsPanel::AutoYpOnVeryOld() const
{
    return IsOn(OptionIndex::AutoYpOnVeryOld);
}

bool OptionsPanel::AutoYpOnAncient() const
{
    return IsOn(OptionIndex::AutoYpOnAncient);
}

sf::Color OptionsPanel::GetGuiTextColor() const
{
    return textColorPicker.GetColor();
}

void OptionsPanel::LoadGuiTextColor(sf::Color color)
{
    // Unlike the HandleEvent path, this also sets the window position text's fill.
    textColorPicker.SetColor(color);
    SetTextColor(color);
    windowPositionText.setFillColor(color);
}

void OptionsPanel::SetTextColor(sf::Color c)
{
    ApplyTextColor(optionList, c);
    ApplyTextColor(sackScaleInput, c);
    ApplyTextColor(pouchScaleInput, c);
    ApplyTextColor(beltScaleInput, c);
    windowAlphaCaption.setFillColor(c);
    companionAlphaCaption.setFillColor(c);
}

float OptionsPanel::GetSackScale() const
{
    return ScaleOf(sackScaleInput);
}

float OptionsPanel::GetPouchScale() const
{
    return ScaleOf(pouchScaleInput);
}

float OptionsPanel::GetBeltScale() const
{
    return ScaleOf(beltScaleInput);
}

void OptionsPanel::SetWindowPositionText(int mainX, int mainY, int lockerX, int lockerY, int separateLockerX,
    int separateLockerY, int critsX, int critsY, int sackX, int sackY, int beltX, int beltY, int pouchX,
    int pouchY, int companionX, int companionY)
{
    const WindowPositions positions{{
        {mainX, mainY},
        {lockerX, lockerY},
        {separateLockerX, separateLockerY},
        {critsX, critsY},
        {sackX, sackY},
        {beltX, beltY},
        {pouchX, pouchY},
        {companionX, companionY},
    }};
    SetWindowPositionText(positions);
}

void OptionsPanel::SetWindowPositionText(const WindowPositions& positions)
{
    windowPositionText.setString(FromLatin1(WindowPositionReport(positions)));
}

bool OptionsPanel::HandleEvent(const sf::Event& event, const sf::Vector2i& mouse)
{
    // The widgets are tried in order, and the first that takes the event ends the search, so the
    // list has priority over the sliders, picker and inputs.
    if (optionList.HandleEvent(event, mouse.x, mouse.y))
        return true;
    if (windowAlphaSlider.HandleEvent(event, mouse.x, mouse.y))
        return true;
    if (companionAlphaSlider.HandleEvent(event, mouse.x, mouse.y))
        return true;
    // A press that only opens or closes the picker is not taken and goes on to the inputs.
    if (textColorPicker.HandleEvent(event, mouse.x, mouse.y))
    {
        // The new colour is applied to the page as soon as the picker takes an event.
        SetTextColor(textColorPicker.GetColor());
        return true;
    }
    for (TextInput* input : {&sackScaleInput, &pouchScaleInput, &beltScaleInput})
    {
        if (input->HandleEvent(event, mouse.x, mouse.y))
            return true;
    }
    return false;
}

OptionsPanelChoices OptionsPanel::GetChoices() const
{
    OptionsPanelChoices choices;
    choices.autoYpOn = IsOn(OptionIndex::AutoYpOn);
    // A cell of -1 becomes no value, so the caller keeps its level; cell 2 gives 0.5.
    choices.windowAlpha = TransparencyLevelOfCell(windowAlphaSlider.GetPickedCell());
    choices.companionAlpha = TransparencyLevelOfCell(companionAlphaSlider.GetPickedCell());
    choices.guiTextColor = textColorPicker.GetColor();
    return choices;
}

void OptionsPanel::Update(const sf::Vector2i& mouse, float windowAlpha, float companionAlpha)
{
    // The sliders follow the levels the caller holds, not only their own last pick.
    windowAlphaSlider.SetValue(windowAlpha);
    companionAlphaSlider.SetValue(companionAlpha);
    sackScaleInput.Update(mouse);
    pouchScaleInput.Update(mouse);
    beltScaleInput.Update(mouse);
    const int autoYpRow = static_cast<int>(OptionIndex::AutoYpOn);
    // Row 5 reads "Auto YP ON" while checked and AutoYpOffText while unchecked, refreshed on every
    // Update.
    optionList.SetItemText(autoYpRow, IsOn(OptionIndex::AutoYpOn) ? GetOptionInfo(OptionIndex::AutoYpOn).rowText
                                                                    : AutoYpOffText);
}

void OptionsPanel::RebuildGeometry()
{
    // Only the sliders and the picker have geometry to rebuild.
    windowAlphaSlider.RebuildGeometry();
    companionAlphaSlider.RebuildGeometry();
    textColorPicker.RebuildGeometry();
}
