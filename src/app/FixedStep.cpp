/*
 * Splits held time into fixed steps: with a 10 ms step, 35 ms gives three steps and 5 ms left, and
 * exactly 10 ms gives none.
 */
#include "app/FixedStep.hpp"

CatchUp PlanCatchUp(sf::Time held, sf::Time step)
{
    CatchUp plan;
    plan.remaining = held;
    while (plan.remaining > step)
    {
        if (plan.remaining > sf::seconds(1.0f))
        {
            plan.remaining = sf::Time::Zero;
            plan.dropped = true;
            break;
        }
        plan.remaining -= step;
        ++plan.steps;
    }
    return plan;
}
