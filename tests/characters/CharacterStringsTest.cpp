/*
 * Checks the character string helpers: FirstFieldBeforeCapital, which turns a full name into the
 * shown name, and GetClassString and GetAgeString, which turn the selected client's class or age
 * value into a name from the application's lists. Both getters return a reference, either into the
 * given name list or to the given error text. They report a failure only as a line on the console
 * stream, so each case checks the returned address and the console text together. The last test
 * pins the list order that the getters index into.
 */
#include "characters/CharacterStrings.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct DisplayNameCase
{
    std::string name;
    std::string displayName;
};

TEST(FirstFieldBeforeCapital, TakesFirstPieceCutBeforeItsFirstLaterCapital)
{
    // The cut works in two steps: keep the text before the first underscore, then stop before the
    // first capital after its first character. For "Mary Jane_X" the field is "Mary Jane", and
    // cutting before J leaves "Mary ". A leading underscore gives an empty field, so "_Zed" yields
    // nothing.
    const DisplayNameCase cases[] = {
        {"JohnSmith_12", "John"},
        {"Bob", "Bob"},
        {"ABC", "A"},
        {"lowercase_Other", "lowercase"},
        {"_Zed", ""},
        {"", ""},
        {"a", "a"},
        {"Ann_", "Ann"},
        {"__", ""},
        {"bobZ", "bob"},
        {"x1Y2", "x1"},
        {"Zed_Ann_Cy", "Zed"},
        {"Mary jane", "Mary jane"},  // a blank is not a separator
        {"Mary Jane_X", "Mary "},
        {"Ann,Bob", "Ann,"},         // stays in the name; the tabs split it later
        // Bytes from 0x80 up never count as capitals, accented or not.
        {"Jos\xC9" "e", "Jos\xC9" "e"},
        {"Ren\xC8Mark", "Ren\xC8"},
        {"\xC9mile", "\xC9mile"},
    };
    for (const DisplayNameCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstFieldBeforeCapital(c.name), c.displayName);
    }
}

// Builds a client whose class value is cast to 16 bits, the width the character field holds.
Client ClientWithClass(int classValue)
{
    Client client = MakeClient(1);
    client.character.classValue = static_cast<std::int16_t>(classValue);
    return client;
}

TEST(GetClassString, NamesEveryClassBitValueAndMerchantForTheRest)
{
    const std::vector<std::string> classNames = MakeClassNames();
    const std::string errorText = ErrorText;
    // Values map by bit pattern, not by list position: 33 is Paladin, yet 32 alone, combinations
    // such as 5 or 127, 0 and the largest 16-bit value all fall to Merchant.
    const struct
    {
        int classValue;
        const char* name;
    } cases[] = {
        {1, "Fighter"},   {2, "Mentalist"}, {3, "Fighter/Mentalist"}, {4, "Martial Artist"},
        {8, "Healer"},    {16, "Thief"},    {33, "Paladin"},          {64, "Barbarian"},
        {0, "Merchant"},  {5, "Merchant"},  {32, "Merchant"},         {65, "Merchant"},
        {127, "Merchant"}, {32767, "Merchant"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classValue);
        std::vector<Client> clients{ClientWithClass(c.classValue)};
        std::ostringstream console;
        const std::string& text = GetClassString(clients, 0, classNames, errorText, console);
        EXPECT_EQ(text, c.name);
        EXPECT_EQ(console.str(), "");
        // A reference into the application's own list, not a copy.
        EXPECT_GE(&text, classNames.data());
        EXPECT_LT(&text, classNames.data() + classNames.size());
    }
}

TEST(GetClassString, FailuresWriteTheirLineAndGiveTheErrorText)
{
    const std::vector<std::string> classNames = MakeClassNames();
    const std::string errorText = ErrorText;
    // The second client holds class -1, so index 1 passes the client check and fails at the class
    // value. Indices -1 and 2 fail on the index alone, and their line carries no value.
    std::vector<Client> clients{ClientWithClass(1), ClientWithClass(-1)};
    const struct
    {
        int index;
        const char* line;
    } cases[] = {
        {-1, "index out of range in GetClassString\n"},
        {2, "index out of range in GetClassString\n"},
        {1, "index out of range in GetClassString at classIndex: value is -1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        std::ostringstream console;
        // A failure hands back the error text object itself, so the address is compared, not only
        // the content.
        EXPECT_EQ(&GetClassString(clients, c.index, classNames, errorText, console), &errorText);
        EXPECT_EQ(console.str(), c.line);
    }
    // A second negative value shows that the line prints the actual number rather than fixed text.
    clients[1].character.classValue = -128;
    std::ostringstream console;
    GetClassString(clients, 1, classNames, errorText, console);
    EXPECT_EQ(console.str(), "index out of range in GetClassString at classIndex: value is -128\n");
}

TEST(GetAgeString, NamesTheSelectedCharactersAge)
{
    const std::vector<std::string> ageNames = MakeAgeNames();
    const std::string errorText = ErrorText;
    const char* expected[] = {"Extremely Young", "Very Young", "Young", "Middle Aged",
                              "Old",             "Very Old",   "Ancient"};
    // Only the second client's age varies, so the result must come from the selected index and not
    // from the first client.
    std::vector<Client> clients{MakeClient(1), MakeClient(2)};
    for (int age = 0; age < 7; ++age)
    {
        SCOPED_TRACE(age);
        clients[1].character.age = static_cast<std::int16_t>(age);
        std::ostringstream console;
        EXPECT_EQ(GetAgeString(clients, 1, ageNames, errorText, console), expected[age]);
        EXPECT_EQ(console.str(), "");
    }
}

TEST(GetAgeString, FailuresWriteTheirLineAndGiveTheErrorText)
{
    const std::vector<std::string> ageNames = MakeAgeNames();
    const std::string errorText = ErrorText;
    const struct
    {
        const char* what;
        int clientCount;
        int selected;
        int age;
        const char* line;
    } cases[] = {
        {"no client at all", 0, 0, 3, ""},
        {"no client, selection -1", 0, -1, 3, ""},
        {"selection -1", 2, -1, 3, "index out of range in GetAgeString\n"},
        {"selection past the last", 2, 2, 3, "index out of range in GetAgeString\n"},
        {"age 7", 2, 1, 7, "index out of range in GetAgeString at ageIndex\n"},
        {"age not read yet", 2, 1, -1, "index out of range in GetAgeString at ageIndex\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Client> clients;
        for (int i = 0; i < c.clientCount; ++i)
        {
            clients.push_back(MakeClient(static_cast<std::uint32_t>(i + 1)));
            clients.back().character.age = static_cast<std::int16_t>(c.age);
        }
        std::ostringstream console;
        EXPECT_EQ(&GetAgeString(clients, c.selected, ageNames, errorText, console), &errorText);
        EXPECT_EQ(console.str(), c.line);
    }
}

TEST(CharacterNames, ListsAreInTheApplicationsOrder)
{
    // The getters index these lists directly: age 0 is Extremely Young, and the class list puts
    // Barbarian first even though its bit value is 64.
    EXPECT_EQ(MakeClassNames(),
              (std::vector<std::string>{"Barbarian", "Fighter", "Mentalist", "Healer", "Paladin",
                                        "Fighter/Mentalist", "Thief", "Merchant", "Martial Artist"}));
    EXPECT_EQ(MakeAgeNames(), (std::vector<std::string>{"Extremely Young", "Very Young", "Young",
                                                        "Middle Aged", "Old", "Very Old", "Ancient"}));
    EXPECT_EQ(std::string(ErrorText), "Error");
}

} // namespace
