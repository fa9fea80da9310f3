// The simulated game client: a stand-in for the real client that tests find, read and type into.
//
// Start:  drakkar.exe [--title TEXT] [--module-file PATH] [--no-window] [--no-helper] [--desktop]
//                     [--no-pid-property]
//   --title TEXT        initial window title (default "Drakkar"; the 4.35r2 layout test uses a
//                       title containing "4.35r2")
//   --module-file PATH  the file whose first page is mapped as the module (default: this
//                       executable); its file name is the module's name (e.g. DRAKKAR.EXE)
//   --no-window         run without X11 windows (also without a display)
//   --no-helper         no hidden 1 x 1 helper window
//   --desktop           put the window inside a "virtual desktop" window of another process,
//                       as Wine's desktop mode does
//   --no-pid-property   windows without _NET_WM_PID (the owner is then known only to the X server)
//
// Its window takes the keyboard focus as Wine's do: WM_HINTS input False and WM_TAKE_FOCUS in
// WM_PROTOCOLS (with WM_DELETE_WINDOW, left unanswered). On WM_TAKE_FOCUS (from a window manager,
// or from a program when none runs) it sets the focus on itself with the message's time and is
// active until the focus leaves it (a keyboard grab, such as a program's probe for other grabs,
// does not end it). Keys that reach it while it is not active (the focus set on it by another
// program) are dropped: neither typed lines nor the pending line hold them. Keys that come
// through its own keyboard grab ("grab") are taken.
//
// The module (first page from the module file, the rest anonymous) is mapped at 0x10000000, the
// game's objects lie in an arena at 0x20000000; both layouts of the character are kept at once
// with their own objects: "new" (read when the title holds 4.35r2) and "old". It allows any
// process to read it (PR_SET_PTRACER) and ends when its standard input closes.
//
// Protocol: one command per line on standard input; exactly one answer line on standard output
// per command, "ok" or "ok <value>" when applied, "error <reason>" when not. The first line
// written, before any command, is "ready pid=<pid> base=0x10000000 window=0x<id>" (window 0x0
// without a display). Numbers are decimal or 0x-hex, may be negative, and are stored with the
// field's width (two's complement, so "set stats 0 0xFF" stores -1). Texts are the rest of the
// line; "\xHH" writes any byte and "\\" a backslash.
//
//   ping                                  -> ok
//   layout new|old|both                   choose the layout(s) that set/break/fix act on (default both)
//   set [new.|old.]FIELD [INDEX] VALUE    set a character value (FIELD names as in Character):
//       name TEXT                         (module text; any length, for the 100-character limit)
//       hitPoints maxHitPoints energyPoints maxEnergyPoints          i32
//       quirkPoints primalQuirkPoints arcaneQuirkPoints partyPoints  i32
//       partyExperience partyExperiencePerPoint arcanePoints         i32
//       arcaneExperience arcaneExperiencePerPoint level counterA counterB   i32
//       experience                        f64
//       classValue age attacks attacksWithAdditions                 i8
//       stats I, statsWithAdditions I     i8, I in StatIndex order (0 Strength .. 7 Agility)
//       skills I, skillsWithAdditions I   i8, I in SkillIndex order (0 Longsword .. 13 Brewing)
//       sack I (0-29), pouch I (0-4), belt I (0-4), locker I (0-19)   i16 item code
//       rightHand, leftHand               i16 item code
//       crit I kind|healthPercent|classValue|state VALUE   i8, I 0-19
//       crit I name TEXT                  crit name (inline in the entry)
//   break [new.|old.]LINK [ADDRESS]       point a pointer elsewhere (default 0, unmapped); LINK is
//                                         player status hitPoints energy rightHand leftHand
//                                         inventory crits locker1 locker2 locker3 locker4
//   fix [new.|old.]LINK                   point it back at its object
//   addr base|arena|[new.|old.]OBJECT|[new.|old.]name|[new.|old.]LINK.slot
//                                         -> ok 0x<address>; OBJECT is player status hitPoints
//                                         energy rightHand leftHand inventory crits locker1..4
//                                         (with both layouts selected, new is answered)
//   alloc SIZE [edge]                     -> ok 0x<address> of zeroed memory below 4 GiB; with
//                                         "edge" the byte after the block is unmapped
//   write ADDRESS TYPE VALUE              TYPE u8 i8 u16 i16 u32 i32 u64 i64 f64, or str (TEXT
//                                         and a 0 byte) or hex (bytes given as hex digits)
//   read ADDRESS TYPE                     -> ok <value> (numeric types only)
//   title TEXT                            change the window title
//   hide | show                           unmap / map the window (answers once done); hide
//                                         withdraws a shown window (no WM_STATE Iconic), show
//                                         also restores a minimised one
//   minimise [MS]                         ask the window manager to iconify the window, as the
//                                         player's minimise button does (XIconifyWindow); answers
//                                         once it is unmapped with WM_STATE Iconic, "error no
//                                         window manager" at once when none runs (only a manager
//                                         iconifies: nothing happens then), "error timeout" after
//                                         MS (default 5000) ms
//   grab                                  take an active keyboard grab on the window (every key
//                                         then comes here, typed lines included); answers once
//                                         held, "error grab <X result>" when refused
//   ungrab                                let the keyboard go
//   recreate                              -> ok 0x<new window>: the window destroyed and made
//                                         anew, mapped, with the same title (as a client
//                                         switching display modes does)
//   play TEXT                             -> ok 0x<game window>: the window (a login window)
//                                         withdrawn and the game window opened in its place,
//                                         mapped, titled TEXT; later commands act on the game
//                                         window (as a game does after its login: one process,
//                                         the login window hidden, the game's own shown)
//   window                                -> ok 0x<real window> 0x<helper> 0x<desktop>
//   typed                                 -> ok <number of lines typed (ended by Enter)>
//   typed N                               -> ok <line N> (0-based)
//   typedtime N                           -> ok <first key> <Enter>: X server times (ms) of line N
//   waittyped N [MS]                      answers ok <count> once N lines were typed, or
//                                         "error timeout <count>" after MS (default 5000) ms
//   pending                               -> ok <what is typed since the last Enter> (BackSpace
//                                         erases the last key of it, as the game's input line)
//   cleartyped                            forget the typed lines, the pending line and the
//                                         count of dropped keys
//   active                                -> ok 1 while the window is active (took the focus
//                                         itself and has not lost it since), else ok 0
//   focusgiven                            -> ok <times the focus came to the window while it
//                                         was not active>: set on it by another program
//   dropped                               -> ok <keys dropped since cleartyped, reaching the
//                                         window while it was not active>
//   comm NAME                             change the process name (/proc/<pid>/comm)
//   quit                                  -> ok, then ends
#include "SimMemory.hpp"
#include "SimWindow.hpp"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace sim;

