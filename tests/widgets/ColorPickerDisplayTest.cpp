/*
 * Tests ColorPicker against a hue-wheel image that the tests generate. Before building the picker
 * at (3, 460), each test makes a fresh working folder holding Data/QuenlowData/ColorWheel.png at a
 * chosen size, or no file at all. WheelPixel gives the exact colour of every wheel pixel, so a
 * pick can be compared with the pixel under the pointer. The tests cover the closed and open
 * geometry, the order of presses that open, pick and close, and presses on parts of the wheel area
 * the image does not cover. TearDown destroys the picker before the folder, whose destructor
 * restores the previous working directory.
 */
#include "widgets/ColorPicker.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using widgettest::MousePress;

// A hue wheel: the hue follows the angle around the centre and the saturation the radius;
// outside the circle the pixels are fully transparent.
sf::Color WheelPixel(unsigned int x, unsigned int y, unsigned int size)
{
    // c is both the centre coordinate and the radius in pixels. Pixel centres lie at +0.5, so for
    // size 128, pixel (64, 64) is 0.5 px from the centre on each axis.
    const float c = static_cast<float>(size) / 2.0f;
    const float dx = static_cast<float>(x) + 0.5f - c;
    const float dy = static_cast<float>(y) + 0.5f - c;
    // The radius is normalised: 0 at the centre and 1 on the rim.
    const float radius = std::sqrt(dx * dx + dy * dy) / c;
    if (radius > 1.0f)
        return sf::Color(0, 0, 0, 0);
    // The hue is the angle in degrees from the +x axis, with y pointing down. atan2 returns
    // -180..180, and negative angles are shifted into 0..360.
    float hue = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    if (hue < 0)
        hue += 360.0f;
    // The wheel is split into six 60-degree sectors. f is the position within the current sector,
    // from 0 at its start towards 1.
    const float sector = hue / 60.0f;
    const float f = sector - std::floor(sector);
    // Each channel is blended toward white as the radius falls. At radius 0 every channel is 255;
    // on the rim a channel is 255 * v, cut to an integer.
    const auto channel = [radius](float v) { return static_cast<sf::Uint8>(255.0f * (1.0f - radius * (1.0f - v))); };
    float r = 0, g = 0, b = 0;
    // The % 6 matters when a tiny negative angle plus 360 rounds to exactly 360.0f, which makes
    // sector 6; it becomes case 0.
    switch (static_cast<int>(sector) % 6) {
    case 0: r = 1; g = f; b = 0; break;
    case 1: r = 1 - f; g = 1; b = 0; break;
    case 2: r = 0; g = 1; b = f; break;
    case 3: r = 0; g = 1 - f; b = 1; break;
    case 4: r = f; g = 0; b = 1; break;
    default: r = 1; g = 0; b = 1 - f; break;
    }
    // Every pixel inside the circle is fully opaque.
    return sf::Color(channel(r), channel(g), channel(b), 255);
}

sf::Image MakeWheel(unsigned int size)
{
    sf::Image image;
    // The image is filled pixel by pixel from WheelPixel, so a test can compute the expected
    // colour of any pick without reading the file.
    image.create(size, size);
    for (unsigned int y = 0; y < size; ++y)
        for (unsigned int x = 0; x < size; ++x)
            image.setPixel(x, y, WheelPixel(x, y, size));
    return image;
}

// The picker reads Data/QuenlowData/ColorWheel.png from the working directory, so each test
// runs in a folder of its own holding the wheel it needs (or none).
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& name)
        : folder(fs::temp_directory_path() / ("quenlow-picker-" + std::to_string(::getpid()) + "-" + name)),
          previous(fs::current_path())
    {
        // Clears leftovers from an earlier run with the same name, then makes this folder the
        // working directory so the picker's relative path resolves inside it.
        fs::remove_all(folder);
        fs::create_directories(folder / "Data" / "QuenlowData");
        fs::current_path(folder);
    }
    ~ScratchFolder()
    {
        // The error_code overloads keep the destructor from throwing. The working directory is
        // left before the folder is removed.
        std::error_code ignored;
        fs::current_path(previous, ignored);
        fs::remove_all(folder, ignored);
    }
    void WriteWheel(const sf::Image& wheel) const
    {
        // ASSERT_TRUE inside a void helper only returns from WriteWheel, so a failed save fails
        // the test while the caller carries on.
        ASSERT_TRUE(wheel.saveToFile((folder / "Data" / "QuenlowData" / "ColorWheel.png").string()));
    }

private:
    fs::path folder;
    fs::path previous;
};

