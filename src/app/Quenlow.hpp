#pragma once

#include "app/OptionsPanel.hpp"
#include "app/ResizeSettler.hpp"
#include "app/ShownFrame.hpp"
#include "app/StartupOverride.hpp"
#include "app/WindowFrames.hpp"
#include "characters/ExperienceTable.hpp"
#include "characters/FloatingNotice.hpp"
#include "characters/GameOffsets.hpp"
#include "characters/NoticeFeed.hpp"
#include "client/AutoYP.hpp"
#include "client/MemoryReader.hpp"
#include "lockers/ItemRecords.hpp"
#include "lockers/LockerSearch.hpp"
#include "lockers/LockerRecords.hpp"
#include "lockers/LockerStore.hpp"
#include "platform/TouchInput.hpp"
#include "widgets/Button.hpp"
#include "widgets/Canvas.hpp"
#include "widgets/IconTile.hpp"
#include "widgets/ListBox.hpp"
#include "widgets/ProgressBar.hpp"
#include "widgets/ScrollTextBox.hpp"
#include "widgets/TabBar.hpp"
#include "widgets/TextInput.hpp"
#include "widgets/Toggle.hpp"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The one application object: every window, widget, resource and record of the program is a
// member, and the program's features are its member operations. main builds it, runs it and
// destroys it. Members keep the order in which they are built.
class Quenlow
{
public:
    Quenlow(const std::string& title, int width, int height, int desktopRight, int desktopBottom,
        const StartupOverrides& overrides);
    Quenlow(const Quenlow&) = delete;
    Quenlow& operator=(const Quenlow&) = delete;
    // Closes every window first: the system windows made for see-through windows go with them.
    ~Quenlow();

    // Loads the data files, then runs the loop until the running flag is cleared.
    void Run();
    // What follows the loop once the running flag is cleared (main window closed, Exit): the main
    // window closes, a note still being typed is committed and the locker database is saved.
    void EndRun();
    // The display is gone and the program is about to end: a note still being typed is stored
    // and the locker database saved, without drawing or asking anything of the display.
    void SaveLockersWithoutDisplay();

    // --- run loop and update step ---
    void UpdateTick(sf::Time& dt);
    void RebuildWidgetGeometry();
    void ExitButtonPressed();

    // --- events ---
    void ProcessEvents();
    void HandleMainWindowEvents();
    // The main window's close request, its Exit button, or the system's request to end: settings
    // saved when "Save on exit" is on, a note still being typed committed, the lockers saved, the
    // window and the client handles closed, and the loop told to stop.
    void CloseProgram();
    void HandleCompanionWindowEvents(sf::RenderWindow& window, bool open, bool* dragging);
    void HandleNoticeWindowEvents();
    // Act on a window's new size once it has settled (a drag under X reports every step).
    void SettleMainWindowResize();
    void SettleNoticeWindowResize();
    // The notice window's size has settled at noticeWidth x noticeHeight.
    void NoticeWindowResized();

    // --- windows ---
    void RecreateMainWindow(int width, int height, int x, int y);
    void RebuildWindowFrames();
    void ApplyOnTop();
    void CreateCompanionWindow(int index);
    // Each creates its window when open is true, else closes it (remembering the position of the
    // locker, separate locker and notice windows).
    void CreateSackWindow(bool open);
    void CreatePouchWindow(bool open);
    void CreateBeltWindow(bool open);
    void CreateLockerWindow(bool open);
    void CreateSeparateLockerWindow(bool open);
    void CreateVisibleCritsWindow(bool open);
    void CreateNoticeWindow(bool open);
    // The open locker, separate locker and notice windows' places where they stand now, as
    // closing them would take them: for saving the settings while they are open.
    void RememberOpenWindowPlaces();
    // After a transparency change; previousWindowAlpha / previousCompanionAlpha hold the old value.
    // A sub-window that must change between opaque and see-through is made anew where it is, as
    // it would be opened at the new transparency.
    void RestyleMainWindow();
    void RestyleSackWindow();
    void RestylePouchWindow();
    void RestyleBeltWindow();
    void RestyleVisibleCritsWindow();
    void RestyleLockerWindows();
    void RestyleCompanionWindow(sf::RenderWindow& window);
    // Every window that follows windowAlpha, then their frames and stacking.
    void RestyleForWindowAlpha();
    // Every open companion window, after companionAlpha changed.
    void RestyleOpenCompanionWindows();

