// Characters logging out and in again while their simulated clients run on: the readings of a
// logged-out character (its objects gone, its name still there) are incomplete and signal no
// change; logging in again (also in stages, however slowly) is compared with the last reading
// before the logout, so it shows no burst of gains and an age turned away drinks once; a value
// that cannot be read for a moment is no change either, a real change afterwards still shows, and
// one character's logout quiets no other character.
#include "fakes/KeyPress.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A complete character with something in every value the change rules compare, an Old age and
// a youth potion in its pouch with a free right hand.
void SetCharacter(SimClient& sim, const std::string& name)
{
    sim.Ok("set name " + name);
    for (const char* command :
         {"set level 20", "set hitPoints 90", "set maxHitPoints 100", "set energyPoints 40", "set maxEnergyPoints 50",
          "set experience 30000", "set classValue 1", "set age 4", "set quirkPoints 50", "set primalQuirkPoints 10",
          "set arcaneQuirkPoints 10", "set arcanePoints 5", "set partyPoints 5", "set partyExperience 1500",
          "set partyExperiencePerPoint 1000", "set arcaneExperience 300", "set arcaneExperiencePerPoint 1000",
          "set counterA 10", "set counterB 10", "set attacks 2", "set pouch 0 0x785C", "set rightHand 0x2020",
          "set leftHand 100", "set crit 0 kind 1"})
        sim.Ok(command);
    for (int k = 0; k < StatCount; ++k)
    {
        sim.Ok("set stats " + std::to_string(k) + " 20");
        sim.Ok("set statsWithAdditions " + std::to_string(k) + " 22");
    }
    for (int k = 0; k < SkillCount; ++k)
    {
        sim.Ok("set skills " + std::to_string(k) + " 30");
        sim.Ok("set skillsWithAdditions " + std::to_string(k) + " 32");
    }
}