namespace {

struct Cursor
{
    std::string_view rest;

    // The next blank-separated word.
    std::string_view Word()
    {
        std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
        {
            rest = {};
            return {};
        }
        rest.remove_prefix(start);
        std::size_t end = rest.find(' ');
        std::string_view word = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        return word;
    }

    // The rest of the line after one separating blank, with escapes resolved.
    std::string Text()
    {
        if (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        std::string out;
        for (std::size_t i = 0; i < rest.size(); ++i)
        {
            if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == '\\')
            {
                out.push_back('\\');
                ++i;
            }
            else if (rest[i] == '\\' && i + 3 < rest.size() && rest[i + 1] == 'x')
            {
                unsigned value = 0;
                auto [p, ec] = std::from_chars(rest.data() + i + 2, rest.data() + i + 4, value, 16);
                if (ec == std::errc() && p == rest.data() + i + 4)
                {
                    out.push_back(static_cast<char>(value));
                    i += 3;
                }
                else
                    out.push_back(rest[i]);
            }
            else
                out.push_back(rest[i]);
        }
        rest = {};
        return out;
    }
};

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        return std::nullopt;
    return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

std::optional<std::uint32_t> ParseAddress(std::string_view text)
{
    std::optional<std::int64_t> value = ParseInteger(text);
    if (!value || *value < 0 || *value > 0xFFFFFFFFll)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::string Hex(std::uint64_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

enum class Type
{
    I8,
    I16,
    I32,
    I64,
    F64,
    Text
};

std::size_t WidthOf(Type type)
{
    switch (type)
    {
    case Type::I8: return 1;
    case Type::I16: return 2;
    case Type::I32: return 4;
    default: return 8;
    }
}

// Where a character field lies in one layout.
struct FieldPlace
{
    Object object;
    std::uint32_t offset;
    Type type;
};

// Game order of the statistics: Strength, Intelligence, Wisdom, Agility, Constitution,
// Willpower, Charisma, Luck. Indexed by the program's statistic order (Strength, Willpower,
// Charisma, Intelligence, Wisdom, Luck, Constitution, Agility).
constexpr std::uint32_t StatGamePosition[8] = {0, 5, 6, 1, 2, 7, 4, 3};
// Base skill offsets in the status object, in the program's skill order.
constexpr std::uint32_t SkillBase[14] = {0x84, 0x78, 0x7B, 0x85, 0x7A, 0x79, 0x7C,
                                         0x81, 0x7D, 0x77, 0x7E, 0x82, 0x7F, 0x88};

struct Scalar
{
    const char* name;
    Object object;
    std::uint32_t offset;
    Type type;
};

constexpr Scalar Scalars[] = {
    {"hitPoints", Object::HitPoints, 0x58, Type::I32},
    {"maxHitPoints", Object::HitPoints, 0x5C, Type::I32},
    {"energyPoints", Object::Energy, 0x58, Type::I32},
    {"maxEnergyPoints", Object::Status, 0x24, Type::I32},
    {"quirkPoints", Object::Player, 0x180, Type::I32},
    {"primalQuirkPoints", Object::Player, 0x184, Type::I32},
    {"arcaneQuirkPoints", Object::Player, 0x188, Type::I32},
    {"partyPoints", Object::Player, 0x190, Type::I32},
    {"partyExperience", Object::Player, 0x194, Type::I32},
    {"partyExperiencePerPoint", Object::Player, 0x198, Type::I32},
    {"arcanePoints", Object::Player, 0x19C, Type::I32},
    {"arcaneExperience", Object::Player, 0x1A0, Type::I32},
    {"arcaneExperiencePerPoint", Object::Player, 0x1A4, Type::I32},
    {"experience", Object::Status, 0x10, Type::F64},
    {"level", Object::Status, 0x2C, Type::I32},
    {"classValue", Object::Status, 0x30, Type::I8},
    {"age", Object::Status, 0x34, Type::I8},
    {"attacksWithAdditions", Object::Status, 0x6B, Type::I8},
    {"attacks", Object::Status, 0x9D, Type::I8},
    {"counterA", Object::Inventory, 0x2854, Type::I32},
    {"counterB", Object::Inventory, 0x2858, Type::I32},
    {"rightHand", Object::RightHandItem, 8, Type::I16},
    {"leftHand", Object::LeftHandItem, 8, Type::I16},
};

struct Indexed
{
    const char* name;
    Object object;
    int count;
};

// Finds the place of FIELD (reading an index, and for crits a sub-field, from the cursor).
std::optional<FieldPlace> PlaceOf(std::string_view field, Cursor& cursor, std::string& error)
{
    for (const Scalar& scalar : Scalars)
        if (field == scalar.name)
            return FieldPlace{scalar.object, scalar.offset, scalar.type};

    static constexpr Indexed indexed[] = {
        {"stats", Object::Status, 8},  {"statsWithAdditions", Object::Status, 8},
        {"skills", Object::Status, 14}, {"skillsWithAdditions", Object::Status, 14},
        {"sack", Object::Inventory, 30}, {"pouch", Object::Inventory, 5},
        {"belt", Object::Inventory, 5},  {"locker", Object::Locker4, 20},
        {"crit", Object::Crits, 20},
    };
    for (const Indexed& entry : indexed)
    {
        if (field != entry.name)
            continue;
        std::optional<std::int64_t> index = ParseInteger(cursor.Word());
        if (!index || *index < 0 || *index >= entry.count)
        {
            error = "bad index";
            return std::nullopt;
        }
        const std::uint32_t i = static_cast<std::uint32_t>(*index);
        if (field == "stats")
            return FieldPlace{entry.object, 0x6D + StatGamePosition[i], Type::I8};
        if (field == "statsWithAdditions")
            return FieldPlace{entry.object, 0x3B + StatGamePosition[i], Type::I8};
        if (field == "skills")
            return FieldPlace{entry.object, SkillBase[i], Type::I8};
        if (field == "skillsWithAdditions")
            return FieldPlace{entry.object, SkillBase[i] - 0x32, Type::I8};
        if (field == "sack")
            return FieldPlace{entry.object, 8 + 116 * i, Type::I16};
        if (field == "pouch")
            return FieldPlace{entry.object, 0xFE4 + 116 * i, Type::I16};
        if (field == "belt")
            return FieldPlace{entry.object, 0xDA0 + 116 * i, Type::I16};
        if (field == "locker")
            return FieldPlace{entry.object, 0x4D8 + 116 * i, Type::I16};
        const std::uint32_t base = 0xAC + 396 * i;
        std::string_view sub = cursor.Word();
        if (sub == "kind")
            return FieldPlace{entry.object, base + 0x18, Type::I8};
        if (sub == "healthPercent")
            return FieldPlace{entry.object, base + 4, Type::I8};
        if (sub == "classValue")
            return FieldPlace{entry.object, base + 8, Type::I8};
        if (sub == "state")
            return FieldPlace{entry.object, base + 0xA, Type::I8};
        if (sub == "name")
            return FieldPlace{entry.object, base + 0x1A, Type::Text};
        error = "unknown crit field";
        return std::nullopt;
    }
    error = "unknown field";
    return std::nullopt;
}

// Encodes VALUE for TYPE into bytes (little-endian; texts end with a 0 byte).
bool Encode(Type type, Cursor& cursor, std::vector<unsigned char>& bytes, std::string& error)
{
    bytes.clear();
    if (type == Type::Text)
    {
        std::string text = cursor.Text();
        bytes.assign(text.begin(), text.end());
        bytes.push_back(0);
        return true;
    }
    std::string_view word = cursor.Word();
    std::uint64_t raw = 0;
    if (type == Type::F64)
    {
        double value = 0;
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || ec != std::errc() || p != word.data() + word.size())
        {
            error = "bad number";
            return false;
        }
        std::memcpy(&raw, &value, 8);
    }
    else
    {
        std::optional<std::int64_t> value = ParseInteger(word);
        if (!value)
        {
            error = "bad number";
            return false;
        }
        raw = static_cast<std::uint64_t>(*value);
    }
    for (std::size_t i = 0; i < WidthOf(type); ++i)
        bytes.push_back(static_cast<unsigned char>(raw >> (8 * i)));
    return true;
}

struct Client
{
    SimMemory memory;
    SimWindow window;
    bool hasWindow = false;
    bool writeNew = true; // the `layout` selection
    bool writeOld = true;

    struct Wait
    {
        std::size_t lines;
        std::chrono::steady_clock::time_point deadline;
    };
    std::optional<Wait> wait; // a waittyped still to be answered

    // The layouts a command acts on: a "new." or "old." prefix, else the selection.
    std::vector<Layout> Layouts(std::string_view& name) const
    {
        if (name.substr(0, 4) == "new.")
        {
            name.remove_prefix(4);
            return {Layout::New};
        }
        if (name.substr(0, 4) == "old.")
        {
            name.remove_prefix(4);
            return {Layout::Old};
        }
        std::vector<Layout> layouts;
        if (writeNew)
            layouts.push_back(Layout::New);
        if (writeOld)
            layouts.push_back(Layout::Old);
        return layouts;
    }

    std::string Set(Cursor& cursor)
    {
        std::string_view field = cursor.Word();
        std::vector<Layout> layouts = Layouts(field);
        std::string error;
        std::vector<unsigned char> bytes;
        if (field == "name")
        {
            Encode(Type::Text, cursor, bytes, error);
            for (Layout layout : layouts)
                if (!memory.Write(memory.NameAddress(layout), bytes.data(), bytes.size()))
                    return "error text too long";
            return "ok";
        }
        std::optional<FieldPlace> place = PlaceOf(field, cursor, error);
        if (!place)
            return "error " + error;
        if (!Encode(place->type, cursor, bytes, error))
            return "error " + error;
        if (place->type == Type::Text && bytes.size() > 370)
            return "error text too long";
        for (Layout layout : layouts)
            memory.Write(memory.Address(layout, place->object) + place->offset, bytes.data(), bytes.size());
        return "ok";
    }

    std::string Break(Cursor& cursor, bool restore)
    {
        std::string_view name = cursor.Word();
        std::vector<Layout> layouts = Layouts(name);
        const Link* link = SimMemory::FindLink(std::string(name));
        if (link == nullptr)
            return "error unknown link";
        std::uint32_t target = 0;
        if (!restore)
        {
            std::string_view word = cursor.Word();
            if (!word.empty())
            {
                std::optional<std::uint32_t> address = ParseAddress(word);
                if (!address)
                    return "error bad address";
                target = *address;
            }
        }
        for (Layout layout : layouts)
        {
            if (restore)
                memory.RestoreLink(layout, *link);
            else
                memory.SetLink(layout, *link, target);
        }
        return "ok";
    }

    std::string Addr(Cursor& cursor)
    {
        std::string_view name = cursor.Word();
        if (name == "base")
            return "ok " + Hex(ModuleBase);
        if (name == "arena")
            return "ok " + Hex(ArenaBase);
        std::vector<Layout> layouts = Layouts(name);
        if (layouts.empty())
            return "error no layout selected";
        Layout layout = layouts.front();
        if (name == "name")
            return "ok " + Hex(memory.NameAddress(layout));
        bool slot = name.size() > 5 && name.substr(name.size() - 5) == ".slot";
        if (slot)
            name.remove_suffix(5);
        const Link* link = SimMemory::FindLink(std::string(name));
        if (link == nullptr)
            return "error unknown object";
        return "ok " + Hex(slot ? memory.LinkAddress(layout, *link) : memory.Address(layout, link->to));
    }

    std::string Alloc(Cursor& cursor)
    {
        std::optional<std::int64_t> size = ParseInteger(cursor.Word());
        bool edge = cursor.Word() == "edge";
        if (!size || *size <= 0 || *size > 0xFFFFFF)
            return "error bad size";
        std::uint32_t address = memory.Allocate(static_cast<std::uint32_t>(*size), edge);
        return address == 0 ? "error no room" : "ok " + Hex(address);
    }

    static std::optional<Type> ParseType(std::string_view name, bool& isSigned)
    {
        isSigned = name.size() > 1 && name[0] == 'i';
        if (name == "u8" || name == "i8")
            return Type::I8;
        if (name == "u16" || name == "i16")
            return Type::I16;
        if (name == "u32" || name == "i32")
            return Type::I32;
        if (name == "u64" || name == "i64")
            return Type::I64;
        if (name == "f64")
            return Type::F64;
        return std::nullopt;
    }

    std::string Write(Cursor& cursor)
    {
        std::optional<std::uint32_t> address = ParseAddress(cursor.Word());
        if (!address)
            return "error bad address";
        std::string_view typeName = cursor.Word();
        std::vector<unsigned char> bytes;
        std::string error;
        bool isSigned = false;
        if (typeName == "str")
            Encode(Type::Text, cursor, bytes, error);
        else if (typeName == "hex")
        {
            std::string_view digits = cursor.Word();
            if (digits.size() % 2 != 0)
                return "error bad hex";
            for (std::size_t i = 0; i < digits.size(); i += 2)
            {
                unsigned value = 0;
                auto [p, ec] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
                if (ec != std::errc() || p != digits.data() + i + 2)
                    return "error bad hex";
                bytes.push_back(static_cast<unsigned char>(value));
            }
        }
        else if (std::optional<Type> type = ParseType(typeName, isSigned))
        {
            if (!Encode(*type, cursor, bytes, error))
                return "error " + error;
        }
        else
            return "error unknown type";
        if (!bytes.empty() && !memory.Write(*address, bytes.data(), bytes.size()))
            return "error unmapped";
        return "ok";
    }

    std::string Read(Cursor& cursor)
    {
        std::optional<std::uint32_t> address = ParseAddress(cursor.Word());
        if (!address)
            return "error bad address";
        bool isSigned = false;
        std::optional<Type> type = ParseType(cursor.Word(), isSigned);
        if (!type)
            return "error unknown type";
        unsigned char bytes[8] = {};
        std::size_t width = WidthOf(*type);
        if (!memory.Read(*address, bytes, width))
            return "error unmapped";
        std::uint64_t raw = 0;
        for (std::size_t i = width; i-- > 0;)
            raw = (raw << 8) | bytes[i];
        if (*type == Type::F64)
        {
            double value;
            std::memcpy(&value, &raw, 8);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "ok %.17g", value);
            return buffer;
        }
        if (isSigned && width < 8 && (raw >> (8 * width - 1)) != 0)
            raw |= ~std::uint64_t{0} << (8 * width);
        return isSigned ? "ok " + std::to_string(static_cast<std::int64_t>(raw)) : "ok " + std::to_string(raw);
    }

    // Answers a command; nothing when it is left waiting (waittyped).
    std::optional<std::string> Handle(const std::string& line, bool& quit)
    {
        Cursor cursor{line};
        std::string_view command = cursor.Word();
        if (command.empty() || command == "ping")
            return "ok";
        if (command == "set")
            return Set(cursor);
        if (command == "layout")
        {
            std::string_view which = cursor.Word();
            if (which != "new" && which != "old" && which != "both")
                return "error expected new, old or both";
            writeNew = which != "old";
            writeOld = which != "new";
            return "ok";
        }
        if (command == "break")
            return Break(cursor, false);
        if (command == "fix")
            return Break(cursor, true);
        if (command == "addr")
            return Addr(cursor);
        if (command == "alloc")
            return Alloc(cursor);
        if (command == "write")
            return Write(cursor);
        if (command == "read")
            return Read(cursor);
        if (command == "title")
        {
            window.SetTitle(cursor.Text());
            return "ok";
        }
        if (command == "hide" || command == "show")
        {
            window.SetShown(command == "show");
            return "ok";
        }
        if (command == "minimise")
        {
            std::string_view timeoutWord = cursor.Word();
            std::optional<std::int64_t> timeout = timeoutWord.empty() ? 5000 : ParseInteger(timeoutWord);
            if (!timeout || *timeout < 0)
                return "error bad number";
            const std::string failure = window.Minimise(std::chrono::milliseconds(*timeout));
            return failure.empty() ? "ok" : "error " + failure;
        }
        if (command == "grab")
        {
            const int result = window.GrabKeyboard();
            return result == 0 ? "ok" : "error grab " + std::to_string(result);
        }
        if (command == "ungrab")
        {
            window.UngrabKeyboard();
            return "ok";
        }
        if (command == "recreate")
        {
            window.Recreate();
            return "ok " + Hex(window.Window());
        }
        if (command == "play")
        {
            std::string gameTitle = cursor.Text();
            if (gameTitle.empty())
                return "error no title";
            window.OpenGameWindow(gameTitle);
            return "ok " + Hex(window.Window());
        }
        if (command == "window")
            return "ok " + Hex(window.Window()) + " " + Hex(window.HelperWindow()) + " " + Hex(window.DesktopWindow());
        if (command == "typed")
        {
            window.ProcessEvents();
            std::string_view word = cursor.Word();
            if (word.empty())
                return "ok " + std::to_string(window.TypedLines().size());
            std::optional<std::int64_t> index = ParseInteger(word);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= window.TypedLines().size())
                return "error no such line";
            return "ok " + window.TypedLines()[static_cast<std::size_t>(*index)];
        }
        if (command == "typedtime")
        {
            window.ProcessEvents();
            std::optional<std::int64_t> index = ParseInteger(cursor.Word());
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= window.TypedTimes().size())
                return "error no such line";
            const auto& [first, enter] = window.TypedTimes()[static_cast<std::size_t>(*index)];
            return "ok " + std::to_string(first) + " " + std::to_string(enter);
        }
        if (command == "waittyped")
        {
            std::optional<std::int64_t> count = ParseInteger(cursor.Word());
            std::string_view timeoutWord = cursor.Word();
            std::optional<std::int64_t> timeout = timeoutWord.empty() ? 5000 : ParseInteger(timeoutWord);
            if (!count || *count < 0 || !timeout || *timeout < 0)
                return "error bad number";
            wait = Wait{static_cast<std::size_t>(*count),
                        std::chrono::steady_clock::now() + std::chrono::milliseconds(*timeout)};
            return std::nullopt;
        }
        if (command == "pending")
        {
            window.ProcessEvents();
            return "ok " + window.PendingLine();
        }
        if (command == "cleartyped")
        {
            window.ProcessEvents();
            window.ClearTyped();
            return "ok";
        }
        if (command == "active" || command == "focusgiven" || command == "dropped")
        {
            window.ProcessEvents();
            if (command == "active")
                return window.IsActive() ? "ok 1" : "ok 0";
            return "ok " + std::to_string(command == "dropped" ? window.DroppedKeyCount() : window.FocusGivenCount());
        }
        if (command == "comm")
        {
            std::string name(cursor.Word());
            if (name.empty())
                return "error no name";
            prctl(PR_SET_NAME, name.c_str());
            return "ok";
        }
        if (command == "quit")
        {
            quit = true;
            return "ok";
        }
        return "error unknown command";
    }

    // Answers a waiting waittyped when its count is reached or its time is up.
    std::optional<std::string> CheckWait()
    {
        if (!wait)
            return std::nullopt;
        std::size_t count = window.TypedLines().size();
        if (count >= wait->lines)
        {
            wait.reset();
            return "ok " + std::to_string(count);
        }
        if (std::chrono::steady_clock::now() >= wait->deadline)
        {
            wait.reset();
            return "error timeout " + std::to_string(count);
        }
        return std::nullopt;
    }
};

