/*
 * Paints the main window each frame: DrawMainWindow hands PaintMainWindow to PresentWindow, which
 * draws onto a Canvas that is first cleared to transparent and then given the background at an
 * alpha derived from windowAlpha. The options page, when open, replaces everything else except the
 * options icon. Otherwise the character panel is drawn only while CharacterShown accepts the
 * selected tab's client. Its text lines all share one sf::Text, panelText, whose size, colour and
 * outline are set before each line. The locker, on-top and exit controls, the drag outline, the
 * tooltip, the restore icons and the options icon are drawn last, so they lie above the panel.
 */
#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"
#include "characters/CharacterPanel.hpp"
#include "widgets/Latin1.hpp"

#include <SFML/Graphics/VertexArray.hpp>

namespace {

// Layers the tile back to front: the flash frame first so the icon covers it, then the icon quad
// with the tile's own render states, then the title, and the value text only when valueShown is
// set.
void DrawTile(Canvas& target, const IconTile& tile)
{
    target.draw(tile.flashFrame);
    target.draw(tile.iconQuad, tile.renderStates);
    target.draw(tile.titleText);
    if (tile.valueShown)
        target.draw(tile.valueText);
}

void DrawOptionsPage(Canvas& target, OptionsPanel& panel)
{
    panel.optionList.Draw(target);
    target.draw(panel.windowAlphaSlider.quads, panel.windowAlphaSlider.renderStates);
    target.draw(panel.companionAlphaSlider.quads, panel.companionAlphaSlider.renderStates);
    target.draw(panel.windowAlphaCaption);
    target.draw(panel.companionAlphaCaption);
    panel.sackScaleInput.Draw(target);
    panel.pouchScaleInput.Draw(target);
    panel.beltScaleInput.Draw(target);
    if (!panel.windowPositionText.getString().isEmpty())
        target.draw(panel.windowPositionText);
    const ColorPicker& picker = panel.textColorPicker;
    // A closed picker shows only its swatch and label; an open one shows the wheel with the swatch
    // over it and no label.
    if (picker.IsClosed())
    {
        target.draw(picker.swatch);
        target.draw(picker.label);
    }
    else
    {
        target.draw(picker.wheelQuad, picker.wheelStates);
        target.draw(picker.swatch);
    }
}

} // namespace

// True only when clients have been found, a client exists at the selected tab index, its handle is
// open, it has been seen, and its character has a name and a non-zero maximum of hit points. A tab
// index of -1 or one past the end gives false before any client is read, so PaintMainWindow can
// index the clients with it afterwards.
bool Quenlow::CharacterShown() const
{
    const std::vector<Client>& clients = memoryReader.clients;
    const int selected = characterTabs.selectedIndex;
    if (clients.empty() || selected < 0 || selected >= static_cast<int>(clients.size()) || !hasClients)
        return false;
    const Client& client = clients[selected];
    return client.handleOpen && client.seen && !client.character.name.empty() && client.character.maxHitPoints != 0;
}

// Each rectangle holds one line segment, not an area: left and top are its first end, width and
// height its second. For example {10, 20, 110, 20} is a horizontal line from (10,20) to (110,20).
// All segments go into one sf::Lines array and are drawn in a single call.
void Quenlow::DrawSegments(Canvas& target, const SegmentList& segments, sf::Color color)
{
    sf::VertexArray lines(sf::Lines);
    for (const sf::IntRect& s : segments)
    {
        lines.append(sf::Vertex(sf::Vector2f(static_cast<float>(s.left), static_cast<float>(s.top)), color));
        lines.append(sf::Vertex(sf::Vector2f(static_cast<float>(s.width), static_cast<float>(s.height)), color));
    }
    target.draw(lines);
}

bool Quenlow::DrawMainWindow()
{
    if (!MainWindow.isOpen())
        return false;
    // While the window is closed nothing is drawn and false is returned; otherwise PresentWindow's
    // result is passed on.
    return PresentWindow(MainWindow, windowAlpha, [this](Canvas& target) { PaintMainWindow(target); });
}

