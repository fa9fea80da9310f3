// Checks the pictures, sounds and font that the build generates into Data/QuenlowData: sizes,
// cell layouts, that every cell the program cuts out holds a picture of its own, and that the
// sounds are 16-bit PCM. Needs no display: sf::Image and sf::Font load without one.

#include "../../tools/art/GuiCells.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// All tests read from Data/QuenlowData under the directory named by the QUENLOW_BINARY_DIR macro,
// so the art must already have been generated there before they run.
fs::path DataDir() { return fs::path(QUENLOW_BINARY_DIR) / "Data" / "QuenlowData"; }

// A failed load records a non-fatal failure naming the file and returns an empty image; each
// caller then ASSERTs on the size, which stops the test before any pixel of the empty picture is
// read.
sf::Image Load(const char* name)
{
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile((DataDir() / name).string())) << name;
    return image;
}

// A bare rectangle, so literal areas such as {0, 0, 64, 64} can be measured where no art::CellRect
// exists.
struct Area
{
    int x, y, width, height;
};

Area AreaOf(const art::CellRect& c) { return {c.x, c.y, c.width, c.height}; }

// Counts pixels with any alpha above zero. The loops do no clipping, so the area must lie inside
// the image.
int VisibleCount(const sf::Image& image, const Area& a)
{
    int count = 0;
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x)
            if (image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 0)
                ++count;
    return count;
}

// Visible pixels as a fraction of the area, from 0.0 to 1.0: for example, 3400 visible pixels in a
// 64 x 64 icon give 3400 / 4096, about 0.83.
double VisibleShare(const sf::Image& image, const Area& a)
{
    return static_cast<double>(VisibleCount(image, a)) / (a.width * a.height);
}

// Largest difference over the four channels, so one strongly changed channel counts fully. The
// uint8 channels are promoted to int, so the subtraction can go negative before abs. For example,
// (200,10,10,255) against (180,10,10,255) gives 20.
int ChannelDistance(sf::Color p, sf::Color q)
{
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
}

// Share of pixels that differ clearly between two areas of the same size.
double DifferingShare(const sf::Image& image, const Area& a, const Area& b)
{
    // Only a's width and height drive the loops, so b must be at least as large. A channel gap of
    // 24 or less counts as equal, so faint shading differences do not set cells apart.
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const sf::Color p = image.getPixel(static_cast<unsigned>(a.x + x), static_cast<unsigned>(a.y + y));
            const sf::Color q = image.getPixel(static_cast<unsigned>(b.x + x), static_cast<unsigned>(b.y + y));
            if (ChannelDistance(p, q) > 24)
                ++differing;
        }
    return static_cast<double>(differing) / (a.width * a.height);
}

// Stops at the first pixel whose alpha is not exactly 255.
bool AllOpaque(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (image.getPixel(x, y).a != 255)
                return false;
    return true;
}

// Weighted brightness on the 0..255 scale of the channels: pure white gives 255 and pure black
// gives 0.
double Luminance(sf::Color c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

TEST(GeneratedArt, EveryFileIsWritten)
{
    // Each of these eight names must be a non-empty regular file.
    const char* const files[] = {"arial.ttf",    "back02.png",   "Skills.png",   "Gui.png",
                                 "ColorWheel.png", "icon.png",   "untitled.wav", "untitled2.wav"};
    for (const char* name : files)
    {
        SCOPED_TRACE(name);
        const fs::path path = DataDir() / name;
        // The ASSERT ends the whole test at the first missing file, so later names are not
        // checked.
        ASSERT_TRUE(fs::is_regular_file(path));
        EXPECT_GT(fs::file_size(path), 0u);
    }
    // Only the directory's existence is required, not anything inside it.
    EXPECT_TRUE(fs::is_directory(DataDir() / "Items"));
}

TEST(GeneratedArt, FontIsLiberationSans)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile((DataDir() / "arial.ttf").string()));
    // The family name is read from the font file itself, not from its file name.
    EXPECT_EQ(font.getInfo().family, "Liberation Sans");
}

