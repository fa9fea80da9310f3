#pragma once

#include "client/ItemSlot.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <string>

// One line of the keyword file: an item code as written and a searchable name for it.
struct KeywordPair
{
    std::string code;
    std::string keyword;
};

// One picture of the items folder. The texture is loaded only once a locker holds the code.
struct ItemImage
{
    sf::Texture texture;
    std::string path; // as listed, with "/" separators
    ItemCode code = 0;
    bool loaded = false;
};