class CharacterLogout : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        annClient = std::make_unique<SimClient>(std::vector<std::string>{"--title", "Drakkar"});
        bobClient = std::make_unique<SimClient>(std::vector<std::string>{"--title", "Drakkar"});
        ASSERT_TRUE(ann().IsReady());
        ASSERT_TRUE(bob().IsReady());
        SetCharacter(ann(), "Ann_A");
        SetCharacter(bob(), "Bob_B");
        fixture = std::make_unique<QuenlowFixture>(StartupOverrides{}, true,
                                                   std::vector<std::uint32_t>{ann().Pid(), bob().Pid()});
        Quenlow& app = fixture->App();
        // Every way a change is signalled is on: floating texts, flashes, notice lines, sounds
        // and Auto YP for a character turning Very Old.
        app.noticesEnabled = true;
        app.optionsPanel.SetOption(OptionIndex::PlayAgeRelatedSounds, true);
        app.optionsPanel.SetOption(OptionIndex::AutoYpOn, true);
        app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
        app.autoYpEnabled = true;
        app.ageSound1.resetBuffer();
        app.ageSound2.resetBuffer();
    }

    Quenlow& App() { return fixture->App(); }
    SimClient& ann() { return *annClient; }
    SimClient& bob() { return *bobClient; }

    int IndexOf(const SimClient& sim)
    {
        const auto& clients = App().memoryReader.clients;
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (clients[i].processId == sim.Pid())
                return static_cast<int>(i);
        return -1;
    }

    Character& CharacterOf(const SimClient& sim)
    {
        return App().memoryReader.clients.at(static_cast<std::size_t>(IndexOf(sim))).character;
    }

    // Everything that signals a change, as it stands now: floating texts, flashing tiles,
    // notice lines and age sounds.
    void Look()
    {
        Quenlow& app = App();
        for (std::size_t q = 0; q < app.floatingNotices.size(); ++q)
            for (const FloatingNotice& notice : app.floatingNotices[q])
                Note("floating notice in queue " + std::to_string(q) + ": " + notice.text);
        for (std::size_t t = 0; t < app.statTiles.size(); ++t)
            if (app.statTiles[t].flashing)
                Note("stat tile " + std::to_string(t) + " flashing");
        for (std::size_t t = 0; t < app.skillTiles.size(); ++t)
            if (app.skillTiles[t].flashing)
                Note("skill tile " + std::to_string(t) + " flashing");
        for (const NoticeLine& line : app.noticeFeed)
            Note("notice line: " + line.text);
        if (app.ageSound1.getBuffer() != nullptr || app.ageSound2.getBuffer() != nullptr)
            Note("an age sound played");
    }

    void Note(const std::string& what)
    {
        for (const std::string& known : signalled)
            if (known == what)
                return;
        signalled.push_back(what);
    }

    // Passes until both characters are read, unmuted, attached long enough for every signal,
    // and read once more after that.
    bool Settle()
    {
        Quenlow& app = App();
        const bool settled = fixture->PassUntil([&] {
            return IndexOf(ann()) >= 0 && IndexOf(bob()) >= 0 && !app.suppressChangeNotices &&
                   CharacterOf(ann()).attachedTime >= sf::seconds(5.5f) &&
                   CharacterOf(bob()).attachedTime >= sf::seconds(5.5f) && CharacterOf(bob()).level == 20 &&
                   CharacterOf(ann()).level == 20;
        });
        return settled && ReadAgain(1);
    }

    // Passes until each client has been read `times` more times, watching for signals all the
    // while: every time, the name of each client's first visible crit takes a new text that only
    // a read brings (the crit table is there whether the character is logged in or not, and
    // has no rule).
    bool ReadAgain(int times)
    {
        for (int k = 0; k < times; ++k)
        {
            ++marker;
            const std::string name = "Marker" + std::to_string(marker);
            ann().Ok("set crit 0 name " + name);
            bob().Ok("set crit 0 name " + name);
            const bool read = fixture->PassUntil([&] {
                Look();
                return CharacterOf(ann()).visibleCrits[0].name == name &&
                       CharacterOf(bob()).visibleCrits[0].name == name;
            });
            if (!read)
                return false;
        }
        return true;
    }

    void ExpectNoTimerGains(const SimClient& sim)
    {
        const Character& character = CharacterOf(sim);
        EXPECT_EQ(character.timerStatGains, decltype(character.timerStatGains){});
        EXPECT_EQ(character.timerSkillGains, decltype(character.timerSkillGains){});
        EXPECT_EQ(character.timerExperience, 0.0);
    }

    std::unique_ptr<SimClient> annClient; // the first client, selected
    std::unique_ptr<SimClient> bobClient;
    std::unique_ptr<QuenlowFixture> fixture;
    std::vector<std::string> signalled; // every signal seen, once each
    int marker = 0;
};

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The signals seen, in no particular order.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(CharacterLogout, LoggingOutAndInSignalsOnlyWhatChangedAwayAndARealLossStillShows)
{
    Quenlow& app = App();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(IndexOf(ann()), 0) << "the first client started is the selected one";
    ASSERT_EQ(app.SelectedCharacter(), 0);
    ASSERT_TRUE(signalled.empty()) << Lines(signalled);
    // Had Auto YP typed into Bob's client, the keys would reach it.
    ASSERT_TRUE(xtest::FocusWindow(bob().Window()));

    // Bob logs out while Ann plays on, and turns Very Old meanwhile.
    bob().Ok("break player");
    bob().Ok("set age 5");
    ASSERT_TRUE(ReadAgain(3));
    EXPECT_EQ(CharacterOf(bob()).level, 0) << "the readings are stored, incomplete";
    EXPECT_EQ(CharacterOf(bob()).stats[0], 20) << "a value that cannot be read keeps its last value";
    EXPECT_EQ(CharacterOf(bob()).name, "Bob_B");
    EXPECT_TRUE(signalled.empty()) << "Bob logging out:\n" << Lines(signalled);
    signalled.clear();

    // Bob logs in again: no burst of gains, but the age he reached away sounds and drinks once.
    bob().Ok("fix player");
    ASSERT_TRUE(ReadAgain(3));
    EXPECT_EQ(CharacterOf(bob()).level, 20);
    EXPECT_EQ(CharacterOf(bob()).stats[0], 20);
    EXPECT_EQ(CharacterOf(bob()).age, 5);
    EXPECT_EQ(Sorted(signalled), Sorted({"an age sound played", "notice line: Bob drank the LAST YP"}))
        << "Bob logging in:\n" << Lines(signalled);
    signalled.clear();
    EXPECT_EQ(bob().Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(bob().Ok("typed 0"), "*PTR 0");
    EXPECT_EQ(bob().Ok("typed 1"), "*UTR");
    app.noticeFeed.clear();
    app.ageSound1.resetBuffer();

    // The selected character logs out: the panel is left alone, as for any incomplete data.
    ann().Ok("break player");
    ASSERT_TRUE(ReadAgain(3));
    EXPECT_EQ(CharacterOf(ann()).level, 0);
    EXPECT_TRUE(app.infoLines.empty());
    EXPECT_TRUE(signalled.empty()) << "Ann logging out:\n" << Lines(signalled);
    signalled.clear();

    ann().Ok("fix player");
    ASSERT_TRUE(ReadAgain(3));
    EXPECT_EQ(CharacterOf(ann()).level, 20);
    EXPECT_FALSE(app.infoLines.empty());
    EXPECT_TRUE(signalled.empty()) << "Ann logging in:\n" << Lines(signalled);
    signalled.clear();
    ExpectNoTimerGains(ann());
    ExpectNoTimerGains(bob());
    EXPECT_EQ(bob().Ok("typed"), "2") << "the one drink";

    // A real loss of one point of Strength shows for each.
    ann().Ok("set stats 0 19");
    bob().Ok("set stats 0 19");
    const std::size_t annQueue = static_cast<std::size_t>(IndexOf(ann()));
    const std::size_t bobQueue = static_cast<std::size_t>(IndexOf(bob()));
    const auto hasText = [&](std::size_t queue) {
        for (const FloatingNotice& notice : app.floatingNotices[queue])
            if (notice.text == "-1 Strength")
                return true;
        return false;
    };
    ASSERT_TRUE(fixture->PassUntil([&] { return hasText(annQueue) && hasText(bobQueue); }));
    EXPECT_EQ(app.floatingNotices[annQueue].size(), 1u);
    EXPECT_EQ(app.floatingNotices[bobQueue].size(), 1u);
    EXPECT_TRUE(app.statTiles[1].flashing) << "Strength's tile";
    ASSERT_EQ(app.noticeFeed.size(), 2u);
    EXPECT_EQ(app.noticeFeed[0].text, "Ann: -1 Strength");
    EXPECT_EQ(app.noticeFeed[1].text, "Bob: -1 Strength");
    EXPECT_EQ(CharacterOf(ann()).timerStatGains[0], -1);
    EXPECT_EQ(CharacterOf(bob()).timerStatGains[0], -1);
    EXPECT_EQ(bob().Ok("typed"), "2");
}

} // namespace