    // --- settings file ---
    // Data/Config.cfg: the options, notices, text colour, window positions and main window size.
    void SaveConfig();
    void LoadConfig();
    // Where the main window stands; where it stood last once another program has destroyed it.
    sf::Vector2i MainWindowPosition() const;

    // --- locker windows ---
    // Labels, colours, limits and places of the locker windows' widgets.
    void ConfigureLockerWidgets();
    // Gives the locker windows' texts the interface text colour.
    void ApplyGuiTextColor(sf::Color color);
    void HandleLockerWindowEvents();
    void HandleSeparateLockerWindowEvents();
    // Searches every locker for the items whose keywords hold the search field's text.
    void RunLockerSearch();
    // Each true when it drew and showed its window (see PresentWindow).
    bool DrawLockerWindow(bool dragging);
    bool DrawSeparateLockerWindow(bool dragging);
    // The same drawings into any canvas, cleared but not shown (tests draw into a texture).
    void PaintLockerWindow(Canvas& target, bool dragging);
    void PaintSeparateLockerWindow(Canvas& target, bool dragging);
    // The update step's share: the locker inputs and buttons, then the result box and the
    // grid slot under the pointer.
    void StepLockerWidgets(sf::Time dt);
    void UpdateLockerResultsAndHover();
    // A character seen in a client gets its lockers, once per name.
    void AddCharacterToLockerDatabase(std::string name);
    // Adds the client's character when its name is read whole.
    void AddClientCharacterToLockerDatabase(int clientIndex);
    // Copies the locker open in the selected tab's game client into the chosen locker.
    void UpdateLockerButtonPressed();
    // Empties the chosen locker.
    void ClearButtonPressed();
    // The chosen locker of the chosen character; null unless both name existing entries.
    Locker* SelectedLocker();

    // --- characters ---
    // Reads the client's character; a client that turns unreadable (its process ending, most
    // likely) asks for a scan at the next step, which removes it once its process is gone.
    void UpdateCharacter(int clientIndex);

    // --- change signals: floating notices, notice lines, tile flashes, age sounds ---
    void AddFloatingNotice(std::string text, bool hasIcon, int icon, int line, int queue, const Character& character);
    void AdvanceFloatingNotices(FloatingNoticeQueue& queue);
    void FlashIconTile(int tile, const Character& character);
    void PushNotice(const Client& client, std::string text);
    void PlayAgeSound(int kind, const Character& character);
    // Drinks a youth potion by typing into the client's window; false when nothing was drunk
    // (the outcome, when given, says why; it stays as it was when Auto YP is off or the index is
    // bad). Nothing is tried for a character that is not logged in. A list typed, whole or in
    // part, serves every drink the client was waiting for.
    bool AutoYP(int clientIndex, bool parkLeftHand, bool* usedMulti, DrinkOutcome* outcome = nullptr);
    // Auto YP as the age rule and F1 try it: parking the left hand's item, then, when potions are
    // counted and the first try could not be made for want of a window or a free hand, the right
    // hand's. One line says why nothing was drunk.
    DrinkOutcome AutoYPEitherHand(int clientIndex, bool* usedMulti);
    // After each read of the client: a drink that stopped part-way is finished first, and serves
    // every drink the client waits for; else the drink its age rule asked for, then one F1 asked
    // for. A line says when another character's login dropped a drink that waited.
    void DrinkAfterRead(int clientIndex);
    // Goes on with the drink that stopped part-way from the items just read: types what is left,
    // or says why it cannot be finished. Waits while the character cannot be read whole, while
    // another program holds the keyboard, and, after a window that would not take the focus,
    // until it can (unless F1 asked); dropped, with a line, when Auto YP is off.
    void FinishHeldDrink(int clientIndex);
    // Makes the drink the client's age rule asked for, once the character is logged in and its
    // items whole; until then it waits, said once. One drink, with its notice; dropped when the
    // age the rules last compared or the options no longer ask for it, or Auto YP is off. A
    // drink whose window could not take the focus is tried again once the window is back on
    // screen or holds the focus, one held back by another program's keyboard grab once the
    // keyboard is free, at most once a read; F1 tries it at once.
    void DrinkDueYouthPotion(int clientIndex);
    // F1 for one client: the client read anew and the drink planned from that read, or, when a
    // list typed since the last read has moved the items as stored, from the next read.
    void DrinkOnKey(int clientIndex);