TEST(GeneratedArt, ColorWheelIsAnOpaqueHueLightnessWheel)
{
    const sf::Image wheel = Load("ColorWheel.png");
    // The fixed coordinates below (centre 64,64, scans up to 127, ring radius 38) only fit inside
    // a wheel of at least 128 pixels.
    ASSERT_EQ(wheel.getSize(), sf::Vector2u(art::kColorWheelSize, art::kColorWheelSize));
    EXPECT_TRUE(AllOpaque(wheel));

    // Lightness: white in the middle.
    EXPECT_GT(Luminance(wheel.getPixel(64, 64)), 230);

    // Hue: a pure red, green and blue can be picked somewhere.
    struct Want
    {
        const char* name;
        // A plain function pointer: the captureless lambdas below convert to it.
        bool (*matches)(sf::Color);
    };
    const Want wanted[] = {
        {"red", [](sf::Color c) { return c.r > 220 && c.g < 40 && c.b < 40; }},
        {"green", [](sf::Color c) { return c.g > 220 && c.r < 40 && c.b < 40; }},
        {"blue", [](sf::Color c) { return c.b > 220 && c.r < 40 && c.g < 40; }},
        {"black or near", [](sf::Color c) { return Luminance(c) < 30; }},
    };
    for (const auto& want : wanted)
    {
        SCOPED_TRACE(want.name);
        bool found = false;
        // Scans the 128 x 128 square row by row and stops at the first matching pixel.
        for (unsigned y = 0; y < 128 && !found; ++y)
            for (unsigned x = 0; x < 128 && !found; ++x)
                found = want.matches(wheel.getPixel(x, y));
        EXPECT_TRUE(found);
    }

    // Round the centre at one radius, every sixth of a turn shows another colour.
    std::vector<sf::Color> ring;
    for (int i = 0; i < 6; ++i)
    {
        // a steps by pi/3, that is 60 degrees. For i = 1 the sample is at x = 64 + 38 * 0.5 = 83
        // and y = 64 + 38 * 0.866, truncated to 96.
        const double a = i * 3.14159265 / 3;
        ring.push_back(wheel.getPixel(static_cast<unsigned>(64 + 38 * std::cos(a)), static_cast<unsigned>(64 + 38 * std::sin(a))));
    }
    // All 15 pairs of the six samples must differ by more than 60 in some channel.
    for (size_t i = 0; i < ring.size(); ++i)
        for (size_t j = i + 1; j < ring.size(); ++j)
            EXPECT_GT(ChannelDistance(ring[i], ring[j]), 60) << i << " vs " << j;
}

TEST(GeneratedArt, WindowIconIs64By64AndDrawn)
{
    const sf::Image icon = Load("icon.png");
    ASSERT_EQ(icon.getSize(), sf::Vector2u(art::kIconSize, art::kIconSize));
    // More than 80% of the 4096 pixels, that is at least 3277, must be visible.
    EXPECT_GT(VisibleShare(icon, {0, 0, 64, 64}), 0.8);
    // A mark on a ground: both bright and dark parts take a real share of the picture.
    int bright = 0, dark = 0;
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x)
        {
            const sf::Color c = icon.getPixel(x, y);
            // Only fully opaque pixels count as bright or dark, so half-transparent edges fall in
            // neither group.
            if (c.a == 255 && Luminance(c) > 150)
                ++bright;
            if (c.a == 255 && Luminance(c) < 60)
                ++dark;
        }
    // 64 * 64 / 20 is integer division: 4096 / 20 = 204, so more than 204 pixels are needed in
    // each group.
    EXPECT_GT(bright, 64 * 64 / 20);
    EXPECT_GT(dark, 64 * 64 / 20);
}

TEST(GeneratedArt, SkillsAtlasHas25CellsWithCell10Blank)
{
    const sf::Image skills = Load("Skills.png");
    // 4 * 66 = 264 and 7 * 79 = 553, so the sheet has 28 slots for the 25 cells.
    ASSERT_EQ(skills.getSize(), sf::Vector2u(264, 553)); // four cells of 66 x 79 across, seven rows
    ASSERT_EQ(art::kSkillSheetWidth, 264);
    ASSERT_EQ(art::kSkillSheetHeight, 553);

    // Expected top-left corners imply row-major order, four per row: x = (i % 4) * 66 and y = (i /
    // 4) * 79. For example, index 10 gives x = 2 * 66 = 132 and y = 2 * 79 = 158.
    const struct
    {
        int index, x, y;
    } corners[] = {{0, 0, 0}, {7, 198, 79}, {10, 132, 158}, {24, 0, 474}};
    for (const auto& c : corners)
    {
        const art::CellRect cell = art::SkillCell(c.index);
        EXPECT_EQ(cell.x, c.x) << c.index;
        EXPECT_EQ(cell.y, c.y) << c.index;
        EXPECT_EQ(cell.width, 66);
        EXPECT_EQ(cell.height, 79);
    }

    // The blank cell must be wholly transparent; every other cell must be more than half visible.
    for (int i = 0; i < art::kSkillCellCount; ++i)
    {
        SCOPED_TRACE(i);
        const double share = VisibleShare(skills, AreaOf(art::SkillCell(i)));
        if (i == art::kBlankSkillCell)
            EXPECT_EQ(share, 0.0);
        else
            EXPECT_GT(share, 0.5);
    }

    // Each pair of non-blank cells is compared once. More than 5% of 66 * 79 = 5214 pixels, that
    // is at least 261, must differ.
    for (int i = 0; i < art::kSkillCellCount; ++i)
        for (int j = i + 1; j < art::kSkillCellCount; ++j)
        {
            if (i == art::kBlankSkillCell || j == art::kBlankSkillCell)
                continue;
            // Cards share their frame; the pictogram and name must still set each apart.
            EXPECT_GT(DifferingShare(skills, AreaOf(art::SkillCell(i)), AreaOf(art::SkillCell(j))), 0.05)
                << i << " vs " << j;
        }
}

