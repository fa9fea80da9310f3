/*
 * Runs a callable and turns an escaping std::exception into one console line and status 1; other
 * thrown types pass on.
 */
#include "app/Guarded.hpp"

#include <exception>
#include <ostream>

int RunGuarded(const std::function<void()>& body, std::ostream& console)
{
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        console << "Quenlow stopped: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
