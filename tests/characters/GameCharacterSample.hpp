#pragma once

// A character with a distinct value in every field, as the game stores it, and the check that a
// Character read from it holds every value (sign-extended where the game's byte is signed).

#include "client/Character.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace fakegame {

// Every value of a character as the game stores it (raw bytes, before sign extension).
struct GameCharacter
{
    std::string name = "JohnSmith_12";
    std::uint32_t hitPoints = 1234;
    std::uint32_t maxHitPoints = 2000;
    std::uint32_t energyPoints = 0xFFFFFFFB; // -5
    std::uint32_t maxEnergyPoints = 0x7FFFFFFF;
    std::uint32_t quirkPoints = 99;
    std::uint32_t primalQuirkPoints = 100;
    std::uint32_t arcaneQuirkPoints = 7;
    std::uint32_t arcanePoints = 3;
    std::uint32_t partyPoints = 11;
    std::uint32_t partyExperience = 90;
    std::uint32_t partyExperiencePerPoint = 100;
    std::uint32_t arcaneExperience = 150;
    std::uint32_t arcaneExperiencePerPoint = 200;
    std::uint32_t level = 57;
    double experience = 123456.75;
    std::uint8_t classValue = 33;
    std::uint8_t age = 5;
    std::array<std::uint8_t, StatCount> statsWithAdditions{}; // by StatIndex
    std::array<std::uint8_t, StatCount> stats{};              // by StatIndex
    std::array<std::uint8_t, SkillCount> skillsWithAdditions{}; // by SkillIndex
    std::array<std::uint8_t, SkillCount> skills{};              // by SkillIndex
    std::uint8_t attacks = 3;
    std::uint8_t attacksWithAdditions = 0xFE; // -2
    std::uint32_t counterA = 12;
    std::uint32_t counterB = 64;
    std::array<std::uint16_t, SackSlotCount> sack{};
    std::array<std::uint16_t, PouchSlotCount> pouch{};
    std::array<std::uint16_t, BeltSlotCount> belt{};
    std::uint16_t rightHand = 0x0101;
    std::uint16_t leftHand = 0x2020;
    struct Crit
    {
        std::uint8_t kind = 0;
        std::uint8_t health = 0;
        std::uint8_t classValue = 0;
        std::uint8_t state = 0;
        std::string name;
    };
    std::array<Crit, VisibleCritCount> crits{};

    GameCharacter()
    {
        for (int i = 0; i < StatCount; ++i)
        {
            statsWithAdditions[i] = static_cast<std::uint8_t>(40 + i);
            stats[i] = static_cast<std::uint8_t>(20 + i);
        }
        stats[static_cast<int>(StatIndex::Luck)] = 0x80; // -128
        for (int i = 0; i < SkillCount; ++i)
        {
            skillsWithAdditions[i] = static_cast<std::uint8_t>(60 + i);
            skills[i] = static_cast<std::uint8_t>(1 + i);
        }
        skills[static_cast<int>(SkillIndex::Brewing)] = 0xFF; // -1
        for (int i = 0; i < SackSlotCount; ++i)
            sack[i] = static_cast<std::uint16_t>(0x1000 + i);
        sack[29] = 0x8001; // -32767
        for (int i = 0; i < PouchSlotCount; ++i)
            pouch[i] = static_cast<std::uint16_t>(0x2100 + i);
        for (int i = 0; i < BeltSlotCount; ++i)
            belt[i] = static_cast<std::uint16_t>(0x3100 + i);
        crits[0] = {1, 75, 8, 2, "Goblin"};
        crits[1] = {0, 50, 1, 1, "Hidden"};
        crits[2] = {0x80, 50, 1, 1, "Negative"};
        crits[19] = {3, 0xFF, 0xC0, 0x7F, "An_Extremely_Long_Crit_Name_Indeed"};
    }
};

// Status-object offsets of the base skills by SkillIndex; values with additions lie 0x32 below.
inline constexpr std::uint32_t SkillOffset[SkillCount] = {
    0x84, 0x78, 0x7B, 0x85, 0x7A, 0x79, 0x7C, 0x81, 0x7D, 0x77, 0x7E, 0x82, 0x7F, 0x88};
// StatIndex of the statistic at each game position (base values from 0x6D upward).
inline constexpr int GameStatOrder[StatCount] = {0, 3, 4, 7, 6, 1, 2, 5};

inline int GamePositionOfStat(int stat)
{
    for (int g = 0; g < StatCount; ++g)
        if (GameStatOrder[g] == stat)
            return g;
    return -1;
}

inline std::int16_t S8(std::uint8_t b) { return static_cast<std::int8_t>(b); }

