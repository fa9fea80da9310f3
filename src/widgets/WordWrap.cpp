/*
 * Wraps at blanks by gathering a word and a line, flushing the line when a word's closing blank
 * finds it overfull.
 */
#include "widgets/WordWrap.hpp"

std::string WordWrap(int maxChars, std::string text)
{
    std::string result;
    std::string line;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            // maxChars 4, "abc de fg": "abc " stays, then 4 + 2 > 4 flushes "abc de", leaving
            // "fg"; the signed comparison keeps a negative maxChars negative.
            if (static_cast<long long>(line.size()) + static_cast<long long>(word.size()) > maxChars) {
                line += word;
                result += line;
                result += '\n';
                line.clear();
            } else {
                line += word;
                line += ' ';
            }
            word.clear();
        } else if (c == '\n') {
            word += c;
            line += word;
            result += line;
            line.clear();
            word.clear();
        } else {
            word += c;
        }
    }
    line += word;
    result += line;
    return result;
}
