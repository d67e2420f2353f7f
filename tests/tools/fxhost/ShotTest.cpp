// fxhost shot: each suite editor drawn with no display into a PNG, the same picture the
// editor tests keep as golden, named by the plug-in's name or by its library; settings
// reach the picture; what cannot be drawn is refused and leaves no file.
#include "FxhostFixture.h"

#include "platform/raster/PngFile.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ShotCase {
    const char* name;     // as the command line names it
    const char* library;  // the library's name
    const char* golden;   // the editor tests' picture at the defaults
    const char* about;    // and with the about picture shown
    int width;
    int height;
};

const ShotCase kShots[] = {
    {"vorTrem", "VORTREM", "vortrem-editor-at-defaults", "vortrem-editor-about", 300, 200},
    {"vorPan", "VORPAN", "vorpan-editor-at-defaults", "vorpan-editor-about", 300, 200},
    {"KZM", "KZM", "stepdelay-editor-defaults", "stepdelay-editor-about", 600, 250},
    {"Wibbo", "WIBBO", "varispeed-editor-defaults", "varispeed-editor-about", 300, 240},
};

void PrintTo(const ShotCase& c, std::ostream* os)
{
    *os << c.name;
}

class FxhostShot : public Fxhost, public ::testing::WithParamInterface<ShotCase> {
protected:
    // The picture fxhost wrote, after a run that must succeed.
    std::optional<Canvas> shot(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "shot");
        const ChildResult result = fxhost(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        return readPng(file("editor.png"));
    }
};

TEST_P(FxhostShot, ByNameDrawsTheEditorAtItsDefaults)
{
    const std::optional<Canvas> picture = shot({GetParam().name, file("editor.png")});
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, GetParam().width);
    EXPECT_EQ(picture->height, GetParam().height);
    EXPECT_TRUE(matchesGolden(*picture, GetParam().golden));
}

TEST_P(FxhostShot, ByLibraryWithTheAboutPictureShown)
{
    const std::optional<Canvas> picture = shot({plugin(GetParam().library), file("editor.png"), "--splash"});
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(matchesGolden(*picture, GetParam().about));
}

INSTANTIATE_TEST_SUITE_P(Suite, FxhostShot, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fxhost, ShotShowsTheProgramAndTheSettings)
{
    const ChildResult defaults = fxhost({"shot", "vortrem", file("defaults.png")});
    ASSERT_EQ(defaults.exitStatus, 0) << defaults.errors;
    EXPECT_NE(defaults.output.find("the editor of vorTrem, 300 x 200"), std::string::npos) << defaults.output;
    const ChildResult set = fxhost({"shot", "vortrem", file("set.png"), "--program", "1", "--set", "Level=0"});
    ASSERT_EQ(set.exitStatus, 0) << set.errors;
    const std::optional<Canvas> before = readPng(file("defaults.png"));
    const std::optional<Canvas> after = readPng(file("set.png"));
    ASSERT_TRUE(before && after);
    // The level fader's column: the handle moved to the bottom.
    int differing = 0;
    for (int y = 60; y < 170; ++y)
        differing += before->row(y)[261] != after->row(y)[261] ? 1 : 0;
    EXPECT_GT(differing, 50);
}

struct RefusedShot {
    const char* name;
    std::vector<std::string> arguments;  // the output is appended
    const char* output;
    int exitStatus;
    const char* message;
};

TEST_F(Fxhost, ShotRefusesWhatItCannotDrawAndWritesNothing)
{
    const RefusedShot cases[] = {
        {"not of the suite", {"shot", plugin("LAYOUT_2_2")}, "out.png", 2, "is none of them"},
        {"no plug-in at all", {"shot", plugin("PROBE_NOEDIT")}, "out.png", 1, "refused to start"},
        {"no such plug-in", {"shot", "vorTremolo"}, "out.png", 2, "is neither a plug-in library nor one of"},
        {"not a PNG", {"shot", "KZM"}, "out.bmp", 2, "shot writes PNG files"},
        {"unknown setting", {"shot", "KZM", "--set", "Nothing=1"}, "out.png", 2, "Nothing"},
    };
    for (const RefusedShot& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(file(c.output));
        const ChildResult result = fxhost(arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_TRUE(fs::is_empty(folder)) << "a file was left behind";
    }
}

TEST_F(Fxhost, ShotKeepsAnExistingPictureWithNoClobber)
{
    { std::ofstream(file("kept.png")) << "mine"; }
    const ChildResult result = fxhost({"shot", "Wibbo", file("kept.png"), "--no-clobber"});
    EXPECT_EQ(result.exitStatus, 2);
    std::ifstream in(file("kept.png"));
    std::string text;
    in >> text;
    EXPECT_EQ(text, "mine");
}

}  // namespace
