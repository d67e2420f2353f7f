// The step-delay editor drawn by the software raster from the plug-in's bitmaps,
// compared pixel for pixel with golden pictures.
#include "KzmEditorFixture.h"

#include "support/GoldenImage.h"

namespace {

using EditorPicture = KzmEditorFixture;

// Keys C, D sharp and G and steps 1, 5, 9 and 13 on, every check box empty, Feedback
// at the top and Level halfway.
TEST_F(EditorPicture, AtTheDefaults)
{
    open();
    EXPECT_TRUE(matchesGolden(picture(), "stepdelay-editor-defaults"));
}

TEST_F(EditorPicture, WithTheAboutPictureShown)
{
    open();
    click({33, 76});
    EXPECT_TRUE(matchesGolden(picture(), "stepdelay-editor-about"));
    click({300, 125});
    EXPECT_TRUE(matchesGolden(picture(), "stepdelay-editor-defaults"));
}

}  // namespace
