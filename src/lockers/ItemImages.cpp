/*
 * Links picture files of the items folder to item codes and loads a picture only once some locker
 * holds its code. ListItemImageFolder lists entries by code, CodesInUse marks held codes in a
 * table over all 16-bit values, ImagesToLoad picks unloaded images from that table, and
 * LoadItemImage fills each texture from its code's own path.
 */
#include "lockers/ItemImages.hpp"

#include "platform/FileKind.hpp"
#include "widgets/LeadingInt.hpp"
#include "widgets/TextureGeneration.hpp"

#include <cstdint>
#include <filesystem>
#include <limits>

namespace {

std::size_t CodeIndex(ItemCode code)
{
    // Through uint16, negative codes index the upper half of the table: -1 becomes 65535.
    return static_cast<std::uint16_t>(code);
}

} // namespace

std::optional<ItemCode> ItemCodeFromFileName(const std::string& fileName)
{
    // Only the part before the first dot is parsed: "123.png" gives 123, and a name without a dot
    // is parsed whole.
    const std::optional<std::int32_t> value =
        ParseLeadingInt(std::string_view(fileName).substr(0, fileName.find('.')));
    if (!value || *value < std::numeric_limits<ItemCode>::min() || *value > std::numeric_limits<ItemCode>::max())
        return std::nullopt;
    return static_cast<ItemCode>(*value);
}

std::string ItemImagePath(ItemCode code)
{
    return ItemImagesFolder + "/" + ItemCodeText(code) + ".png";
}

void LoadItemImage(ItemImage& image, std::ostream& console)
{
    image.loaded = true;
    const std::string path = ItemImagePath(image.code);
    if (platform::IsRegularFileToLoad(path, console)) {
        image.texture.loadFromFile(path);
        widgets::TextureContentChanged(); // a picture in place: windows showing this code draw again
    }
}

ItemImageListing ListItemImageFolder(const std::string& folder)
{
    ItemImageListing scan;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return scan;
    scan.listed = true;
    // A failed step ends the listing but keeps the entries found so far.
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string name = it->path().filename().string();
        const std::optional<ItemCode> code = ItemCodeFromFileName(name);
        if (!code)
            continue;
        scan.entries.push_back({folder + "/" + name, *code});
    }
    return scan;
}

std::vector<bool> CodesInUse(const LockerDatabase& database)
{
    std::vector<bool> inUse(65536, false);
    for (const CharacterLockers& character : database)
        for (const Locker& locker : character.lockers)
            for (const ItemSlot& slot : locker.slots)
                inUse[CodeIndex(slot.code)] = true;
    // Slots holding nothing would mark the empty code, so it is cleared after all lockers are
    // walked.
    inUse[CodeIndex(EmptyItemCode)] = false;
    return inUse;
}
