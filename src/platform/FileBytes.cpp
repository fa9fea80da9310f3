#include "platform/FileBytes.hpp"

#include "platform/FileKind.hpp"

#include <fstream>
#include <iterator>

namespace platform {

FileBytes ReadWholeFile(const std::string& path)
{
    FileBytes result;
    const FileKind kind = KindOfFile(path);
    if (kind == FileKind::Missing)
        return result;
    result.state = FileState::Unreadable;
    if (kind != FileKind::Regular)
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
