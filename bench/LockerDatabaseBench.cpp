// The locker database's start-up and saving costs on a large generated database: 1,000
// characters of 27 lockers of 20 slots, notes of a few hundred bytes per locker, and an items
// folder of 2,000 pictures. Load and save go through real files in a scratch folder; the save
// includes its flush to disk and rename. Goal for each: well under 100 ms.
#include "lockers/ItemImages.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerStore.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int Characters = 1000;
constexpr int LockersPerCharacter = 27;
constexpr int Pictures = 2000;

// Builds the same database on every run from the fixed seed 14. Each of the 1,000 characters gets
// 27 lockers, each note 100 to 500 bytes of 'n', and each slot either a code from 1 to 2,000 or
// nothing.
LockerDatabase MakeDatabase()
{
    std::mt19937 random(14);
    std::uniform_int_distribution<int> code(1, Pictures);
    std::uniform_int_distribution<int> noteLength(100, 500);
    LockerDatabase database;
    // Reserving all characters up front spares the reallocations that appending them one by one
    // would cause.
    database.reserve(Characters);
    for (int c = 0; c < Characters; ++c) {
        CharacterLockers& character = database.emplace_back("Character_" + std::to_string(c));
        for (int l = 0; l < LockersPerCharacter; ++l) {
            Locker& locker = character.lockers.emplace_back("Locker name " + std::to_string(l),
                " Some town, Another town, IR upstairs,");
            locker.notes.assign(static_cast<std::size_t>(noteLength(random)), 'n');
            // random() % 3 is 0 for about one draw in three, so roughly two slots in three hold a
            // code and the rest keep what the Locker constructor gave them.
            for (ItemSlot& slot : locker.slots)
                if (random() % 3 != 0)
                    slot.code = static_cast<ItemCode>(code(random));
        }
    }
    return database;
}

// A scratch working folder holding Data/, removed at the end of the program.
class Scratch
{
public:
    // mkdtemp fills in the XXXXXX in place. If it fails, path falls back to /tmp itself. Moving
    // the working directory into the folder makes the relative Data/ paths land there.
    Scratch()
    {
        char pattern[] = "/tmp/quenlow-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
        fs::create_directories(path / "Data" / "QuenlowData" / "Items");
        previous = fs::current_path();
        fs::current_path(path);
    }
    // The working directory is restored before the folder is removed. The error_code overload
    // keeps remove_all from throwing out of a destructor.
    ~Scratch()
    {
        fs::current_path(previous);
        std::error_code ignored;
        // Only a folder made by mkdtemp carries this prefix, so after a failed mkdtemp (path /tmp)
        // nothing is removed.
        if (path.string().rfind("/tmp/quenlow-bench-", 0) == 0)
            fs::remove_all(path, ignored);
    }

private:
    fs::path path, previous;
};

// Members start in declaration order, so the scratch folder and the working directory are in place
// before the database is built and the constructor writes its files.
struct Setup
{
    Scratch scratch;
    LockerDatabase database = MakeDatabase();
    std::size_t fileSize = 0;

    Setup()
    {
        // The file is written once here, so every load benchmark reads the same bytes; its size
        // feeds the MB counter.
        const std::string bytes = WriteLockerFile(database);
        fileSize = bytes.size();
        std::ofstream(LockerDatabasePath, std::ios::binary) << bytes;
        sf::Image picture;
        picture.create(32, 32, sf::Color::Green);
        // Only one picture is encoded; the other 1,999 are byte copies named 2.png to 2000.png,
        // giving one file per code.
        picture.saveToFile(ItemImagesFolder + "/1.png");
        for (int code = 2; code <= Pictures; ++code)
            fs::copy_file(ItemImagesFolder + "/1.png", ItemImagesFolder + "/" + std::to_string(code) + ".png");
    }
};

// Built by whichever benchmark runs first, outside its timed loop. It is destroyed at exit, which
// removes the scratch folder.
Setup& Shared()
{
    static Setup setup;
    return setup;
}

// A stream with no buffer sets badbit and drops everything written to it, keeping the store's
// messages out of the report.
std::ostream& Quiet()
{
    static std::ostream quiet(nullptr);
    return quiet;
}

void BM_LoadLockerFile(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state) {
        // A new store and an empty database each iteration, so every pass is a full load from the
        // file.
        LockerStore store;
        LockerDatabase database;
        benchmark::DoNotOptimize(store.Load(LockerLayout::Marked, database, Quiet()));
        if (database.size() != Characters)
            state.SkipWithError("load lost characters");
    }
    state.counters["MB"] = static_cast<double>(setup.fileSize) / 1e6;
}
BENCHMARK(BM_LoadLockerFile)->Unit(benchmark::kMillisecond);

void BM_SaveLockerFileAtomically(benchmark::State& state)
{
    Setup& setup = Shared();
    // One store serves every iteration; each save replaces the same file on disk.
    LockerStore store;
    for (auto _ : state)
        if (!store.Save(setup.database, Quiet()))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveLockerFileAtomically)->Unit(benchmark::kMillisecond);

void BM_ListItemPictures(benchmark::State& state)
{
    Shared();
    for (auto _ : state) {
        const ItemImageListing listing = ListItemImageFolder(ItemImagesFolder);
        if (listing.entries.size() != Pictures)
            state.SkipWithError("listing incomplete");
    }
}
BENCHMARK(BM_ListItemPictures)->Unit(benchmark::kMillisecond);

// The choice of pictures to load after a load: one pass over the slots, one over the list.
void BM_PicturesInUse(benchmark::State& state)
{
    Setup& setup = Shared();
    // The entries carry only a code and an unloaded flag, so the loop times the choosing alone,
    // with no textures.
    const ItemImageListing listing = ListItemImageFolder(ItemImagesFolder);
    struct Entry
    {
        ItemCode code;
        bool loaded;
    };
    std::vector<Entry> images;
    for (const ItemImageEntry& entry : listing.entries)
        images.push_back({entry.code, false});
    for (auto _ : state)
        benchmark::DoNotOptimize(ImagesToLoad(images, CodesInUse(setup.database)));
}
BENCHMARK(BM_PicturesInUse)->Unit(benchmark::kMillisecond);

// The whole after-load picture step with the textures themselves (needs a display).
void BM_LoadPicturesInUse(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display");
        return;
    }
    Setup& setup = Shared();
    const ItemImageListing listing = ListItemImageFolder(ItemImagesFolder);
    for (auto _ : state) {
        // The images are rebuilt each iteration, so every picture in use is loaded from disk
        // again.
        std::vector<ItemImage> images(listing.entries.size());
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i].code = listing.entries[i].code;
        // ImagesToLoad gives indices into images.
        for (std::size_t index : ImagesToLoad(images, CodesInUse(setup.database))) {
            images[index].loaded = true;
            images[index].texture.loadFromFile(ItemImagePath(images[index].code));
        }
        benchmark::DoNotOptimize(images.data());
    }
}
BENCHMARK(BM_LoadPicturesInUse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
