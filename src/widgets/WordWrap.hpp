#pragma once

#include <string>

// Breaks `text` into lines at blanks. A word is tested when the blank after it arrives, so
// a line may run over `maxChars` by one word, the last word is never tested, and a word is
// never cut. The blank that ends a line is dropped; the text's own line breaks stay.
std::string WordWrap(int maxChars, std::string text);
