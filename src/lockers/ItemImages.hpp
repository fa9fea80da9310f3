#pragma once

#include "lockers/ItemRecords.hpp"
#include "lockers/LockerRecords.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline const std::string ItemImagesFolder = "Data/QuenlowData/Items";

// The item code a picture's file name stands for: the decimal number at the start of the
// name's first "."-piece (leading blanks and a sign allowed, anything after the digits
// ignored). None when there is no number or it is outside the range of item codes.
std::optional<ItemCode> ItemCodeFromFileName(const std::string& fileName);

// The path a code's picture is loaded from, whatever the listed file was called.
std::string ItemImagePath(ItemCode code);

// The listing of the items folder: one unloaded image per entry named by a code, in listing
// order. `listed` is false when the folder is missing or cannot be read.
struct ItemImageScan
{
    std::vector<ItemImage> images;
    bool listed = false;
};

ItemImageScan ScanItemImageFolder(const std::string& folder);

// Every code held by some slot of some locker, as a table indexed by the code's 16 bits;
// the empty code is never in it.
std::vector<bool> CodesInUse(const LockerDatabase& database);

// The indices of the images still to load because a locker holds their code.
std::vector<std::size_t> ImagesToLoad(const std::vector<ItemImage>& images, const std::vector<bool>& codesInUse);