void Answer(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Yama may allow reading only by ancestors; the program that reads a client is not one.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    WindowOptions windowOptions;
    std::string moduleFile = "/proc/self/exe";
    bool withWindow = true;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        if (arg == "--title" && i + 1 < argc)
            windowOptions.title = argv[++i];
        else if (arg == "--module-file" && i + 1 < argc)
            moduleFile = argv[++i];
        else if (arg == "--no-window")
            withWindow = false;
        else if (arg == "--no-helper")
            windowOptions.helperWindow = false;
        else if (arg == "--desktop")
            windowOptions.virtualDesktop = true;
        else if (arg == "--no-pid-property")
            windowOptions.pidProperty = false;
        else
        {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    static Client client; // large; and the window must close before the desktop process ends
    std::string error;
    if (!client.memory.Create(moduleFile, error))
    {
        Answer("error " + error);
        return 1;
    }
    if (withWindow)
    {
        client.hasWindow = client.window.Open(windowOptions, error);
        if (!client.hasWindow)
            std::fprintf(stderr, "drakkar.exe: running without a window: %s\n", error.c_str());
    }
    Answer("ready pid=" + std::to_string(getpid()) + " base=" + Hex(ModuleBase) + " window=" + Hex(client.window.Window()));

    std::string input;
    bool quit = false;
    bool inputOpen = true;
    while (!quit && inputOpen)
    {
        client.window.ProcessEvents();
        if (std::optional<std::string> answer = client.CheckWait())
            Answer(*answer);

        // A waiting command holds back the commands after it, so answers stay in order.
        std::size_t newline;
        while (!client.wait && !quit && (newline = input.find('\n')) != std::string::npos)
        {
            std::string line = input.substr(0, newline);
            input.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (std::optional<std::string> answer = client.Handle(line, quit))
                Answer(*answer);
            client.window.ProcessEvents();
            if (std::optional<std::string> answer = client.CheckWait())
                Answer(*answer);
        }
        if (quit)
            break;

        client.window.Flush();
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {client.window.Descriptor(), POLLIN, 0}};
        // The flush's round trip may have read events off the connection: those wait in Xlib's
        // queue, where the descriptor would not wake us for them.
        int timeout = client.window.HasQueuedEvents() ? 0 : client.wait ? 20 : -1;
        if (poll(fds, client.window.Descriptor() >= 0 ? 2 : 1, timeout) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
        {
            char buffer[4096];
            ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0)
                input.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                inputOpen = false;
        }
    }
    return 0;
}