// The options page's picker: swatch at (3, 460), frame (1, 458) 24 x 24.
struct PickerFixture : testing::Test
{
    std::unique_ptr<ScratchFolder> scratch;
    std::unique_ptr<ColorPicker> picker;

    // A wheelSize of 0 writes no file, so the picker is built with no wheel image to load.
    void Build(const char* name, unsigned int wheelSize)
    {
        scratch = std::make_unique<ScratchFolder>(name);
        if (wheelSize > 0)
            scratch->WriteWheel(MakeWheel(wheelSize));
        picker = std::make_unique<ColorPicker>(3, 460, widgettest::TestFont());
    }
    void TearDown() override
    {
        // The picker goes first, then the folder, whose destructor restores the working directory
        // and deletes the files.
        picker.reset();
        scratch.reset();
    }
};

TEST_F(PickerFixture, NewPickerIsClosedAndRed)
{
    REQUIRE_DISPLAY();
    Build("new", 128);
    EXPECT_TRUE(picker->IsClosed());
    EXPECT_EQ(picker->GetColor(), sf::Color(255, 0, 0, 255));
    // When the image loaded, the wheel's render states point at the picker's own texture.
    EXPECT_EQ(picker->wheelStates.texture, &picker->wheelTexture);
    EXPECT_EQ(picker->wheelImage.getSize(), sf::Vector2u(128, 128));
    EXPECT_EQ(picker->label.getString(), "Path Color");
    EXPECT_EQ(picker->label.getCharacterSize(), 15u);
    EXPECT_EQ(picker->label.getPosition(), sf::Vector2f(33, 462));
    EXPECT_EQ(picker->label.getOutlineThickness(), 1.0f);

    // RebuildGeometry makes the vertex arrays from the current state. While closed there is no
    // wheel quad, and the swatch is two quads: the grey frame first, then the colour square inset
    // by 2 px.
    picker->RebuildGeometry();
    EXPECT_EQ(picker->wheelQuad.getVertexCount(), 0u);
    ASSERT_EQ(picker->swatch.getVertexCount(), 8u);
    EXPECT_EQ(picker->swatch[0].position, sf::Vector2f(1, 458));
    EXPECT_EQ(picker->swatch[2].position, sf::Vector2f(27, 484));
    EXPECT_EQ(picker->swatch[0].color, sf::Color(150, 150, 150, 255));
    EXPECT_EQ(picker->swatch[4].position, sf::Vector2f(3, 460));
    EXPECT_EQ(picker->swatch[6].position, sf::Vector2f(25, 482));
    EXPECT_EQ(picker->swatch[4].color, sf::Color(255, 0, 0, 255));
}

TEST_F(PickerFixture, PressesOpenPickAndClose)
{
    REQUIRE_DISPLAY();
    Build("presses", 128);
    struct Step
    {
        const char* name;
        sf::Event event;
        int mouseX, mouseY;
        bool used;
        bool closedAfter;
        // The wheel's top edge after the step: 460 while closed, and 460 - 128 = 332 while open
        // above the swatch.
        int wheelYAfter;
    };
    // Closed, the frame covers x 1..24 and y 458..481; open, the wheel covers x 3..130 and
    // y 332..459.
    const Step steps[] = {
        {"right edge of the frame", MousePress(sf::Mouse::Left), 25, 460, false, true, 460},
        {"above the frame", MousePress(sf::Mouse::Left), 10, 457, false, true, 460},
        {"right press on the frame", MousePress(sf::Mouse::Right), 1, 458, false, true, 460},
        {"touch on the frame", widgettest::Touch(0, 1, 458), 1, 458, false, true, 460},
        {"frame's top left opens upward", MousePress(sf::Mouse::Left), 1, 458, false, false, 332},
        {"last wheel pixel picks", MousePress(sf::Mouse::Left), 130, 459, true, false, 332},
        {"first wheel pixel picks", MousePress(sf::Mouse::Left), 3, 332, true, false, 332},
        {"right press on the wheel", MousePress(sf::Mouse::Right), 60, 400, false, false, 332},
        {"right of the wheel closes", MousePress(sf::Mouse::Left), 131, 459, false, true, 460},
        {"frame's last pixel opens", MousePress(sf::Mouse::Left), 24, 481, false, false, 332},
        {"below the wheel closes", MousePress(sf::Mouse::Left), 50, 460, false, true, 460},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Only picks report the event as used. A press that opens the wheel, and a left press
        // outside the open wheel that closes it, both change state but return false. Touches and
        // right presses do neither.
        EXPECT_EQ(picker->HandleEvent(s.event, s.mouseX, s.mouseY), s.used);
        EXPECT_EQ(picker->IsClosed(), s.closedAfter);
        EXPECT_EQ(picker->wheelY, s.wheelYAfter);
    }
}