// First checks that each cell lies inside the sheet, then that no two cells share a pixel.
TEST(GeneratedArt, GuiCellsFitTheSheetWithoutOverlapping)
{
    const sf::Image gui = Load("Gui.png");
    ASSERT_EQ(gui.getSize(), sf::Vector2u(art::kGuiSheetWidth, art::kGuiSheetHeight));
    for (const auto& c : art::kGuiCells)
    {
        SCOPED_TRACE(c.name);
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.x + c.width, art::kGuiSheetWidth);
        EXPECT_LE(c.y + c.height, art::kGuiSheetHeight);
    }
    // Each unordered pair is checked once, with j always above i.
    for (size_t i = 0; i < art::kGuiCells.size(); ++i)
        for (size_t j = i + 1; j < art::kGuiCells.size(); ++j)
        {
            const auto& a = art::kGuiCells[i];
            const auto& b = art::kGuiCells[j];
            // Two rectangles are apart when one lies wholly left, right, above or below the other.
            // Edges that touch, as when a.x + a.width == b.x, still count as apart.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
}

TEST(GeneratedArt, EveryGuiCellHoldsItsOwnPicture)
{
    const sf::Image gui = Load("Gui.png");
    ASSERT_EQ(gui.getSize(), sf::Vector2u(art::kGuiSheetWidth, art::kGuiSheetHeight));
    for (const auto& c : art::kGuiCells)
    {
        SCOPED_TRACE(c.name);
        // More than 5% of each cell must be visible, so no cell can be blank.
        EXPECT_GT(VisibleShare(gui, AreaOf(c)), 0.05);
    }
    // Cells of one size are the ones a sprite switches between or that stand side by side:
    // each must be told apart at a glance.
    for (size_t i = 0; i < art::kGuiCells.size(); ++i)
        for (size_t j = i + 1; j < art::kGuiCells.size(); ++j)
        {
            const auto& a = art::kGuiCells[i];
            const auto& b = art::kGuiCells[j];
            // Only cells of equal size are compared, because DifferingShare walks both areas with
            // the first one's size.
            if (a.width != b.width || a.height != b.height)
                continue;
            EXPECT_GT(DifferingShare(gui, AreaOf(a), AreaOf(b)), 0.05) << a.name << " vs " << b.name;
        }
}