    // --- main window keys and icons; true when the event ends the window's handling ---
    bool HandleMainWindowKey();
    bool HandleMainWindowIcons();
    void SetIconScale(float scale);
    void RefreshCharacterList();
    const std::string& GetClassString(int clientIndex);
    const std::string& GetAgeString();
    void DisplayInfo();
    void BuildExperienceTable();
    void ResetTimerButtonPressed();
    void SaveButtonPressed();

    // --- locker database ---
    void ReadItemKeywordsFile();
    void ScanItemImages();
    // Chooses the reader for the database file at start; no reader runs without a file.
    void LoadLockerDatabase();
    void LoadLockersV1();
    void LoadLockersV0();
    // The names file's names and access texts replace the stored ones in every locker.
    void ApplyLockerNamesFile();
    // Loads the picture of every listed code that some locker holds.
    void LoadItemImagesInUse();
    void SaveLockers();

    // --- drawing ---
    // The drawing pass: every open window whose picture changed, each cleared, drawn and shown.
    // True when some window was shown.
    bool DrawWindows();
    // Each true when it drew and showed its window (see PresentWindow).
    bool DrawMainWindow();
    bool DrawCompanionWindow(sf::RenderWindow& window, const FloatingNoticeQueue& notices, bool dragging, int characterIndex);
    bool DrawSackWindow(bool dragging);
    bool DrawPouchWindow(bool dragging);
    bool DrawBeltWindow(bool dragging);
    bool DrawVisibleCritsWindow(bool dragging);
    // Also makes a line inactive for good once its client has gone.
    bool DrawNoticeWindow(bool dragging);
    // The same drawings into any canvas, cleared but not shown (tests draw into a texture).
    void PaintMainWindow(Canvas& target);
    void PaintCompanionWindow(Canvas& target, const FloatingNoticeQueue& notices, bool dragging, int characterIndex);
    void PaintSackWindow(Canvas& target, bool dragging);
    void PaintPouchWindow(Canvas& target, bool dragging);
    void PaintBeltWindow(Canvas& target, bool dragging);
    void PaintVisibleCritsWindow(Canvas& target, bool dragging);
    void PaintNoticeWindow(Canvas& target, bool dragging);

