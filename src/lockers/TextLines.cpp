/*
 * Splits data text files into their used lines and writes text with CRLF line ends.
 */
#include "lockers/TextLines.hpp"

std::vector<std::string> UsedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::size_t length = end - pos;
        if (length > 0 && text[pos + length - 1] == '\r')
            --length;
        // For example, "a\r\n\r\n/x\nb" gives "a" and "b", and the end of the text counts as a
        // line end.
        if (length > 0 && text[pos] != '/')
            lines.push_back(text.substr(pos, length));
        pos = end + 1;
    }
    return lines;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
