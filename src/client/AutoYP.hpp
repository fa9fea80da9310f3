#pragma once

#include "client/Client.hpp"
#include "platform/WindowSystem.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Drinking a youth potion by typing the game's item-moving commands into the client's window.

inline constexpr std::array<ItemCode, 3> YpItemCodes{0x785C, 0x78E4, 0x7F31};
// Put back where it came from after use.
inline constexpr ItemCode MultiUseYp = 0x7F31;

bool IsYouthPotion(ItemCode code);

// The commands for one drink, built from the containers and hands as last read.
struct YpPlan
{
    bool potionFound = false;
    int youthPotionCount = 0; // potions in pouch and sack when the pouch holds one, else 0
    bool usedMulti = false;   // the potion taken is the multi-use one
    std::vector<std::string> commands; // empty when both hands are full and the belt has no room
};

YpPlan PlanAutoYP(const Character& character, bool parkLeftHand);

// How long typing waits.
struct TypingPauses
{
    std::chrono::milliseconds focusTimeout{500}; // for the window to report the keyboard focus
    std::chrono::milliseconds focusPoll{10};
    std::chrono::milliseconds afterCommand{100}; // lets the client take each command
};

// Why typing a command list stopped.
enum class TypingStop
{
    None,      // every command was typed
    Grabbed,   // another program holds the keyboard
    NoFocus,   // the window did not take the keyboard focus before a command
    FocusLost, // the focus went elsewhere while a command was being typed (or erased)
};

// How far typing a command list went.
struct TypingResult
{
    bool complete = false;   // every command was typed
    std::size_t typed = 0;   // commands typed, with their Enter, before it stopped
    std::size_t keysOfNext = 0; // keys of the next command typed before it stopped
    // The next command's Enter was pressed as the focus moved: it may have reached the window,
    // or another.
    bool enterUnsure = false;
    TypingStop stop = TypingStop::None;
};

// Types each command and Enter into window, but only while the keys can reach it: before each
// command, no other program may hold a keyboard grab (which would take every key), and the
// window must hold the keyboard focus (it is brought to the front when it lacks it and given up
// to focusTimeout to take it); before and after every key of the command, its Enter too, the
// window must still hold the focus (a window manager may give it to a window shown meanwhile,
// and a key goes wherever the focus is when the X server takes it). Before the first key, the
// keys an earlier list left unsent in the window's input line (keysInInput) are erased;
// keysInInput counts the keys typed since the last Enter that surely reached the window. When
// any check fails, nothing more is typed and one line naming the client, what was typed so far
// and why it stopped is written to out.
TypingResult TypeCommandsInto(platform::WindowSystem& windows, platform::WindowHandle window,
                              const std::vector<std::string>& commands, const std::string& clientName,
                              std::size_t& keysInInput, std::ostream& out, const TypingPauses& pauses = {});

// How one drink for a client ended.
enum class DrinkOutcome
{
    Drank,
    Off,            // Auto YP is off, or there is no such client: nothing tried
    NotLoggedIn,    // the character as stored is not logged in: nothing planned (told by the caller)
    ItemsNotRead,   // the containers and hands as stored are not a whole reading: nothing planned
    NoPotion,       // none in the pouch or sack
    NoFreeHand,     // both hands full and no free belt slot
    NoWindow,       // the client has no window to type into
    NoFocus,        // nothing typed: the window did not take the keyboard focus
    Stopped,        // nothing typed: another program holds the keyboard
    StoppedPartWay, // typing stopped after some key was typed: the character holds a part drink
    NotFinished,    // a part drink the items read do not allow to finish: nothing typed, said why
};

// The items of the character's containers and hands, as a drink is planned from them.
DrinkItems DrinkItemsOf(const Character& character);

// One drink for the client: writes the character's youthPotionCount, finds the client's window
// and types the plan. Plans only from codes that all arrived in one complete reading
// (Character::itemsReadWhole) of a client that could be read; nothing else is typed. Once
// any key is typed the codes as stored are no longer the game's (the list moves items): they are
// not read whole until the next read. A list that stops after typing something is kept as the
// character's part drink (Character::partDrink), to be finished by FinishPartDrink. usedMulti is
// set only when it drank from the multi-use potion.
DrinkOutcome DrinkYouthPotion(platform::WindowSystem& windows, Client& client, bool parkLeftHand, bool* usedMulti,
                              std::ostream& out, const TypingPauses& pauses = {});

// Goes on with the character's part drink from the codes as stored (a whole reading, as for a
// drink): types what is left of the list when they show the start of it or where it stopped, and
// says in one line why nothing is typed when they show neither, or cannot tell. Drank once the
// list is through; the part drink is dropped then, and when it cannot be finished. A list that
// stops again stays the part drink, from where it stopped.
DrinkOutcome FinishPartDrink(platform::WindowSystem& windows, Client& client, std::ostream& out,
                             const TypingPauses& pauses = {});

// The line that says why the client did not drink, for the outcomes that typing has not already
// explained; none for those, for a drink and for Auto YP off.
std::optional<std::string> NoDrinkLine(const Client& client, DrinkOutcome outcome);

// The line that says a drink the age asked for waits for the client's items to be read whole.
std::string DrinkWaitsLine(const Client& client);

// The line that says a drink the age asked for waits for the client's window to be able to take
// the keyboard focus.
std::string DrinkWaitsForFocusLine(const Client& client);

// The line that says a drink waits until no other program holds the keyboard.
std::string DrinkWaitsForKeyboardLine(const Client& client);

// The line that says another character's login on the client dropped the drink that waited for
// the character of that display name.
std::string DrinkDroppedLine(const Client& client, const std::string& displayName);

// The client as the lines name it: its character's display name and its process.
std::string ClientName(const Client& client);