    // The selected client's index: the character tab bar's own selection.
    int SelectedCharacter() const { return characterTabs.selectedIndex; }

private:
    Locker* LockerAt(int characterIndex, int lockerIndex);
    // One row per character, none chosen.
    void RefillCharacterList();
    // The text a notes field shows becomes the locker's notes, and the other window's field shows
    // it; false without a locker. The caller saves.
    bool CommitNotes(TextInput& field, Locker* locker);
    // A notes field still being edited is committed to the locker it belongs to and its editing
    // ends; true when a note was stored. Called before anything that shows another locker, hides
    // the fields or ends the program, and before that saves.
    bool CommitFocusedNotes(Locker* locker);
    // The same for one of the two fields.
    bool CommitFocusedNotes(TextInput& field, Locker* locker);
    // Closes the separate locker window for good, storing a note being typed in it.
    void CloseSeparateLockerWindow();
    void ShowSelectedNotes();
    bool OfferToNotes(TextInput& field, int mouseX, int mouseY);
    void OfferToLockerButtons(sf::Vector2i updateAt, sf::Vector2i clearAt, int mouseX, int mouseY);
    const sf::Texture* ItemPicture(ItemCode code) const;
    void DrawLockerBackground(Canvas& target, int width, int height);
    void DrawAccessLocations(Canvas& target, const Locker& locker, sf::Vector2f at);
    void DrawLockerGrid(Canvas& target, const Locker& locker, sf::Vector2i origin);
    // One borderless sub-window that is only dragged (sack, pouch, belt, visible crits).
    void RunDragLoop(sf::RenderWindow& window, bool& dragging, sf::Vector2i& dragOffset, bool rebuildFramesOnResize);
    void ScanClients();
    // Ends every drag but the visible-crits window's, which only its own release ends.
    void EndDrags();
    void CloseAllClientHandles();
    // Tiles, tabs, buttons and the on-top toggle; true when one of them took the event.
    bool HandleCharacterPageEvent();
    void ApplyMainLayout(bool seeThrough);
    // The hit point, energy and experience bars, for the window's size and look.
    void PlaceMainBars(bool seeThrough);
    void CommonWindowSetUp(sf::Window& window);
    // Where a new window of `size` opens when the program picks the spot: there, moved onto the
    // monitor it opens on.
    sf::Vector2i OnScreen(sf::Vector2i spot, sf::Vector2i size) const;
    // Where a new window of `size` opens beside the main window: right of it, else left of it,
    // whole on a monitor (BesideMainOnAMonitor).
    sf::Vector2i BesideMain(sf::Vector2i size) const;
    // The notice window's place when none is remembered, and where F3 puts it back.
    sf::Vector2i DefaultNoticePlace() const;
    // The size a scaled window is given.
    sf::Vector2i ScaledSize(sf::Vector2i base, float scale) const;
    // Whether the last change of windowAlpha went from opaque to see-through or back.
    bool WindowAlphaCrossedFullOpacity() const;
    // The sack, pouch and belt windows: made at the base size, then scaled.
    void CreateScaledWindow(sf::RenderWindow& window, bool open, bool openFlag, sf::Vector2i base, float scale,
        const std::string& instance);
    // Each makes its window with the look of the current transparency at `place`; the sizes are
    // the window's scaled size, or the one it had.
    void MakeScaledWindow(sf::RenderWindow& window, bool openFlag, sf::Vector2i base, float scale,
        const std::string& instance, sf::Vector2i place);
    void MakeLockerWindow(sf::RenderWindow& window, sf::Vector2i base, const std::string& instance, sf::Vector2i place,
        sf::Vector2i size);
    void MakeVisibleCritsWindow(sf::Vector2i place, sf::Vector2i size);
    void RestyleScaledWindow(sf::RenderWindow& window, bool openFlag, sf::Vector2i base, float scale,
        const std::string& instance);
    void ScaleWindow(sf::RenderWindow& window, sf::Vector2i base, float scale);
    // The main window's icon and touch input, given again to every new main window.
    void SetUpMainWindow();
    std::string CurrentCritsTitle() const;
    void LoadResources();
    void SetUpGuiSprites();
    void BuildTiles();
    bool OptionOn(OptionIndex option) const;
    bool CharacterShown() const;
    // Runs paint into a recording canvas first; only when the frame must be drawn (MustDrawFrame,
    // or redrawEveryPass) runs it again into the window and shows it. opacity is the window's
    // transparency setting. True when the window was shown.
    bool PresentWindow(sf::RenderWindow& window, float opacity, const std::function<void(Canvas&)>& paint);
    static void DrawSegments(Canvas& target, const SegmentList& segments, sf::Color color);
    // The sack, pouch and belt windows: one grid of slot codes each.
    void PaintSlotWindow(Canvas& target, std::vector<ItemSlot> Character::*container, int columns,
        sf::Vector2i size, FrameList outline, FrameList grid, bool dragging);

public:
    // Members are public data in the order the program builds them, like the records they hold;
    // the features above are the only code that changes them.
    sf::RenderWindow MainWindow;
    std::array<sf::RenderWindow, 8> CompanionWindow;
    std::array<bool, 8> companionOpen{};
    sf::Text companionTitleText;
    sf::Event event{};
    sf::Vector2i mouse, previousMouse;
    sf::Vector2i companionMouse, previousCompanionMouse;
    int mainWidth = 502;
    int mainHeight = 452;
    int companionWidth = 200;
    int companionHeight = 544;
    std::array<sf::Vector2i, 4> touchPoints{};
    sf::Image windowIcon;
    sf::Font font;
    MemoryReader memoryReader;
    sf::Time clientTimer;
    bool scanAtNextStep = false; // a client turned unreadable: scan (and read) at the next step
    int slotCellSize = 66;