TEST(GeneratedArt, SliderKnobStopsStandOverThePickCells)
{
    const sf::Image gui = Load("Gui.png");
    ASSERT_EQ(gui.getSize(), sf::Vector2u(art::kGuiSheetWidth, art::kGuiSheetHeight));

    // Where the knob's picture actually is: the centre of its visible pixels.
    double sumX = 0, sumY = 0, weight = 0;
    // The alpha-weighted centroid of the knob cell. Adding 0.5 measures at pixel centres, so a
    // single visible pixel at x = 3 gives cx = 3.5.
    const auto& knob = art::kSliderKnob;
    for (int y = 0; y < knob.height; ++y)
        for (int x = 0; x < knob.width; ++x)
        {
            const double a = gui.getPixel(static_cast<unsigned>(knob.x + x), static_cast<unsigned>(knob.y + y)).a;
            sumX += a * (x + 0.5);
            sumY += a * (y + 0.5);
            weight += a;
        }
    // Guards the divisions below against a wholly transparent knob.
    ASSERT_GT(weight, 0);
    const double cx = sumX / weight;
    const double cy = sumY / weight;
    // The +0.5 matches the pixel-centre measure above; a tolerance of 1.5 allows for antialiased
    // edges.
    EXPECT_NEAR(cx, art::kSliderKnobCentre + 0.5, 1.5);
    EXPECT_GE(cy, art::kSliderStripTop);
    EXPECT_LT(cy, art::kSliderStripTop + art::kSliderStripHeight);

    const int stripRight = art::kSliderStripLeft + art::kSliderStripWidth;
    const auto& track = art::kSliderTrack;
    // Level k shifts the knob by k pitches. With pitch p and k = 2, the stop cx + 2p must fall in
    // [left + 2p, left + 3p).
    for (int k = 0; k < art::kSliderCellCount; ++k)
    {
        SCOPED_TRACE(k);
        // Level k moves the knob k pitches right: it must then stand over pick cell k.
        const int cellLeft = art::kSliderStripLeft + art::kSliderCellPitch * k;
        // The last cell is cut at the strip's right end when a whole pitch would run past it.
        const int cellRight = std::min(cellLeft + art::kSliderCellPitch, stripRight);
        const double stop = cx + art::kSliderCellPitch * k;
        EXPECT_GE(stop, cellLeft);
        EXPECT_LT(stop, cellRight);
        // And the track shows something in every cell of the strip.
        EXPECT_GT(VisibleCount(gui, {track.x + cellLeft, track.y + art::kSliderStripTop, cellRight - cellLeft,
                                     art::kSliderStripHeight}),
                  0);
    }

    // Captions are written just above and below the strip: the track leaves those rows clear.
    EXPECT_EQ(VisibleCount(gui, {track.x, track.y, track.width, art::kSliderStripTop - 2}), 0);
    // The two rows next to the strip on each side are not checked; everything beyond them must be
    // transparent.
    const int below = art::kSliderStripTop + art::kSliderStripHeight + 2;
    EXPECT_EQ(VisibleCount(gui, {track.x, track.y + below, track.width, track.height - below}), 0);
    // Nothing beyond the strip's right end, where the window's content goes on.
    EXPECT_EQ(VisibleCount(gui, {track.x + stripRight + 1, track.y, track.width - stripRight - 1, track.height}), 0);
}

