#pragma once

#include "characters/ChangeRules.hpp"
#include "characters/CharacterRead.hpp"

class Quenlow;

// The options and the client's mute, as the change rules of the client read now.
ChangeRuleOptions ChangeOptionsFor(const Quenlow& app, int clientIndex);

// Runs the change rule of each value as the character read stores it, and carries the effects
// out through the application: floating notices, notice lines, tile flashes, age sounds, the
// youth potion an age asks for (drunk after the read, Quenlow::DrinkDueYouthPotion) and the timer
// gains. One object per read, so the line counter lives for one read.
class ChangeSignals : public CharacterReadObserver
{
public:
    explicit ChangeSignals(Quenlow& app) : app(app) {}

    void AfterValue(const ValueRead& read, Character& character) override;
    bool ChangesMuted(int clientIndex) override;

private:
    // muted: the client's changes are muted (its own mute or every client's).
    void CarryOut(int clientIndex, Character& character, bool muted);

    Quenlow& app;
    ChangeEffects effects;
};
