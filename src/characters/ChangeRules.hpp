#pragma once

#include "characters/CharacterRead.hpp"
#include "client/Character.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the change rules turn the changes of one character read into. The rules only decide;
// the application carries the effects out (and its own gates may still drop them).

// A rising text for the client's companion window; line stacks the texts of one read.
struct FloatingText
{
    std::string text;
    bool hasIcon = false;
    int icon = 0;
    int line = 0;

    bool operator==(const FloatingText&) const = default;
};

// A youth potion to drink: the notice text for each outcome, display name first.
struct YpAttempt
{
    std::string multiText; // drank from the multi-use potion
    std::string lastText;  // drank the last potion carried
    std::string oneText;   // drank one of several

    bool operator==(const YpAttempt&) const = default;
};

struct ChangeEffects
{
    std::vector<FloatingText> floating;
    std::vector<std::string> notices; // whole notice lines, display name first
    std::vector<int> flashedTiles;    // 0-15 skill tiles, 16-24 stat tiles
    std::vector<int> sounds;          // age sound kinds, 1 or 2
    std::optional<YpAttempt> autoYp;  // a drink the age asks for, made after the read
    bool ageChanged = false;          // the age rule ran: what it asks for replaces a drink still due
    bool refreshCharacterList = false;

    double experienceGain = 0.0; // added to the experience timer
    bool startTimer = false;
    std::array<std::int16_t, SkillCount> skillGains{};
    std::array<std::int16_t, StatCount> statGains{};

    // The line of the next floating text; counts on across the values of one read.
    int lineCounter = 0;

    // Forgets the effects but keeps the line counter: the next value of the same read.
    void ClearForNextValue();
};

// The options and state the rules read.
struct ChangeRuleOptions
{
    bool suppressChangeNotices = false;
    bool playAgeSounds = false;  // option 4
    bool autoYpOnVeryOld = false; // option 6
    bool autoYpOnAncient = false; // option 7
};

// The rule of one value, run right after the read stored it: character holds the new value
// (and its previous field the old one), read.oldValue / read.oldExperience the old value.
// Appends to effects; nothing for a value of a reading that is not compared (read.isCompared).
void ApplyChangeRule(const ValueRead& read, const Character& character, const ChangeRuleOptions& options,
                     ChangeEffects& effects);

// Every rule of one read from previous to current, in the read's order, as if current had just
// been read over previous (the previous fields of current are ignored; they are rebuilt from
// previous). The age is compared only when current's level is above 0, as the read does, and
// nothing at all unless IsReadingCompared (previous, current's level and maximum hit points).
ChangeEffects CompareCharacters(const Character& previous, const Character& current,
                                const ChangeRuleOptions& options);

// The drink the character's age asks for with these options, its notice texts naming the
// character: at Ancient with Auto YP on Ancient, at Very Old with Auto YP on Very Old; none else.
std::optional<YpAttempt> YpAttemptFor(const Character& character, const ChangeRuleOptions& options);

// The same for a character of that display name at that age.
std::optional<YpAttempt> YpAttemptFor(const std::string& displayName, int age, const ChangeRuleOptions& options);

// The notice after a youth-potion attempt; none when it failed.
std::optional<std::string> YpNoticeText(const YpAttempt& attempt, bool succeeded, bool usedMulti,
                                        int youthPotionCount);

// Stores the timer gains of effects into the character.
void ApplyTimerGains(const ChangeEffects& effects, Character& character);
