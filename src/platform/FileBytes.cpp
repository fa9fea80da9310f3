#include "platform/FileBytes.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

FileBytes ReadWholeFile(const std::string& path)
{
    FileBytes result;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return result;
    result.state = FileState::Unreadable;
    if (error || status.type() != std::filesystem::file_type::regular)
        return result;

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return result;
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.bytes.clear();
        return result;
    }
    result.state = FileState::Read;
    return result;
}

} // namespace platform
