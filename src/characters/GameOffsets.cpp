/*
 * Picks a memory layout from a client's window title and copies its offsets into GameOffsets.
 * ChooseGameOffsets can only set the version flag, never clear it. WriteGameOffsets then rewrites
 * every offset from the layout that the flag selects.
 */
#include "characters/GameOffsets.hpp"

bool TitleSelects435r2(std::string_view windowTitle)
{
    return windowTitle.find("4.35r2") != std::string_view::npos;
}

const GameLayout& LayoutFor(bool version435r2)
{
    return version435r2 ? Layout435r2 : LayoutClassic;
}

void ChooseGameOffsets(GameOffsets& offsets, std::string_view windowTitle)
{
    if (TitleSelects435r2(windowTitle))
        offsets.version435r2 = true;
    WriteGameOffsets(offsets);
}

void WriteGameOffsets(GameOffsets& offsets)
{
    const GameLayout& layout = LayoutFor(offsets.version435r2);
    offsets.nameOffset = layout.nameOffset;
    offsets.hitPointsChain = {gameobject::Status, gameobject::HitPoints, gameobject::HitPointsDword};
    offsets.maxHitPointsChain = {gameobject::Status, gameobject::HitPoints, gameobject::MaxHitPointsDword};
    // The counter object and the inventory object come from the same module pointer in both
    // layouts.
    offsets.counterObjectOffset = layout.inventoryObjectOffset;
    offsets.inventoryObjectOffset = layout.inventoryObjectOffset;
    offsets.visibleCritsOffset = layout.visibleCritsOffset;
}
