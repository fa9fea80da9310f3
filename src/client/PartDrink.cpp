#include "client/PartDrink.hpp"

#include "client/AutoYP.hpp"

#include <algorithm>
#include <charconv>

namespace {

// One of Auto YP's commands: "*" and three letters (from, "T", to), then for a command that
// takes from a container a blank and the slot.
struct Move
{
    char from = 0;
    char to = 0;
    int slot = -1;
};

std::optional<Move> ParseCommand(const std::string& command)
{
    if (command.size() < 4 || command[0] != '*' || command[2] != 'T')
        return std::nullopt;
    Move move{command[1], command[3], -1};
    if (command.size() > 4)
    {
        if (command[4] != ' ')
            return std::nullopt;
        const char* first = command.data() + 5;
        const char* last = command.data() + command.size();
        int slot = 0;
        const auto [end, error] = std::from_chars(first, last, slot);
        if (error != std::errc() || end != last || slot < 0)
            return std::nullopt;
        move.slot = slot;
    }
    return move;
}

bool IsUse(const std::string& command)
{
    const std::optional<Move> move = ParseCommand(command);
    return move && move->from == 'U';
}

ItemCode* Hand(DrinkItems& items, char which)
{
    return which == 'R' ? &items.rightHand : which == 'L' ? &items.leftHand : nullptr;
}

std::vector<ItemCode>* Container(DrinkItems& items, char which)
{
    return which == 'P' ? &items.pouch : which == 'S' ? &items.sack : which == 'B' ? &items.belt : nullptr;
}

// The codes a container holds, whatever their slots.
std::vector<ItemCode> Sorted(std::vector<ItemCode> codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

DrinkItems AfterCommand(DrinkItems items, const std::string& command)
{
    const std::optional<Move> move = ParseCommand(command);
    if (!move)
        return items;
    if (move->from == 'U')
    {
        // A single-use potion is gone once used; the multi-use one stays in the hand.
        ItemCode* hand = Hand(items, move->to);
        if (hand != nullptr && IsYouthPotion(*hand) && *hand != MultiUseYp)
            *hand = EmptyItemCode;
        return items;
    }
    if (ItemCode* hand = Hand(items, move->from))
    {
        // From a hand into a container: the belt's first free slot (where the list takes it back
        // from), or wherever the game puts it in the pouch or sack.
        std::vector<ItemCode>* container = Container(items, move->to);
        if (container == nullptr || *hand == EmptyItemCode)
            return items;
        const auto free = std::find(container->begin(), container->end(), EmptyItemCode);
        if (free == container->end())
            return items;
        *free = *hand;
        *hand = EmptyItemCode;
        if (move->to == 'P')
            items.pouchOrderUnknown = true;
        else if (move->to == 'S')
            items.sackOrderUnknown = true;
        return items;
    }
    // From a container slot into a free hand.
    std::vector<ItemCode>* container = Container(items, move->from);
    ItemCode* hand = Hand(items, move->to);
    if (container == nullptr || hand == nullptr || move->slot < 0 ||
        static_cast<std::size_t>(move->slot) >= container->size() || *hand != EmptyItemCode)
        return items;
    ItemCode& slot = (*container)[static_cast<std::size_t>(move->slot)];
    *hand = slot;
    slot = EmptyItemCode;
    return items;
}

bool ItemsMatch(const DrinkItems& expected, const DrinkItems& read)
{
    const auto same = [](const std::vector<ItemCode>& a, const std::vector<ItemCode>& b, bool orderUnknown) {
        return orderUnknown ? Sorted(a) == Sorted(b) : a == b;
    };
    return expected.rightHand == read.rightHand && expected.leftHand == read.leftHand &&
           expected.belt == read.belt && same(expected.pouch, read.pouch, expected.pouchOrderUnknown) &&
           same(expected.sack, read.sack, expected.sackOrderUnknown);
}

PartDrinkFinish PlanPartDrinkFinish(const PartDrink& part, const DrinkItems& now)
{
    const std::size_t count = part.commands.size();
    std::vector<DrinkItems> states{part.start};
    for (const std::string& command : part.commands)
        states.push_back(AfterCommand(states.back(), command));

    // The points the game can be at: nothing taken (the keys went elsewhere), or where typing
    // stopped.
    std::vector<std::size_t> points{0, part.at};
    if (part.orAt)
        points.push_back(*part.orAt);
    std::vector<std::size_t> fitting;
    for (std::size_t point : points)
        if (point <= count && ItemsMatch(states[point], now))
            fitting.push_back(point);
    PartDrinkFinish finish;
    if (fitting.empty())
        return finish;
    const std::size_t low = *std::min_element(fitting.begin(), fitting.end());
    const std::size_t high = *std::max_element(fitting.begin(), fitting.end());
    // Between two fitting points, a command that moves something, or a use (the multi-use potion
    // stays in the hand), would be typed twice or not at all.
    for (std::size_t i = low; i < high; ++i)
    {
        if (!(states[i + 1] == states[i]) || IsUse(part.commands[i]))
        {
            finish.kind = PartDrinkFinish::Kind::Unsure;
            return finish;
        }
    }
    finish.kind = PartDrinkFinish::Kind::TypeRest;
    finish.from = high;
    finish.commands.assign(part.commands.begin() + static_cast<std::ptrdiff_t>(high), part.commands.end());
    return finish;
}