inline void ExpectCharacter(const Character& c, const GameCharacter& g, bool ageRead = true)
{
    EXPECT_EQ(c.name, g.name);
    EXPECT_EQ(c.hitPoints, static_cast<std::int32_t>(g.hitPoints));
    EXPECT_EQ(c.maxHitPoints, static_cast<std::int32_t>(g.maxHitPoints));
    EXPECT_EQ(c.energyPoints, static_cast<std::int32_t>(g.energyPoints));
    EXPECT_EQ(c.maxEnergyPoints, static_cast<std::int32_t>(g.maxEnergyPoints));
    EXPECT_EQ(c.quirkPoints, static_cast<std::int32_t>(g.quirkPoints));
    EXPECT_EQ(c.primalQuirkPoints, static_cast<std::int32_t>(g.primalQuirkPoints));
    EXPECT_EQ(c.arcaneQuirkPoints, static_cast<std::int32_t>(g.arcaneQuirkPoints));
    EXPECT_EQ(c.arcanePoints, static_cast<std::int32_t>(g.arcanePoints));
    EXPECT_EQ(c.partyPoints, static_cast<std::int32_t>(g.partyPoints));
    EXPECT_EQ(c.partyExperience, static_cast<std::int32_t>(g.partyExperience));
    EXPECT_EQ(c.partyExperiencePerPoint, static_cast<std::int32_t>(g.partyExperiencePerPoint));
    EXPECT_EQ(c.arcaneExperience, static_cast<std::int32_t>(g.arcaneExperience));
    EXPECT_EQ(c.arcaneExperiencePerPoint, static_cast<std::int32_t>(g.arcaneExperiencePerPoint));
    EXPECT_EQ(c.level, static_cast<std::int32_t>(g.level));
    EXPECT_EQ(c.experience, g.experience);
    EXPECT_EQ(c.classValue, S8(g.classValue));
    if (ageRead)
    {
        EXPECT_EQ(c.age, S8(g.age));
    }
    for (int i = 0; i < StatCount; ++i)
    {
        SCOPED_TRACE("stat " + std::to_string(i));
        EXPECT_EQ(c.statsWithAdditions[i], S8(g.statsWithAdditions[i]));
        EXPECT_EQ(c.stats[i], S8(g.stats[i]));
    }
    for (int i = 0; i < SkillCount; ++i)
    {
        SCOPED_TRACE("skill " + std::to_string(i));
        EXPECT_EQ(c.skillsWithAdditions[i], S8(g.skillsWithAdditions[i]));
        EXPECT_EQ(c.skills[i], S8(g.skills[i]));
    }
    EXPECT_EQ(c.attacks, S8(g.attacks));
    EXPECT_EQ(c.attacksWithAdditions, S8(g.attacksWithAdditions));
    EXPECT_EQ(c.counterA, static_cast<std::int32_t>(g.counterA));
    EXPECT_EQ(c.counterB, static_cast<std::int32_t>(g.counterB));
    ASSERT_EQ(c.sack.size(), 30u);
    ASSERT_EQ(c.pouch.size(), 5u);
    ASSERT_EQ(c.belt.size(), 5u);
    for (int i = 0; i < SackSlotCount; ++i)
        EXPECT_EQ(c.sack[i].code, static_cast<ItemCode>(g.sack[i])) << "sack " << i;
    for (int i = 0; i < PouchSlotCount; ++i)
        EXPECT_EQ(c.pouch[i].code, static_cast<ItemCode>(g.pouch[i])) << "pouch " << i;
    for (int i = 0; i < BeltSlotCount; ++i)
        EXPECT_EQ(c.belt[i].code, static_cast<ItemCode>(g.belt[i])) << "belt " << i;
    EXPECT_EQ(c.rightHand.code, static_cast<ItemCode>(g.rightHand));
    EXPECT_EQ(c.leftHand.code, static_cast<ItemCode>(g.leftHand));
    ASSERT_EQ(c.visibleCrits.size(), 20u);
    for (int i = 0; i < VisibleCritCount; ++i)
    {
        SCOPED_TRACE("crit " + std::to_string(i));
        const VisibleCrit& crit = c.visibleCrits[i];
        const GameCharacter::Crit& gc = g.crits[i];
        EXPECT_EQ(crit.kind, S8(gc.kind));
        EXPECT_EQ(crit.present, S8(gc.kind) > 0);
        if (crit.present)
        {
            EXPECT_EQ(crit.healthPercent, S8(gc.health));
            EXPECT_EQ(crit.classValue, S8(gc.classValue));
            EXPECT_EQ(crit.state, S8(gc.state));
            EXPECT_EQ(crit.name, gc.name.substr(0, 25));
        }
    }
}

} // namespace fakegame
