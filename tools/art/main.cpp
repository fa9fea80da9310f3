// GenerateArt <outdir>: writes the program's own pictures, sounds and font into <outdir>
// (the build's Data/QuenlowData) and creates the empty <outdir>/Items folder that the player
// fills with item pictures. Runs at build time without a display: everything is drawn with
// sf::Image pixel work (see Canvas.hpp), and the cell layout of every sheet is in GuiCells.hpp.
//
//   back02.png     256 x 256 seamless opaque background tile
//   Skills.png     264 x 553, 25 tile pictures of 66 x 79, four to a row, cell 10 blank
//   Gui.png        300 x 360, the icons, toggles, slider and notice-line cells of GuiCells.hpp
//   ColorWheel.png 128 x 128 opaque hue / lightness wheel
//   icon.png       64 x 64 window icon
//   untitled.wav   chime when a character ages; untitled2.wav toll when it turns ancient
//   arial.ttf      Liberation Sans, which has Arial's metrics, so text lays out as designed

#include "ArtSheets.hpp"
#include "Sounds.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Debian's fonts-liberation puts it in the first place, fonts-liberation2 in the second.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

bool SaveImage(const sf::Image& image, const fs::path& path)
{
    if (image.saveToFile(path.string()))
        return true;
    std::cerr << "GenerateArt: cannot write " << path << '\n';
    return false;
}

bool SaveBytes(const std::vector<std::uint8_t>& bytes, const fs::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out.good())
        return true;
    std::cerr << "GenerateArt: cannot write " << path << '\n';
    return false;
}

bool CopyFont(const fs::path& target)
{
    for (const char* candidate : kFontCandidates)
    {
        std::error_code error;
        if (!fs::is_regular_file(candidate, error))
            continue;
        fs::copy_file(candidate, target, fs::copy_options::overwrite_existing, error);
        if (!error)
            return true;
        std::cerr << "GenerateArt: cannot copy " << candidate << ": " << error.message() << '\n';
        return false;
    }
    std::cerr << "GenerateArt: Liberation Sans not found; install the package fonts-liberation\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: GenerateArt <output folder>\n";
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code error;
    fs::create_directories(out / "Items", error);
    if (error)
    {
        std::cerr << "GenerateArt: cannot create " << out / "Items" << ": " << error.message() << '\n';
        return 1;
    }

    bool ok = true;
    ok &= CopyFont(out / "arial.ttf");
    ok &= SaveImage(art::MakeBackgroundTile(), out / "back02.png");
    ok &= SaveImage(art::MakeSkillsSheet(), out / "Skills.png");
    ok &= SaveImage(art::MakeColorWheel(), out / "ColorWheel.png");
    ok &= SaveImage(art::MakeWindowIcon(), out / "icon.png");
    ok &= SaveBytes(art::EncodeWav(art::MakeAgeChime(), art::kSampleRate), out / "untitled.wav");
    ok &= SaveBytes(art::EncodeWav(art::MakeAncientToll(), art::kSampleRate), out / "untitled2.wav");
    // Gui.png last: the build treats it as the mark that the whole set is written, so a failed
    // run must not leave an old one behind.
    if (!ok)
    {
        fs::remove(out / "Gui.png", error);
        return 1;
    }
    return SaveImage(art::MakeGuiSheet(), out / "Gui.png") ? 0 : 1;
}