    sf::Sprite sackToggle;
    bool sackOpen = false;
    sf::RenderWindow SackWindow;
    int sackWidth = 396, sackHeight = 330;
    sf::Vector2i sackMouse, sackPreviousMouse, sackDragOffset;
    bool sackDragging = false;
    int sackCellSize = 66;

    sf::Sprite beltToggle;
    bool beltOpen = false;
    sf::RenderWindow BeltWindow;
    int beltWidth = 330, beltHeight = 66;
    sf::Vector2i beltMouse, beltPreviousMouse, beltDragOffset;
    bool beltDragging = false;
    int beltCellSize = 66;

    sf::Sprite pouchToggle;
    bool pouchOpen = false;
    sf::RenderWindow PouchWindow;
    int pouchWidth = 330, pouchHeight = 66;
    sf::Vector2i pouchMouse, pouchPreviousMouse, pouchDragOffset;
    bool pouchDragging = false;
    int pouchCellSize = 66;

    sf::Sprite lockerToggle;
    bool lockerOpen = false;
    sf::RenderWindow LockerWindow;
    int lockerWidth = 715, lockerHeight = 620;
    sf::Vector2i lockerMouse, lockerPreviousMouse, lockerDragOffset;
    bool lockerDragging = false;
    ListBox characterList;
    ListBox lockerList;
    sf::Vector2i lockerGridOrigin{450, 43};
    TextInput lockerNotesInput;
    sf::Vector2i lockerWindowPosition;

    sf::RenderWindow SeparateLockerWindow;
    int separateLockerWidth = 266, separateLockerHeight = 620;
    sf::Vector2i separateLockerMouse, separateLockerPreviousMouse, separateLockerDragOffset;
    bool separateLockerDragging = false;
    sf::Vector2i separateLockerPosition;
    TextInput separateNotesInput;

    // One Update and one Clear button serve both locker windows.
    ButtonCallback updateCallback;
    Button updateButton;
    ButtonCallback clearCallback;
    Button clearButton;
    sf::Sprite lockerItemSprite;
    sf::Text lockerCellText, lockerInfoText;
    TextInput lockerSearchInput;
    std::vector<std::string> searchResults;
    bool searchResultsChanged = false; // the result box has not taken the results yet
    ScrollTextBox searchResultBox;
    // Item code -> lockers holding it; rebuilt by the first search after the database changed.
    LockerSearchIndex lockerSearchIndex;

    sf::Sprite handSlotSprite;

    sf::Sprite critsToggle;
    sf::RenderWindow VisibleCritsWindow;
    bool critsOpen = false;
    int critsWidth = 400, critsHeight = 450;
    sf::Vector2i critsMouse, critsPreviousMouse, critsDragOffset;
    bool critsDragging = false;

    sf::Sprite noticesToggle;
    sf::RenderWindow NoticeWindow;
    bool noticeOpen = false;
    sf::Vector2i noticeWindowPosition;
    int noticeWidth = 300, noticeHeight = 370;
    sf::Vector2i noticeMouse, noticePreviousMouse, noticeDragOffset;
    bool noticeDragging = false;

