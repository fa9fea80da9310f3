#include "app/Quenlow.hpp"
#include "lockers/ItemImages.hpp"
#include "lockers/ItemKeywords.hpp"
#include "lockers/LockerNames.hpp"
#include "widgets/TextureGeneration.hpp"

#include <iostream>

void Quenlow::ReadItemKeywordsFile()
{
    itemKeywords = LoadItemKeywords(ItemKeywordsPath, std::cout);
}

void Quenlow::ScanItemImages()
{
    const ItemImageListing listing = ListItemImageFolder(ItemImagesFolder);
    itemImages.clear();
    itemImages.reserve(listing.entries.size());
    for (const ItemImageEntry& entry : listing.entries) {
        ItemImage& image = itemImages.emplace_back();
        image.path = entry.path;
        image.code = entry.code;
    }
    if (!listing.listed)
        std::cout << "No item pictures: " << ItemImagesFolder << " cannot be listed\n";
}

void Quenlow::LoadLockerDatabase()
{
    const std::optional<LockerLayout> layout = lockerStore.ChooseLayout(std::cout);
    if (!layout)
        return;
    if (*layout == LockerLayout::Marked)
        LoadLockersV1();
    else
        LoadLockersV0();
}

namespace {

// Both readers: the character list shows the loaded names, none selected, and the pictures
// of the codes in use are loaded.
void FinishLockerLoad(Quenlow& app, std::int32_t storedCount)
{
    // A stored character's lockers are made from the names file, which is written with the
    // new-character default when missing, before the start-up names step runs.
    if (storedCount > 0)
        WriteMissingLockerNames(LockerNamesPath, NewCharacterLockerNames, std::cout);

    app.characterList.items.clear();
    app.characterList.checkedIndices.clear();
    for (const CharacterLockers& character : app.lockerDatabase)
        app.characterList.AddItem(character.characterName);
    app.LoadItemImagesInUse();
}

} // namespace

void Quenlow::LoadLockersV1()
{
    FinishLockerLoad(*this, lockerStore.Load(LockerLayout::Marked, lockerDatabase, std::cout));
}

void Quenlow::LoadLockersV0()
{
    FinishLockerLoad(*this, lockerStore.Load(LockerLayout::Unmarked, lockerDatabase, std::cout));
}

void Quenlow::ApplyLockerNamesFile()
{
    // A character stored with fewer lockers than there are names (none at all, when a names
    // file that could not be read once gave it none) gets the rest now. While the file cannot
    // be read, the stored characters keep what they have: the default only stands in for it.
    const LockerNameList names = ReadLockerNameList(LockerNamesPath, StartupLockerNames, std::cout);
    lockerStore.NoteExpanded(ApplyStartupLockerNames(lockerDatabase, names));
}

void Quenlow::LoadItemImagesInUse()
{
    for (std::size_t index : ImagesToLoad(itemImages, CodesInUse(lockerDatabase)))
        LoadItemImage(itemImages[index], std::cout);
}

void Quenlow::SaveLockers()
{
    lockerStore.Save(lockerDatabase, std::cout);
    std::cout.flush();
}