void Quenlow::PaintMainWindow(Canvas& target)
{
    // Clearing to transparent keeps the window's see-through parts see-through; the background's
    // texture rectangle is then cut to the window size.
    target.clear(sf::Color(0, 0, 0, 0));
    backgroundSprite.setColor(sf::Color(255, 255, 255, BackgroundAlpha(windowAlpha)));
    backgroundSprite.setTextureRect({0, 0, mainWidth, mainHeight});
    target.draw(backgroundSprite);

    // The options page returns early, so no panel, tabs or window controls are drawn under it;
    // only the options icon is added, so that the page can be closed again.
    if (optionsOpen)
    {
        DrawOptionsPage(target, optionsPanel);
        target.draw(optionsIcon);
        return;
    }

    if (CharacterShown())
    {
        const Character& character = memoryReader.clients[characterTabs.selectedIndex].character;
        panelText.setCharacterSize(PanelCharacterSize(iconScale));
        for (std::size_t i = 0; i < infoLines.size(); ++i)
        {
            // Row 2 takes its fill and outline from the character's age. Every other row is reset
            // to white with a 1-pixel outline, so the age style never carries over to the next
            // row.
            if (i == 2)
            {
                const LineStyle style = AgeLineStyle(character.age);
                panelText.setFillColor(style.fill);
                panelText.setOutlineThickness(style.outlineThickness);
            }
            else
            {
                panelText.setFillColor(sf::Color::White);
                panelText.setOutlineThickness(1.0f);
            }
            panelText.setString(FromLatin1(infoLines[i]));
            const float w = panelText.getGlobalBounds().width;
            // The x comes from the window width and the line's measured width, so the string must
            // be set before its bounds are read.
            panelText.setPosition(static_cast<float>(InfoLineX(mainWidth, w)), static_cast<float>(PanelLineY(static_cast<int>(i))));
            target.draw(panelText);
        }
        for (std::size_t j = 0; j < unspentLines.size(); ++j)
        {
            // Unspent lines sit at x = 1 on the same row heights as the info lines; each gets its
            // own colour, and white is restored after it.
            panelText.setPosition(1.0f, static_cast<float>(PanelLineY(static_cast<int>(j))));
            panelText.setString(FromLatin1(unspentLines[j]));
            panelText.setFillColor(UnspentLineColor(character, j));
            target.draw(panelText);
            panelText.setFillColor(sf::Color::White);
        }
        panelText.setPosition(HintLinePosition(mainHeight));
        panelText.setCharacterSize(HintCharacterSize);
        panelText.setOutlineThickness(HintOutlineThickness);
        panelText.setString(HintText);
        target.draw(panelText);
        // The hint's size and outline are put back to 16 and 1 so the shared text does not keep
        // them.
        panelText.setCharacterSize(16);
        panelText.setOutlineThickness(1.0f);

        // A group hidden by its option skips all of its tiles; otherwise only the tiles whose
        // IsShown holds are drawn.
        if (!OptionOn(OptionIndex::HideSkills))
            for (const IconTile& tile : skillTiles)
                if (tile.IsShown())
                    DrawTile(target, tile);
        if (!OptionOn(OptionIndex::HideStats))
            for (const IconTile& tile : statTiles)
                if (tile.IsShown())
                    DrawTile(target, tile);

        characterTabs.Draw(target);
        for (const ProgressBar* bar : {&hitPointBar, &energyBar, &experienceBar})
        {
            target.draw(bar->quads);
            target.draw(bar->labelText);
        }
        for (const Button* button : {&resetButton, &saveButton})
        {
            target.draw(button->body);
            target.draw(button->label);
        }
        for (const sf::Sprite* sprite : {&sackToggle, &pouchToggle, &beltToggle, &handSlotSprite, &critsToggle, &noticesToggle})
            target.draw(*sprite);
    }
    else if (hasClients && !memoryReader.clients.empty())
    {
        // The selected character can't be shown (logging out or in, say): every character's tab
        // stays, so that another one can be picked.
        characterTabs.Draw(target);
    }

    target.draw(lockerToggle);
    target.draw(onTopToggle.body);
    target.draw(onTopToggle.stateText);
    if (exitButtonActive)
    {
        target.draw(exitButton.body);
        target.draw(exitButton.label);
    }
    // The red outline appears only while the main window is being dragged.
    if (mainDragging)
        DrawSegments(target, Frame(frameSegments, FrameList::MainOutline), sf::Color::Red);
    if (tooltipShown)
        target.draw(tooltipText);
    // A restore icon is drawn only while its group is not hidden by the matching option.
    if (restoreStatsShown && !OptionOn(OptionIndex::HideStats))
        target.draw(restoreStatsIcon);
    if (restoreSkillsShown && !OptionOn(OptionIndex::HideSkills))
        target.draw(restoreSkillsIcon);
    target.draw(optionsIcon);
}
