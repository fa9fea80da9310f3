/*
 * Sorts the error numbers of a failed process open or read into OpenFailure kinds; only ESRCH
 * counts as the process having ended.
 */
#include "client/OpenFailure.hpp"

#include <cerrno>

OpenFailure ClassifyOpenFailure(std::uint32_t error)
{
    switch (static_cast<int>(error))
    {
    case EPERM:
    case EACCES:
        return OpenFailure::Refused;
    case ENOENT:
    case ESRCH:
        return OpenFailure::Gone;
    default:
        return OpenFailure::Temporary;
    }
}

bool MeansProcessEnded(std::uint32_t error) { return static_cast<int>(error) == ESRCH; }