TEST(GeneratedArt, NoticeLineBackgroundIsLightUnderBlackText)
{
    const sf::Image gui = Load("Gui.png");
    ASSERT_EQ(gui.getSize(), sf::Vector2u(art::kGuiSheetWidth, art::kGuiSheetHeight));
    // At least 90% of the cell must be visible.
    const Area a = AreaOf(art::kNoticeBackground);
    EXPECT_GT(VisibleShare(gui, a), 0.9);
    double sum = 0;
    int count = 0;
    // A 10-pixel inset on every side keeps the border out of the mean. The cell must be wider and
    // taller than 20 pixels for any pixel to be sampled.
    for (int y = a.y + 10; y < a.y + a.height - 10; ++y)
        for (int x = a.x + 10; x < a.x + a.width - 10; ++x)
        {
            sum += Luminance(gui.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
            ++count;
        }
    // The mean brightness of the inner area must exceed 180.
    EXPECT_GT(sum / count, 180);
}

TEST(GeneratedArt, BackgroundTileIsOpaqueDarkAndSeamless)
{
    const sf::Image tile = Load("back02.png");
    const sf::Vector2u size = tile.getSize();
    // The tile must be at least 32 pixels each way, so the neighbour averages below have enough
    // columns and rows.
    ASSERT_GE(size.x, 32u);
    ASSERT_GE(size.y, 32u);
    EXPECT_TRUE(AllOpaque(tile));

    // Mean channel distance between two columns, taken over the full height.
    auto columnStep = [&](unsigned x0, unsigned x1) {
        double d = 0;
        for (unsigned y = 0; y < size.y; ++y)
            d += ChannelDistance(tile.getPixel(x0, y), tile.getPixel(x1, y));
        return d / size.y;
    };
    auto rowStep = [&](unsigned y0, unsigned y1) {
        double d = 0;
        for (unsigned x = 0; x < size.x; ++x)
            d += ChannelDistance(tile.getPixel(x, y0), tile.getPixel(x, y1));
        return d / size.x;
    };
    // inside is the average step over all size.x - 1 neighbouring column pairs.
    double inside = 0;
    for (unsigned x = 0; x + 1 < size.x; ++x)
        inside += columnStep(x, x + 1);
    inside /= size.x - 1;
    double insideRows = 0;
    for (unsigned y = 0; y + 1 < size.y; ++y)
        insideRows += rowStep(y, y + 1);
    insideRows /= size.y - 1;
    // Across the wrap the tile steps no more than between neighbours inside it.
    EXPECT_LE(columnStep(size.x - 1, 0), 2 * inside + 1);
    EXPECT_LE(rowStep(size.y - 1, 0), 2 * insideRows + 1);

    double sum = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            sum += Luminance(tile.getPixel(x, y));
    // The mean brightness over the whole tile must stay below 90.
    EXPECT_LT(sum / (size.x * size.y), 90) << "white text is drawn on it";
}

// ok is set only when a data chunk is found after a fmt chunk; every other field keeps its zero
// default until its chunk is read.
struct WavInfo
{
    bool ok = false;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> data;
};

// Little-endian unsigned value of `bytes` bytes starting at `at`. For example, {0x44, 0xAC, 0x00,
// 0x00} gives 0xAC44 = 44100. The caller must keep at + bytes within b.
std::uint32_t Le(const std::vector<std::uint8_t>& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// Reads the format and data chunks of a RIFF WAVE file; ok stays false on anything malformed.
WavInfo ReadWav(const fs::path& path)
{
    // Reads the whole file into memory. A missing file gives an empty vector, which then fails the
    // 12-byte check.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavInfo info;
    // The RIFF header is "RIFF", a 4-byte size that is not used here, then "WAVE".
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return info;
    bool haveFormat = false;
    size_t pos = 12;
    // Each chunk starts with an 8-byte header: a 4-character id and a 4-byte little-endian size.
    // Writing the test as a subtraction avoids computing pos + 8.
    while (8 <= b.size() - pos)
    {
        const std::string id(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
        const size_t size = Le(b, pos + 4, 4);
        pos += 8;
        // A chunk claiming more bytes than remain makes the file malformed.
        if (size > b.size() - pos)
            return info;
        // In the fmt chunk, the format tag is at offset 0, channels at 2, sample rate at 4 and
        // bits per sample at 14. Byte rate and block align, at 8 and 12, are skipped.
        if (id == "fmt " && size >= 16)
        {
            info.format = static_cast<int>(Le(b, pos, 2));
            info.channels = static_cast<int>(Le(b, pos + 2, 2));
            info.sampleRate = static_cast<int>(Le(b, pos + 4, 4));
            info.bitsPerSample = static_cast<int>(Le(b, pos + 14, 2));
            haveFormat = true;
        }
        else if (id == "data")
        {
            info.data.assign(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + size));
            // A data chunk that comes before any fmt chunk leaves ok false.
            info.ok = haveFormat;
            return info;
        }
        // Chunks are padded to even length, so a 17-byte chunk advances pos by 18.
        pos += size + (size & 1);
    }
    return info;
}

TEST(GeneratedArt, SoundsAreShortDistinct16BitPcm)
{
    const char* const names[] = {"untitled.wav", "untitled2.wav"};
    std::vector<std::vector<std::uint8_t>> datas;
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const WavInfo wav = ReadWav(DataDir() / name);
        ASSERT_TRUE(wav.ok);
        EXPECT_EQ(wav.format, 1) << "PCM";
        EXPECT_EQ(wav.bitsPerSample, 16);
        ASSERT_GE(wav.channels, 1);
        ASSERT_LE(wav.channels, 2);
        ASSERT_GE(wav.sampleRate, 8000);
        // The data must hold whole frames of 2 bytes per channel; a stereo file's size must be a
        // multiple of 4.
        ASSERT_EQ(wav.data.size() % (2 * static_cast<size_t>(wav.channels)), 0u);
        // Duration is bytes / (2 * channels * rate). For example, 88200 bytes of 44100 Hz mono
        // give 1.0 second.
        const double seconds = static_cast<double>(wav.data.size()) / (2.0 * wav.channels * wav.sampleRate);
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 3.0);
        int peak = 0;
        // Walks the 16-bit samples and keeps the largest magnitude.
        for (size_t i = 0; i + 1 < wav.data.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(wav.data[i] | wav.data[i + 1] << 8))));
        EXPECT_GT(peak, 3000) << "audible";

        // SFML's own reader takes it too (it needs no sound device for reading).
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile((DataDir() / name).string()));
        // SFML counts samples over all channels, so the count is the data's byte count halved
        // whatever the channel count.
        EXPECT_EQ(file.getSampleCount(), wav.data.size() / 2);
        datas.push_back(wav.data);
    }
    // The two sounds must hold different sample data.
    EXPECT_NE(datas[0], datas[1]);
}

} // namespace
