/*
 * Reads a file whole as bytes, and replaces a file's contents by writing a temporary file beside
 * it and renaming that over it, so a save that fails part way leaves the old contents in place.
 */
#include "app/ConfigFile.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    // The loop also runs for the last short read, where read fails but gcount still holds the
    // bytes it got; the break then stops after them. Only bad(), not end of file, counts as a
    // failed read.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (!in)
            break;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool ReplaceFileContents(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
        {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            written = static_cast<bool>(out);
            out.close();
            // Closing flushes again and can fail by itself, so its result counts as well as the
            // write's.
            written = written && !out.fail();
        }
    }
    std::error_code error;
    if (written)
    {
        std::filesystem::rename(temporary, path, error);
        if (!error)
            return true;
    }
    // Any error from this removal is ignored; the false result already tells the caller.
    std::filesystem::remove(temporary, error);
    return false;
}
