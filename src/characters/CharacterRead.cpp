#include "characters/CharacterRead.hpp"

#include "characters/CharacterStrings.hpp"
#include "characters/ReadingCompleteness.hpp"
#include "client/ClientWindows.hpp"
#include "client/MemoryReader.hpp"
#include "platform/WindowSystem.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <iterator>
#include <utility>

namespace {

using namespace gameobject;

// The game stores its eight statistics in this order; each lands at its own StatIndex.
constexpr StatIndex GameStatOrder[StatCount] = {
    StatIndex::Strength, StatIndex::Intelligence, StatIndex::Wisdom, StatIndex::Agility,
    StatIndex::Constitution, StatIndex::Willpower, StatIndex::Charisma, StatIndex::Luck};

// The order in which the base skills are read (and their change rules run).
constexpr SkillIndex BaseSkillReadOrder[SkillCount] = {
    SkillIndex::Greatsword, SkillIndex::Shortsword, SkillIndex::Staff, SkillIndex::Throwing,
    SkillIndex::Mace, SkillIndex::Bow, SkillIndex::Axe, SkillIndex::MartialArts,
    SkillIndex::Thief, SkillIndex::Brewing, SkillIndex::Dagger, SkillIndex::ClassSkill,
    SkillIndex::Longsword, SkillIndex::PoleArm};

static_assert(std::size(BaseSkillOffset) == SkillCount);

// The game's bytes are signed; they widen with their sign.
std::int16_t SignedByte(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

// The number of entries of each value, in the order of CharacterValue.
constexpr int EntriesOf[] = {
    1, 1, 1, 1, 1,             // name, hit points, maximum hit points, energy, maximum energy
    1, 1, 1, 1, 1,             // arcane, quirk, primal quirk, arcane quirk and party points
    1, 1, 1, 1,                // party and arcane experience per point and collected
    1, 1,                      // level, experience
    SkillCount,                // skills with additions
    1, 1,                      // age, class
    StatCount, StatCount,      // statistics with additions, base statistics
    SkillCount,                // base skills
    1, 1, 1, 1,                // attacks, attacks with additions, counter B, counter A
    SackSlotCount, PouchSlotCount, BeltSlotCount,
    1, 1,                      // the hands
    VisibleCritCount};
static_assert(std::size(EntriesOf) == static_cast<std::size_t>(CharacterValue::VisibleCrit) + 1);

constexpr int CountReadValues()
{
    int count = 0;
    for (int entries : EntriesOf)
        count += entries;
    return count;
}
static_assert(CountReadValues() == ReadValueCount);

// One read pass over one client. The readers start from a destination of 0 (an item code from
// the empty code) and leave it untouched when the read fails. The character is looked up again
// for every value, so an observer that touches the client list cannot leave us a stale
// reference.
//
// A value that cannot be read is not a value of 0: it keeps its last value and is not compared,
// so that its return is no change. The level and the maximum hit points are the exceptions: the
// whole program takes their 0 for an incomplete reading, which is what a reading without them
// is. A failed name reads empty, as everywhere else.
//
// A pass that reads nothing of the character is no reading, though: a process that is ending
// fails every read, and storing those zeros would make the change rules report every
// statistic and skill as lost. So the values that fail before the first one arrives are held
// back, and stored (with their rules run) only once one arrives; a pass in which none arrives
// stores nothing. A read that finds the process's memory gone ends the pass at once, storing
// nothing more.
//
// A character logging out leaves its name readable and nothing else: such a reading is
// incomplete (level or maximum hit points 0), and no value of it is compared; the readings after
// it are compared with the last complete one, value by value (TakeValueReading), unless another
// character has logged in. A login can bring the level and hit points before the name: a reading
// without a name is incomplete too, or the next character's values would be compared with the
// last one's. The level is read fifteenth, so every value is held back until then.
//
// The age rule is the one rule a mute defers instead of dropping: a muted reading leaves the
// age's base alone (once it has one), so the next reading that is not muted compares with the
// age before.
class ReadPass
{
public:
    ReadPass(MemoryReader& reader, int clientIndex, const GameOffsets& offsets,
             CharacterReadObserver& observer)
        : reader(reader), clientIndex(clientIndex), offsets(offsets), observer(observer),
          base(reader.clients[static_cast<std::size_t>(clientIndex)].moduleBase),
          filledIn(LooksFilledIn(reader.clients[static_cast<std::size_t>(clientIndex)].character)),
          playerPointer(base + LayoutFor(offsets.version435r2).playerObjectOffset)
    {
    }

    void Run()
    {
        using V = CharacterValue;
        using C = Character;
        ReadName();
        const auto& hp = offsets.hitPointsChain;
        StoreInt(V::HitPoints, &C::hitPoints, Chain3Dword(hp[0], hp[1], hp[2]));
        const auto& maxHp = offsets.maxHitPointsChain;
        const std::uint32_t maxHitPoints = Chain3Dword(maxHp[0], maxHp[1], maxHp[2]);
        StoreInt(V::MaxHitPoints, &C::maxHitPoints, maxHitPoints);
        StoreInt(V::EnergyPoints, &C::energyPoints,
                 Chain3Dword(gameobject::Status, gameobject::Energy, EnergyDword));
        StoreInt(V::MaxEnergyPoints, &C::maxEnergyPoints, StatusDword(MaxEnergyDword));
        StoreInt(V::ArcanePoints, &C::arcanePoints, PlayerDword(player::ArcanePoints));
        StoreInt(V::QuirkPoints, &C::quirkPoints, PlayerDword(player::QuirkPoints));
        StoreInt(V::PrimalQuirkPoints, &C::primalQuirkPoints, PlayerDword(player::PrimalQuirkPoints));
        StoreInt(V::ArcaneQuirkPoints, &C::arcaneQuirkPoints, PlayerDword(player::ArcaneQuirkPoints));
        StoreInt(V::PartyPoints, &C::partyPoints, PlayerDword(player::PartyPoints));
        StoreInt(V::PartyExperiencePerPoint, &C::partyExperiencePerPoint,
                 PlayerDword(player::PartyExperiencePerPoint), &C::previousPartyExperiencePerPoint);
        StoreInt(V::PartyExperience, &C::partyExperience, PlayerDword(player::PartyExperience));
        StoreInt(V::ArcaneExperiencePerPoint, &C::arcaneExperiencePerPoint,
                 PlayerDword(player::ArcaneExperiencePerPoint), &C::previousArcaneExperiencePerPoint);
        StoreInt(V::ArcaneExperience, &C::arcaneExperience, PlayerDword(player::ArcaneExperience));
        const std::uint32_t level = StatusDword(LevelDword);
        // Without its name the reading may still be of the character there before a login.
        complete = IsReadingComplete(static_cast<std::int32_t>(level), static_cast<std::int32_t>(maxHitPoints)) &&
                   !passName.empty();
        judged = true;
        StoreInt(V::Level, &C::level, level);
        ReadExperience();
        for (int i = 0; i < SkillCount; ++i)
            StoreByte(V::SkillWithAdditions, i, StatusByte(BaseSkillOffset[i] - AdditionsBelowBase),
                      [](C& c, int k) -> std::int16_t& { return c.skillsWithAdditions[k]; });
        // The level just read, whether it is stored yet or still held back.
        if (static_cast<std::int32_t>(level) > 0)
            ReadAge();
        StoreByte(V::Class, 0, StatusByte(ClassByte),
                  [](C& c, int) -> std::int16_t& { return c.classValue; });
        for (int g = 0; g < StatCount; ++g)
            StoreByte(V::StatWithAdditions, static_cast<int>(GameStatOrder[g]),
                      StatusByte(FirstBaseStat - AdditionsBelowBase + static_cast<std::uint32_t>(g)),
                      [](C& c, int k) -> std::int16_t& { return c.statsWithAdditions[k]; });
        for (int g = 0; g < StatCount; ++g)
            StoreByte(V::Stat, static_cast<int>(GameStatOrder[g]), StatusByte(FirstBaseStat + static_cast<std::uint32_t>(g)),
                      [](C& c, int k) -> std::int16_t& { return c.stats[k]; },
                      [](C& c, int k) -> std::int16_t& { return c.previousStats[k]; });
        for (SkillIndex skillIndex : BaseSkillReadOrder)
        {
            const int skill = static_cast<int>(skillIndex);
            StoreByte(V::Skill, skill, StatusByte(BaseSkillOffset[skill]),
                      [](C& c, int k) -> std::int16_t& { return c.skills[k]; },
                      [](C& c, int k) -> std::int16_t& { return c.previousSkills[k]; });
        }
        StoreByte(V::Attacks, 0, StatusByte(BaseAttacks),
                  [](C& c, int) -> std::int16_t& { return c.attacks; });
        StoreByte(V::AttacksWithAdditions, 0, StatusByte(BaseAttacks - AdditionsBelowBase),
                  [](C& c, int) -> std::int16_t& { return c.attacksWithAdditions; });
        // The containers are read ahead of the counters, which lie in the same object: an
        // inventory whose every code is 0 is not filled in, and its counters' 0 is nothing yet
        // (taken for a value, the counters filled in later would show as gains).
        const ContainerCodes sack = ReadContainerCodes(SackSlotCount, gameobject::SackEntries);
        const ContainerCodes pouch = ReadContainerCodes(PouchSlotCount, gameobject::PouchEntries);
        const ContainerCodes belt = ReadContainerCodes(BeltSlotCount, gameobject::BeltEntries);
        const ZeroMeaning counterZero =
            sack.allZero && pouch.allZero && belt.allZero ? ZeroMeaning::NotFilledIn : ZeroMeaning::Unsure;
        StoreInt(V::CounterB, &C::counterB, CounterDword(gameobject::CounterB), nullptr, counterZero);
        StoreInt(V::CounterA, &C::counterA, CounterDword(gameobject::CounterA), nullptr, counterZero);
        // Until the last code is in, the stored codes are a mix of two reads.
        Deliver([this] { Current().itemsReadWhole = false; });
        StoreContainer(V::SackCode, &C::sack, sack);
        StoreContainer(V::PouchCode, &C::pouch, pouch);
        StoreContainer(V::BeltCode, &C::belt, belt);
        ReadHand(V::RightHandCode, &C::rightHand, gameobject::RightHand);
        ReadHand(V::LeftHandCode, &C::leftHand, gameobject::LeftHand);
        Deliver([this, whole = complete && everyItemArrived] { Current().itemsReadWhole = whole; });
        ReadVisibleCrits();
    }

    // Whether any value of the pass arrived; the values held back are dropped when none did.
    bool ReadAnything() const { return anyArrived; }

    struct PassEnded // an observer removed the client
    {
    };
    struct ProcessEnded // a read found the process's memory gone
    {
    };

private:
    Character& Current() { return reader.clients[static_cast<std::size_t>(clientIndex)].character; }

    // Takes the outcome of the reader call just made: whether its value arrived. A process that
    // has ended ends the pass before the value is stored.
    void TakeOutcome()
    {
        if (reader.lastOutcome.processEnded)
            throw ProcessEnded{};
        arrived = reader.lastOutcome.arrived;
    }

    // Stores one value (store also runs its rule), or holds it back while nothing has arrived
    // or the level is still to be read.
    template <typename Store>
    void Deliver(Store&& store)
    {
        anyArrived = anyArrived || arrived;
        const bool storing = anyArrived && judged;
        if (storing && heldBack.empty())
        {
            store();
            return;
        }
        heldBack.emplace_back(std::forward<Store>(store));
        if (!storing)
            return;
        // Run in read order, so the rules see each value as if it had been stored when read.
        std::vector<std::function<void()>> earlier = std::move(heldBack);
        heldBack.clear();
        for (auto& held : earlier)
            held();
    }

    // An observer may change the client list; the pass ends when its client is gone.
    bool ClientStillThere() const
    {
        return static_cast<std::size_t>(clientIndex) < reader.clients.size();
    }

    // Settles, once per pass and before the first value is taken, what the bases are compared
    // with: an incomplete reading holds them over it, another character's name starts afresh.
    void PrepareBases()
    {
        if (basesPrepared)
            return;
        basesPrepared = true;
        Character& character = Current();
        if (!complete)
        {
            HoldZeros(character);
            return;
        }
        if (!nameArrived || passName.empty() || passName == character.basesName)
            return;
        if (!character.basesName.empty())
        {
            ForgetValueBases(character);
            // Drinks asked for, and what is left of one, were the other character's: dropped,
            // and said by the application.
            if (character.dueDrink.due || character.youthPotionAsked || character.partDrink.pending)
                character.drinkDroppedFor = character.displayName;
            character.dueDrink = DueDrink{};
            character.youthPotionAsked = false;
            character.partDrink = PartDrink{};
            character.drinkWait = DrinkWait{};
        }
        character.basesName = passName;
    }

    ValueBase* BaseOf(CharacterValue value, int index)
    {
        PrepareBases();
        const int number = ValueNumber(value, index);
        return number < 0 ? nullptr : &Current().valueBases[static_cast<std::size_t>(number)];
    }

    // The value's base before this reading takes it, when it has one.
    std::optional<double> BaseBefore(CharacterValue value, int index)
    {
        const ValueBase* base = BaseOf(value, index);
        return base != nullptr && base->set ? std::optional<double>(base->value) : std::nullopt;
    }

    // Takes the value's reading into its base: what the rule compares it with, if anything.
    std::optional<double> Take(CharacterValue value, int index, bool got, double reading,
                               ZeroMeaning zero = ZeroMeaning::Unsure)
    {
        ValueBase* base = BaseOf(value, index);
        if (base == nullptr)
            return std::nullopt;
        return TakeValueReading(*base, ValueReading{complete, got, reading, zero, filledIn});
    }

    // Hands the value just stored to the observer: compared with `compared` when the rule
    // compares it, else the field's old value is what it held before.
    void Notify(CharacterValue value, int index, std::optional<double> compared, double oldField)
    {
        ValueRead read;
        read.value = value;
        read.index = index;
        read.clientIndex = clientIndex;
        read.isCompared = compared.has_value();
        const double old = compared.value_or(oldField);
        read.oldValue = static_cast<std::int64_t>(old);
        read.oldExperience = old;
        observer.AfterValue(read, Current());
        if (!ClientStillThere())
            throw PassEnded{};
    }

    // The readers below start from 0, which is what a value that cannot be read shows.
    std::uint32_t PlayerDword(std::uint32_t offset)
    {
        std::uint32_t v = 0;
        reader.ReadPointedDword(playerPointer, offset, v, clientIndex);
        TakeOutcome();
        return v;
    }

    std::uint32_t StatusDword(std::uint32_t offset)
    {
        std::uint32_t v = 0;
        reader.ReadChainDword(playerPointer, gameobject::Status, offset, v, clientIndex);
        TakeOutcome();
        return v;
    }

    std::uint32_t Chain3Dword(std::uint32_t offset1, std::uint32_t offset2, std::uint32_t offset3)
    {
        std::uint32_t v = 0;
        reader.ReadChain3Dword(playerPointer, offset1, offset2, offset3, v, clientIndex);
        TakeOutcome();
        return v;
    }

    std::uint32_t CounterDword(std::uint32_t offset)
    {
        std::uint32_t v = 0;
        reader.ReadPointedDword(base + offsets.counterObjectOffset, offset, v, clientIndex);
        TakeOutcome();
        return v;
    }

    std::int16_t StatusByte(std::uint32_t offset)
    {
        std::uint8_t byte = 0;
        reader.ReadChainByte(playerPointer, gameobject::Status, offset, byte, clientIndex);
        TakeOutcome();
        return SignedByte(byte);
    }

    void ReadName()
    {
        std::string name; // emptied by the reader, so a failed read gives an empty name
        reader.ReadString(base + offsets.nameOffset, name, clientIndex);
        TakeOutcome();
        const bool got = arrived;
        nameArrived = got;
        passName = name;
        Deliver([this, got, name = std::move(name)]() mutable {
            const double reading = name.empty() ? 0.0 : 1.0; // the name has no rule
            Current().name = std::move(name);
            Notify(CharacterValue::Name, 0, Take(CharacterValue::Name, 0, got, reading), 0.0);
        });
    }

    // Each Store takes the value just read; its outcome is the last one taken.
    void StoreInt(CharacterValue value, std::int32_t Character::*field, std::uint32_t raw,
                  std::int32_t Character::*previous = nullptr, ZeroMeaning zero = ZeroMeaning::Unsure)
    {
        const bool got = arrived;
        // Without them the reading is incomplete, which their 0 says.
        const bool zeroWhenUnread = value == CharacterValue::Level || value == CharacterValue::MaxHitPoints;
        Deliver([=, this] {
            Character& character = Current();
            const std::int32_t old = character.*field;
            // A previous field holds the value as the reading compared with had it: a fall of the
            // experience toward the next point adds the per-point value of then.
            if (previous)
                character.*previous = static_cast<std::int32_t>(BaseBefore(value, 0).value_or(old));
            character.*field = got || zeroWhenUnread ? static_cast<std::int32_t>(raw) : old;
            const auto reading = static_cast<double>(static_cast<std::int32_t>(raw));
            Notify(value, 0, Take(value, 0, got, reading, zero), old);
        });
    }

    void ReadExperience()
    {
        std::uint64_t bits = 0; // the bits of 0.0
        reader.ReadChainQword(playerPointer, gameobject::Status, ExperienceQword, bits, clientIndex);
        TakeOutcome();
        const bool got = arrived;
        Deliver([=, this] {
            Character& character = Current();
            const double old = character.experience;
            const double now = std::bit_cast<double>(bits);
            if (got)
                character.experience = now;
            Notify(CharacterValue::Experience, 0, Take(CharacterValue::Experience, 0, got, now), old);
        });
    }

    using FieldOf = std::int16_t& (*)(Character&, int);

    void StoreByte(CharacterValue value, int index, std::int16_t now, FieldOf field,
                   FieldOf previous = nullptr)
    {
        const bool got = arrived;
        Deliver([=, this] {
            Character& character = Current();
            const std::int16_t old = field(character, index);
            if (previous)
                previous(character, index) = static_cast<std::int16_t>(BaseBefore(value, index).value_or(old));
            if (got)
                field(character, index) = now;
            Notify(value, index, Take(value, index, got, now), old);
        });
    }

    void ReadAge()
    {
        const std::int16_t read = StatusByte(AgeByte);
        const bool got = arrived;
        Deliver([=, this] {
            Character& character = Current();
            const std::int16_t old = character.age;
            const std::int16_t now = got ? read : old;
            character.age = now;
            // Muted, an age with a base is not taken: its rule waits for the next reading instead
            // of being lost, as the age it would compare with is stored. The first age of a
            // character is taken all the same: it is no change. An age of 0 is never taken: a
            // game may write the age after everything else, so a 0 may be an age still to come,
            // and taken as a base it would make the character's own age a turn (a drink for one
            // already Very Old), compared it would turn away from Very Old and drop a drink still
            // due. A real Extremely Young is taken from its next age on.
            std::optional<double> compared;
            if (!BaseBefore(CharacterValue::Age, 0) || !observer.ChangesMuted(clientIndex))
                compared = Take(CharacterValue::Age, 0, got, read, ZeroMeaning::NotFilledIn);
            // The age compared with; the age itself when this reading is no change.
            character.previousAge = compared ? static_cast<std::int16_t>(*compared) : now;
            Notify(CharacterValue::Age, 0, compared, old);
        });
    }

    // One container's codes as read, before they are stored.
    struct ContainerCodes
    {
        std::vector<std::uint16_t> codes;
        std::vector<bool> arrived;
        bool allZero = true; // every code that arrived is 0
    };

    ContainerCodes ReadContainerCodes(int count, std::uint32_t firstEntry)
    {
        ContainerCodes read;
        read.codes.assign(static_cast<std::size_t>(count), static_cast<std::uint16_t>(EmptyItemCode));
        read.arrived.assign(static_cast<std::size_t>(count), false);
        for (std::size_t k = 0; k < read.codes.size(); ++k)
        {
            const std::uint32_t entry = firstEntry + gameobject::ItemEntrySize * static_cast<std::uint32_t>(k);
            reader.ReadPointedWord(base + offsets.inventoryObjectOffset, entry, read.codes[k], clientIndex);
            TakeOutcome();
            read.arrived[k] = arrived;
            read.allZero = read.allZero && (!arrived || read.codes[k] == 0);
        }
        return read;
    }

    // The game writes EmptyItemCode for an empty slot or hand: a code of 0 is an object there but
    // not filled in yet (a login, the inventory being rebuilt). A container whose every code is 0
    // is not read, nor is a hand whose code is 0: each keeps its last codes and is not compared,
    // as a failed read would.
    void StoreContainer(CharacterValue value, std::vector<ItemSlot> Character::*slots, const ContainerCodes& read)
    {
        for (std::size_t k = 0; k < read.codes.size(); ++k)
        {
            const int i = static_cast<int>(k);
            const std::uint16_t code = read.codes[k];
            arrived = read.arrived[k];
            const bool got = arrived && !read.allZero;
            everyItemArrived = everyItemArrived && got;
            Deliver([=, this] {
                std::vector<ItemSlot>& container = Current().*slots;
                if (k >= container.size())
                    return; // records always hold their full containers; never grow one here
                ItemSlot& slot = container[k];
                const ItemCode old = slot.code;
                if (got)
                    slot.code = static_cast<ItemCode>(code);
                Notify(value, i, Take(value, i, got, static_cast<ItemCode>(code)), old);
            });
        }
    }

    void ReadHand(CharacterValue value, ItemSlot Character::*hand, std::uint32_t handObject)
    {
        std::uint16_t code = static_cast<std::uint16_t>(EmptyItemCode);
        reader.ReadChain3Word(playerPointer, gameobject::Status, handObject,
                              gameobject::HandItemCode, code, clientIndex);
        TakeOutcome();
        const bool got = arrived && code != 0;
        everyItemArrived = everyItemArrived && got;
        Deliver([=, this] {
            Character& character = Current();
            const ItemCode old = (character.*hand).code;
            if (got)
                (character.*hand).code = static_cast<ItemCode>(code);
            Notify(value, 0, Take(value, 0, got, static_cast<ItemCode>(code)), old);
        });
    }

    std::int32_t CritByte(std::uint32_t offset)
    {
        std::uint8_t byte = 0;
        reader.ReadPointedByte(base + offsets.visibleCritsOffset, offset, byte, clientIndex);
        TakeOutcome();
        return SignedByte(byte);
    }

    void ReadVisibleCrits()
    {
        const std::size_t count = Current().visibleCrits.size();
        for (std::size_t i = 0; i < count && i < static_cast<std::size_t>(VisibleCritCount); ++i)
        {
            const std::uint32_t entry = gameobject::CritEntries +
                                        gameobject::CritEntrySize * static_cast<std::uint32_t>(i);
            const std::int32_t kind = CritByte(entry + gameobject::CritKind);
            const bool kindArrived = arrived;
            if (kind > 0)
            {
                const std::int32_t health = CritByte(entry + gameobject::CritHealth);
                const std::int32_t classValue = CritByte(entry + gameobject::CritClass);
                const std::int32_t state = CritByte(entry + gameobject::CritState);
                std::string name;
                reader.ReadPointedString(base + offsets.visibleCritsOffset,
                                         entry + gameobject::CritName, name, clientIndex);
                TakeOutcome();
                arrived = kindArrived; // the entry counts as read when its kind was
                Deliver([=, this, name = std::move(name)]() mutable {
                    VisibleCrit& crit = Current().visibleCrits[i];
                    crit.present = true;
                    crit.kind = kind;
                    crit.healthPercent = health;
                    crit.classValue = classValue;
                    crit.state = state;
                    crit.name = std::move(name);
                    const int entry = static_cast<int>(i);
                    Notify(CharacterValue::VisibleCrit, entry,
                           Take(CharacterValue::VisibleCrit, entry, kindArrived, kind), 0.0);
                });
            }
            else
            {
                // An unused entry's other fields carry no meaning; they keep what they held,
                // so an entry the game never filled keeps its default name.
                Deliver([=, this] {
                    VisibleCrit& crit = Current().visibleCrits[i];
                    crit.present = false;
                    crit.kind = kind;
                    const int entry = static_cast<int>(i);
                    Notify(CharacterValue::VisibleCrit, entry,
                           Take(CharacterValue::VisibleCrit, entry, kindArrived, kind), 0.0);
                });
            }
        }
    }

    MemoryReader& reader;
    int clientIndex;
    const GameOffsets& offsets;
    CharacterReadObserver& observer;
    std::uint32_t base;          // the client's module base
    bool filledIn;               // the character looked filled in before this pass (LooksFilledIn)
    std::uint32_t playerPointer; // module address of the pointer to the player object
    bool arrived = false;        // the value just read arrived
    bool anyArrived = false;     // some value of this pass arrived: from then on every value is stored
    bool judged = false;         // the level is read: whether the reading is complete is known
    bool complete = false;       // the reading has a level and maximum hit points
    bool basesPrepared = false;  // PrepareBases has run
    bool nameArrived = false;
    std::string passName;        // the name this pass read
    bool everyItemArrived = true; // every container and hand code of this pass arrived
    std::vector<std::function<void()>> heldBack; // values read before they could be stored, in read order
};

} // namespace

void CharacterReadObserver::AfterValue(const ValueRead&, Character&) {}

bool CharacterReadObserver::ChangesMuted(int)
{
    return false;
}

int ValueNumber(CharacterValue value, int index)
{
    const auto kind = static_cast<std::size_t>(value);
    if (kind >= std::size(EntriesOf) || index < 0 || index >= EntriesOf[kind])
        return -1;
    int number = index;
    for (std::size_t k = 0; k < kind; ++k)
        number += EntriesOf[k];
    return number;
}

std::optional<int> ComparedAge(const Character& character)
{
    const ValueBase& base = character.valueBases[static_cast<std::size_t>(ValueNumber(CharacterValue::Age, 0))];
    return base.set ? std::optional<int>(static_cast<int>(base.value)) : std::nullopt;
}

bool CanReadCharacter(const MemoryReader& reader, int clientIndex)
{
    return clientIndex >= 0 && static_cast<std::size_t>(clientIndex) < reader.clients.size() &&
           reader.clients[static_cast<std::size_t>(clientIndex)].seen;
}

bool ReadCharacter(MemoryReader& reader, int clientIndex, GameOffsets& offsets,
                   std::string_view windowTitle, CharacterReadObserver& observer)
{
    if (!CanReadCharacter(reader, clientIndex))
        return false;
    ChooseGameOffsets(offsets, windowTitle);
    ReadCharacterValues(reader, clientIndex, offsets, observer);
    return true;
}

std::string ClientWindowTitle(platform::WindowSystem& windows, Client& client)
{
    const platform::WindowHandle window = ClientWindow(windows, client);
    return window ? windows.WindowTitle(window) : std::string();
}

bool UpdateCharacter(MemoryReader& reader, platform::WindowSystem& windows, int clientIndex,
                     GameOffsets& offsets, CharacterReadObserver& observer)
{
    if (!CanReadCharacter(reader, clientIndex))
        return false;
    const std::string title = ClientWindowTitle(windows, reader.clients[static_cast<std::size_t>(clientIndex)]);
    return ReadCharacter(reader, clientIndex, offsets, title, observer);
}

void ReadCharacterValues(MemoryReader& reader, int clientIndex, const GameOffsets& offsets,
                         CharacterReadObserver& observer)
{
    if (clientIndex < 0 || static_cast<std::size_t>(clientIndex) >= reader.clients.size())
        return;
    const std::uint32_t processId = reader.clients[static_cast<std::size_t>(clientIndex)].processId;
    ReadPass pass(reader, clientIndex, offsets, observer);
    bool readAnything = false;
    try
    {
        pass.Run();
        readAnything = pass.ReadAnything();
    }
    catch (const ReadPass::PassEnded&)
    {
        return; // the client is gone
    }
    catch (const ReadPass::ProcessEnded&)
    {
        readAnything = false; // what was stored before stays; the rest keeps its last values
    }
    Client& client = reader.clients[static_cast<std::size_t>(clientIndex)];
    if (client.processId == processId)
        client.unreadable = !readAnything;
}

std::vector<std::string> ReadCharacterNames(MemoryReader& reader, const GameOffsets& offsets)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < reader.clients.size(); ++i)
    {
        if (reader.clients[i].unreadable)
        {
            // Its character keeps the values of its last reading, the name with them.
            names.push_back(reader.clients[i].character.name);
            continue;
        }
        std::string name; // emptied by the reader, so a failed read gives an empty name
        reader.ReadString(reader.clients[i].moduleBase + offsets.nameOffset, name, static_cast<int>(i));
        Client& client = reader.clients[i];
        client.character.name = name;
        client.character.displayName = FirstFieldBeforeCapital(name);
        names.push_back(std::move(name));
    }
    return names;
}
