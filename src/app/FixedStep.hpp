#pragma once

#include <SFML/System/Time.hpp>

// The run loop's catch-up rule for one pass: while the held time is more than one step, take a
// step; a backlog of more than one second is dropped before any step is taken.
struct CatchUp
{
    int steps = 0;
    sf::Time remaining;
    bool dropped = false;
};

CatchUp PlanCatchUp(sf::Time held, sf::Time step);
