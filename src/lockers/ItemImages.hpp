#pragma once

#include "lockers/ItemRecords.hpp"
#include "lockers/LockerRecords.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline const std::string ItemImagesFolder = "Data/QuenlowData/Items";

// The item code a picture's file name stands for: the decimal number at the start of the
// name's first "."-piece (leading blanks and a sign allowed, anything after the digits
// ignored). None when there is no number or it is outside the range of item codes.
std::optional<ItemCode> ItemCodeFromFileName(const std::string& fileName);

// The path a code's picture is loaded from, whatever the listed file was called.
std::string ItemImagePath(ItemCode code);

// Loads the picture of the image's code from ItemImagePath, only when a regular file stands
// there (anything else gets one line on `console`). The image is marked loaded whatever the
// result: a picture that fails to load is not tried again.
void LoadItemImage(ItemImage& image, std::ostream& console);

// One entry of the items folder named by a code. Kept apart from the textures, which need
// a graphics context to exist.
struct ItemImageEntry
{
    std::string path; // with "/" separators
    ItemCode code = 0;
};

// The listing of the items folder, in listing order. `listed` is false when the folder is
// missing or cannot be read.
struct ItemImageListing
{
    std::vector<ItemImageEntry> entries;
    bool listed = false;
};

ItemImageListing ListItemImageFolder(const std::string& folder);

// Every code held by some slot of some locker, as a table indexed by the code's 16 bits;
// the empty code is never in it.
std::vector<bool> CodesInUse(const LockerDatabase& database);

// The indices of the images (records with `code` and `loaded`) still to load because a locker
// holds their code.
template <class Image>
std::vector<std::size_t> ImagesToLoad(const std::vector<Image>& images, const std::vector<bool>& codesInUse)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < images.size(); ++i)
        if (!images[i].loaded && codesInUse[static_cast<std::uint16_t>(images[i].code)])
            indices.push_back(i);
    return indices;
}
