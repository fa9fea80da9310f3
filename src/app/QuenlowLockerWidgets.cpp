/*
 * Sets up the locker widgets once from layout functions, and later recolours all their text at
 * once. ConfigureLockerWidgets binds the update and clear callbacks to this object. It then
 * applies the list, input, button and search-box layouts and styles the cell texts with the shared
 * font. ApplyGuiTextColor sets one colour on the lists, inputs, button labels and search box.
 */
#include "app/ApplyTextStyle.hpp"
#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"

namespace {

void ConfigureList(ListBox& list, const ListBoxLayout& layout)
{
    list.SetTitle(layout.title);
    list.SetTextColor(layout.textColor);
    // With limit on, no more rows than the layout's maximum can be checked.
    list.limit = true;
    list.maximum = layout.maxSelected;
}

void ConfigureInput(TextInput& input, const TextInputLayout& layout)
{
    input.SetLabel(layout.label);
    input.SetLabelOutline(layout.labelOutline);
    input.SetTextColor(layout.textColor);
    if (layout.isLeftAligned)
        input.SetTextLeftAligned();
    // The casts truncate to whole pixels, so an offset of 3.7 becomes 3.
    input.textOffsetX = static_cast<int>(layout.textOffset.x);
    input.textOffsetY = static_cast<int>(layout.textOffset.y);
    input.textOffsetOn = true;
    input.SetTextOutline(layout.textOutlineColor, layout.textOutlineThickness);
    input.numericOnly = layout.isNumericOnly;
    // Wrapping and the length cap are switched on exactly when the layout gives a value for them,
    // and that value is then stored.
    input.wrap = layout.wordWrapWidth.has_value();
    if (layout.wordWrapWidth)
        input.wrapWidth = *layout.wordWrapWidth;
    input.limit = layout.lengthLimit.has_value();
    if (layout.lengthLimit)
        input.maxLength = *layout.lengthLimit;
    input.SetPosition(layout.position.x, layout.position.y);
}

} // namespace

void Quenlow::ConfigureLockerWidgets()
{
    // The lambdas capture this, so the callbacks must not be called after this Quenlow object is
    // gone.
    updateCallback = [this] { UpdateLockerButtonPressed(); };
    clearCallback = [this] { ClearButtonPressed(); };

    ConfigureList(characterList, CharacterListLayout());
    ConfigureList(lockerList, LockerListLayout());
    ConfigureInput(lockerNotesInput, LockerNotesInputLayout());
    ConfigureInput(separateNotesInput, SeparateNotesInputLayout());
    ConfigureInput(lockerSearchInput, LockerSearchInputLayout());

    const ButtonLayout update = UpdateButtonLayout();
    const ButtonLayout clear = ClearButtonLayout();
    updateButton.SetPosition(update.position.x, update.position.y);
    clearButton.SetPosition(clear.position.x, clear.position.y);

    const ScrollTextBoxLayout box = SearchResultBoxLayout();
    searchResultBox.SetSize(box.size.x, box.size.y);
    searchResultBox.SetPosition(box.position.x, box.position.y);
    searchResultBox.SetBackgroundColor(box.background);
    searchResultBox.SetOutlineColor(box.outlineColor);
    searchResultBox.SetOutlineThickness(box.outlineThickness);
    // The line text is styled directly here, while its fill colour goes through SetTextColor
    // below.
    searchResultBox.lineText.setFont(font);
    searchResultBox.lineText.setCharacterSize(box.textCharacterSize);
    searchResultBox.lineText.setOutlineColor(box.textOutlineColor);
    searchResultBox.lineText.setOutlineThickness(box.textOutlineThickness);
    searchResultBox.SetTextColor(box.textColor);
    searchResultBox.rows = box.visibleRows;
    searchResultBox.wrapWidth = box.wrapWidth;

    // Both cell texts share one style and the same font.
    ApplyTextStyle(lockerCellText, LockerCellTextStyle(), font);
    ApplyTextStyle(lockerInfoText, LockerCellTextStyle(), font);
}

void Quenlow::ApplyGuiTextColor(sf::Color color)
{
    // A list's title colour is set apart from its item text colour, so both are changed.
    for (ListBox* list : {&characterList, &lockerList})
    {
        list->SetTextColor(color);
        list->title.setFillColor(color);
    }
    // Each field's label is a separate text from its input text and needs its own colour.
    for (TextInput* input : {&lockerNotesInput, &separateNotesInput, &lockerSearchInput})
    {
        input->SetTextColor(color);
        input->label.setFillColor(color);
    }
    updateButton.label.setFillColor(color);
    clearButton.label.setFillColor(color);
    searchResultBox.SetTextColor(color);
}