namespace {

// The selected character at the character-select screen quiets that character alone: another
// one's gains show, and its turning Very Old plays the sound and drinks.
TEST_F(CharacterLogout, TheSelectedCharacterLoggedOutQuietsNoOtherCharacter)
{
    Quenlow& app = App();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(IndexOf(ann()), 0) << "the first client started is the selected one";
    ASSERT_EQ(app.SelectedCharacter(), 0);
    ASSERT_TRUE(signalled.empty()) << Lines(signalled);
    ASSERT_TRUE(xtest::FocusWindow(bob().Window()));

    ann().Ok("break player");
    ASSERT_TRUE(ReadAgain(2));
    ASSERT_EQ(CharacterOf(ann()).level, 0);
    ASSERT_TRUE(signalled.empty()) << Lines(signalled);

    bob().Ok("set stats 0 21");
    bob().Ok("set skills 2 31");
    ASSERT_TRUE(ReadAgain(1));
    const std::string queue = "floating notice in queue " + std::to_string(IndexOf(bob())) + ": ";
    EXPECT_EQ(Sorted(signalled), Sorted({queue + "+1 Strength", queue + "+1 Mace skill", "stat tile 1 flashing",
                                         "skill tile 2 flashing", "notice line: Bob: +1 Strength",
                                         "notice line: Bob\nMace skill has increased!"}));
    signalled.clear();

    bob().Ok("set age 5");
    ASSERT_TRUE(ReadAgain(1));
    EXPECT_NE(app.ageSound1.getBuffer(), nullptr) << "the sound of a character turning Very Old";
    ASSERT_FALSE(app.noticeFeed.empty());
    EXPECT_EQ(app.noticeFeed.back().text, "Bob drank the LAST YP");
    EXPECT_EQ(bob().Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(ann().Ok("typed"), "0");
}

// A login that arrives in stages, slowly: first the level and the way to the hit points, the rest
// of the player and status objects still zero and the inventory not there, for 3 seconds; then
// everything. Bob was Very Old before the logout. No stage shows a gain, his age is no new turn,
// and a real change afterwards does show.
TEST_F(CharacterLogout, ASlowLoginInStagesShowsNoGain)
{
    Quenlow& app = App();
    bob().Ok("set age 5");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(CharacterOf(bob()).age, 5);
    // Should the first reading have found him Old, his turn drank: that is not this test's.
    ASSERT_TRUE(ReadAgain(1));
    bob().Ok("cleartyped");
    app.noticeFeed.clear();
    app.ageSound1.resetBuffer();
    signalled.clear();
    ASSERT_TRUE(xtest::FocusWindow(bob().Window()));
    bob().Ok("break player");
    ASSERT_TRUE(ReadAgain(2));

    const std::uint32_t player = bob().Allocate(0x400);
    const std::uint32_t status = bob().Allocate(0x400);
    bob().Ok("write " + std::to_string(status + 0x2C) + " i32 20");
    bob().Ok("write " + std::to_string(status + 0x134) + " u32 " + std::to_string(bob().Address("old.hitPoints")));
    bob().Ok("write " + std::to_string(player + 0x1D0) + " u32 " + std::to_string(status));
    bob().Ok("break player " + std::to_string(player));
    bob().Ok("break inventory");
    ASSERT_TRUE(ReadAgain(2));
    EXPECT_EQ(CharacterOf(bob()).level, 20);
    EXPECT_EQ(CharacterOf(bob()).maxHitPoints, 100);
    EXPECT_EQ(CharacterOf(bob()).age, 0) << "the stage's own zero";
    const sf::Time staged = CharacterOf(bob()).attachedTime;
    ASSERT_TRUE(fixture->PassUntil([&] {
        Look();
        return CharacterOf(bob()).attachedTime - staged >= sf::seconds(3.0f);
    }));
    EXPECT_TRUE(signalled.empty()) << "the level and hit points back:\n" << Lines(signalled);

    bob().Ok("fix player");
    bob().Ok("fix inventory");
    ASSERT_TRUE(ReadAgain(3));
    EXPECT_EQ(CharacterOf(bob()).quirkPoints, 50);
    EXPECT_EQ(CharacterOf(bob()).partyExperience, 1500);
    EXPECT_EQ(CharacterOf(bob()).arcaneExperience, 300);
    EXPECT_EQ(CharacterOf(bob()).counterA, 10);
    EXPECT_EQ(CharacterOf(bob()).age, 5);
    EXPECT_TRUE(signalled.empty()) << "everything back:\n" << Lines(signalled);
    ExpectNoTimerGains(bob());
    EXPECT_EQ(bob().Ok("typed"), "0");

    bob().Ok("set quirkPoints 51");
    bob().Ok("set counterA 11");
    ASSERT_TRUE(ReadAgain(1));
    const std::string queue = "floating notice in queue " + std::to_string(IndexOf(bob())) + ": ";
    EXPECT_EQ(Sorted(signalled), Sorted({queue + "+1 Quirk point", queue + "+1"}));
    EXPECT_EQ(bob().Ok("typed"), "0");
    EXPECT_TRUE(app.noticeFeed.empty());
}

// The inventory cannot be read for a moment while Bob plays: the counters keep their values and
// their return is no gain; a counter that rose while it could not be read shows its rise.
TEST_F(CharacterLogout, AValueThatCannotBeReadForAMomentIsNoChange)
{
    ASSERT_TRUE(Settle());
    bob().Ok("break inventory");
    ASSERT_TRUE(ReadAgain(3));
    EXPECT_EQ(CharacterOf(bob()).counterA, 10) << "kept, not 0";
    EXPECT_EQ(CharacterOf(bob()).counterB, 10);
    bob().Ok("fix inventory");
    ASSERT_TRUE(ReadAgain(2));
    EXPECT_TRUE(signalled.empty()) << Lines(signalled);

    bob().Ok("break inventory");
    ASSERT_TRUE(ReadAgain(1));
    bob().Ok("set counterA 12");
    ASSERT_TRUE(ReadAgain(1));
    bob().Ok("fix inventory");
    ASSERT_TRUE(ReadAgain(1));
    const std::string queue = "floating notice in queue " + std::to_string(IndexOf(bob())) + ": ";
    EXPECT_EQ(signalled, std::vector<std::string>{queue + "+2"});
}

} // namespace
