#include "widgets/Split.hpp"

std::vector<std::string>& Split(const std::string& text, char delimiter, std::vector<std::string>& out)
{
    out.clear();
    std::size_t pos = 0;
    // Reading stops only when nothing at all is left, as a stream read would.
    while (pos < text.size()) {
        const std::size_t found = text.find(delimiter, pos);
        if (found == std::string::npos) {
            out.push_back(text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, found - pos));
        pos = found + 1;
    }
    return out;
}
