// The client and character records as the client scan creates them.
#include "client/Client.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks each field of one slot against the empty state a new record starts with; the container
// slots and both hands share it, so a change to the empty value is tested in one place.
void ExpectEmptySlot(const ItemSlot& slot)
{
    EXPECT_EQ(slot.code, 0x2020);
    EXPECT_EQ(slot.reserved1, 0);
    EXPECT_EQ(slot.reserved2, 0);
    EXPECT_EQ(slot.reserved3, 0);
    EXPECT_EQ(slot.reserved4, 0);
    EXPECT_FALSE(slot.highlighted);
}

// MakeClient alone must give a record that is valid and due an update, but not yet opened, seen or
// module-attached, with every character field at its starting value.
TEST(ClientRecord, NewClientIsUnopenedWithEmptySlotsUntilTheFirstRead)
{
    const Client client = MakeClient(4321);
    EXPECT_EQ(client.processId, 4321u);
    EXPECT_EQ(client.moduleBase, 0xFFFFFFFFu);
    EXPECT_FALSE(static_cast<bool>(client.processHandle));
    EXPECT_FALSE(client.handleOpen);
    EXPECT_FALSE(client.moduleFound);
    EXPECT_TRUE(client.valid);
    EXPECT_FALSE(client.seen);
    EXPECT_TRUE(client.updateNow);

    const Character& character = client.character;
    EXPECT_EQ(character.name, "");
    EXPECT_EQ(character.age, -1);
    EXPECT_EQ(character.previousAge, -1);
    EXPECT_EQ(character.level, 0);
    EXPECT_EQ(character.experience, 0.0);
    EXPECT_EQ(character.attachedTime, sf::Time::Zero);
    EXPECT_FALSE(character.timerRunning);
    // The references bind to the character's own vectors, so sizes and slots are checked on the
    // record itself.
    const struct
    {
        const char* name;
        const std::vector<ItemSlot>& slots;
        std::size_t count;
    } containers[] = {{"sack", character.sack, 30}, {"pouch", character.pouch, 5}, {"belt", character.belt, 5}};
    for (const auto& container : containers)
    {
        SCOPED_TRACE(container.name);
        // An ASSERT here returns from the whole test on a wrong size, before any slot of it is
        // walked.
        ASSERT_EQ(container.slots.size(), container.count);
        for (const ItemSlot& slot : container.slots)
            ExpectEmptySlot(slot);
    }
    ExpectEmptySlot(character.rightHand);
    ExpectEmptySlot(character.leftHand);
    ASSERT_EQ(character.visibleCrits.size(), 20u);
    for (const VisibleCrit& crit : character.visibleCrits)
    {
        EXPECT_FALSE(crit.present);
        EXPECT_EQ(crit.name, "DEFAULT");
        EXPECT_EQ(crit.kind, 0);
        EXPECT_EQ(crit.healthPercent, 0);
    }
}

// ItemCodeText reads the 16-bit code as signed: 0x8001 is 32769, less 65536 gives -32767, while
// 0x2020 stays positive as 8224.
TEST(ItemCodeText, SignedDecimal)
{
    const struct
    {
        ItemCode code;
        const char* text;
    } cases[] = {
        {static_cast<ItemCode>(0x8001), "-32767"},
        {EmptyItemCode, "8224"},
        {static_cast<ItemCode>(0x8000), "-32768"},
        {0x7FFF, "32767"},
        {0, "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ItemCodeText(c.code), c.text);
    }
}

} // namespace
