#pragma once

#include "characters/ChangeRules.hpp"
#include "characters/CharacterRead.hpp"

class Quenlow;

// Runs the change rule of each value as the character read stores it, and carries the effects
// out through the application: floating notices, notice lines, tile flashes, age sounds, youth
// potions and the timer gains. One object per read, so the line counter lives for one read.
class ChangeSignals : public CharacterReadObserver
{
public:
    explicit ChangeSignals(Quenlow& app) : app(app) {}

    void AfterValue(const ValueRead& read, Character& character) override;

private:
    // muted: the client's changes are muted (its own mute or every client's).
    void CarryOut(int clientIndex, Character& character, bool muted);

    Quenlow& app;
    ChangeEffects effects;
};