    bool noticesEnabled = false;
    bool running = false;
    bool hasClients = false;
    std::string versionText = " -Version: 2.4 8/13/2023";
    sf::Texture backgroundTexture, skillsTexture, guiTexture;
    sf::Sprite backgroundSprite;
    sf::Text panelText;
    bool tooltipShown = false;
    sf::Text tooltipText;
    std::vector<std::string> classNames;
    std::vector<std::string> ageNames;
    std::vector<std::string> infoLines;
    std::vector<IconTile> statTiles;
    std::vector<IconTile> skillTiles;
    float iconScale = 1.0f;
    std::vector<std::string> characterNames;
    int desktopRight = 0, desktopBottom = 0;
    sf::Vector2i mainDragOffset;
    bool mainDragging = false;
    sf::Vector2i companionDragOffset;
    std::array<bool, 8> companionDragging{};
    float companionAlpha = 1.0f, previousCompanionAlpha = 1.0f;
    float windowAlpha = 1.0f, previousWindowAlpha = 0.0f;
    TabBar characterTabs;
    ExperienceTable experienceTable;
    ProgressBar hitPointBar, energyBar, experienceBar, critBar;
    sf::Text critsText;
    ButtonCallback exitCallback, resetCallback, saveCallback;
    Button exitButton, resetButton, saveButton;
    bool suppressChangeNotices = true;
    Toggle onTopToggle;
    sf::SoundBuffer ageSoundBuffer1;
    sf::Sound ageSound1;
    sf::SoundBuffer ageSoundBuffer2;
    sf::Sound ageSound2;
    std::string titleText;
    bool exitButtonActive = false;
    // The size the main window was made at with its title bar (at start, on a resize, at full
    // opacity); none while it is the see-through one.
    std::optional<sf::Vector2u> framedMainSize;
    WindowFrames frameSegments;
    LockerDatabase lockerDatabase;
    std::vector<ItemImage> itemImages;
    OptionsPanel optionsPanel;
    bool optionsOpen = false;
    sf::Sprite optionsIcon;
    sf::Sprite restoreStatsIcon;
    bool restoreStatsShown = false;
    sf::Sprite restoreSkillsIcon;
    bool restoreSkillsShown = false;
    sf::Sprite noticeIconSprite;
    std::string errorText = "Error";
    int frameLimit = 40;
    bool autoYpEnabled = false;
    bool shiftHeld = false;
    std::vector<std::string> unspentLines;
    NoticeFeed noticeFeed;
    FloatingNoticeQueues floatingNotices;
    FloatingNotice floatingNoticeTemplate;
    sf::Sprite noticeBackground;
    sf::Text noticeText;
    std::vector<KeywordPair> itemKeywords;
    // Data/Config.cfg exists but could not be read at start: closing leaves it as it is, until
    // a save by the Save button has replaced it.
    bool configUnreadable = false;
    // The locker database file: guards a file that did not load against being saved over.
    LockerStore lockerStore;
    GameOffsets gameOffsets;
    StartupOverride positionOverride, sizeOverride, lockerPositionOverride;

    // Touch input of the main window, turned into touch events before SFML's own.
    platform::TouchInput mainTouch;

    // Resizes wait here until they settle; the clock times the quiet spell.
    ResizeSettler mainResize, noticeResize;
    sf::Clock resizeClock;
    // The close sequence has run: the client handles are closed and no client is read again.
    bool closeSequenceDone = false;

    // What each window shows, so that an unchanged frame is neither drawn nor shown again; the
    // clock times the frames shown.
    std::map<const sf::Window*, ShownFrame> shownFrames;
    sf::Clock drawClock;
    sf::Time redrawInterval = RedrawInterval;
    // Draws every open window in every pass, as if no frame could be skipped: tests compare
    // what the skipping shows with it.
    bool redrawEveryPass = false;
};