TEST_F(PickerFixture, PickTakesTheWheelPixelUnderThePointer)
{
    REQUIRE_DISPLAY();
    Build("pick", 128);
    // A left press inside the frame opens the wheel at y 332.
    picker->HandleEvent(MousePress(sf::Mouse::Left), 5, 465);
    ASSERT_FALSE(picker->IsClosed());
    struct Case
    {
        unsigned int px, py;
    };
    // Wheel pixels: the centre, points on the rim, and the transparent corners.
    const Case cases[] = {{64, 64}, {127, 64}, {64, 0}, {20, 100}, {100, 30}, {0, 0}, {127, 127}, {90, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        // A sentinel colour is set before each press. Even a pick of a transparent corner then
        // shows up as a change, and is not mistaken for the old value.
        picker->SetColor(sf::Color(1, 2, 3, 4));
        // Wheel pixel (px, py) lies under screen point (3 + px, 332 + py). Every case is inside
        // the open 128 x 128 area, so each press is used.
        EXPECT_TRUE(picker->HandleEvent(MousePress(sf::Mouse::Left), 3 + static_cast<int>(c.px), 332 + static_cast<int>(c.py)));
        // Alpha included: a transparent corner gives a transparent colour.
        EXPECT_EQ(picker->GetColor(), WheelPixel(c.px, c.py, 128));
    }

    // While open, the wheel quad maps the whole 128 x 128 texture untinted onto (3, 332)-(131,
    // 460). The swatch is one 16 px high strip below it, as wide as the wheel and in the colour of
    // the last pick, pixel (90, 64).
    picker->RebuildGeometry();
    ASSERT_EQ(picker->wheelQuad.getVertexCount(), 4u);
    EXPECT_EQ(picker->wheelQuad[0].position, sf::Vector2f(3, 332));
    EXPECT_EQ(picker->wheelQuad[2].position, sf::Vector2f(131, 460));
    EXPECT_EQ(picker->wheelQuad[2].texCoords, sf::Vector2f(128, 128));
    EXPECT_EQ(picker->wheelQuad[1].color, sf::Color::White);
    ASSERT_EQ(picker->swatch.getVertexCount(), 4u);
    EXPECT_EQ(picker->swatch[0].position, sf::Vector2f(3, 460));
    EXPECT_EQ(picker->swatch[2].position, sf::Vector2f(131, 476));
    EXPECT_EQ(picker->swatch[0].color, WheelPixel(90, 64, 128));
}

// A wheel that failed to load, or one smaller than 128 x 128, has no pixel under parts of
// the wheel: such a press still lands on the wheel but keeps the colour.
TEST_F(PickerFixture, NeverReadsOutsideItsImage)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        unsigned int wheelSize;
        unsigned int px, py;
        bool picks;
    };
    const Case cases[] = {
        {"missing file", 0, 10, 10, false},
        {"missing file, last pixel", 0, 127, 127, false},
        {"small wheel, inside it", 64, 32, 32, true},
        {"small wheel, its last pixel", 64, 63, 63, true},
        {"small wheel, past its right edge", 64, 64, 10, false},
        {"small wheel, past its bottom edge", 64, 10, 64, false},
        {"small wheel, far corner", 64, 127, 127, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.name, c.wheelSize);
        // Only a missing file leaves the render states without a texture; a 64 px image still
        // loads.
        EXPECT_EQ(picker->wheelStates.texture == nullptr, c.wheelSize == 0);
        // A press on the frame opens the wheel above the swatch.
        picker->HandleEvent(MousePress(sf::Mouse::Left), 3, 460);
        ASSERT_FALSE(picker->IsClosed());
        const sf::Color before(9, 8, 7, 6);
        picker->SetColor(before);
        // The press lands inside the 128 x 128 wheel area even where a small image has no pixel,
        // so it is still used and the picker stays open.
        EXPECT_TRUE(picker->HandleEvent(MousePress(sf::Mouse::Left), 3 + static_cast<int>(c.px), 332 + static_cast<int>(c.py)));
        EXPECT_FALSE(picker->IsClosed());
        // Past a 64 px image, for example at pixel (64, 10), the colour stays at before. Inside
        // it, the pick is the 64 px wheel's own pixel, hence WheelPixel with that size.
        EXPECT_EQ(picker->GetColor(), c.picks ? WheelPixel(c.px, c.py, c.wheelSize) : before);
        // The picker and its folder are dropped in that order, so the next Build starts from the
        // original working directory.
        picker.reset();
        scratch.reset();
    }
}

} // namespace
