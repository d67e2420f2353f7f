// The varispeed editor drawn by the software raster, against golden pictures: at its
// defaults, and with the about picture open.
#include "VarispeedEditorFixture.h"

#include "support/GoldenImage.h"

namespace {

using VarispeedEditorPicture = VarispeedEditorFixture;

TEST_F(VarispeedEditorPicture, AtItsDefaults)
{
    open();
    EXPECT_TRUE(matchesGolden(picture(), "varispeed-editor-defaults"));
}

TEST_F(VarispeedEditorPicture, WithTheAboutPictureOpenAndClosedAgain)
{
    open();
    click(VarispeedEditor::kAboutHotSpot);
    EXPECT_TRUE(matchesGolden(picture(), "varispeed-editor-about"));
    click(VarispeedEditor::kAboutShown);
    EXPECT_TRUE(matchesGolden(picture(), "varispeed-editor-defaults"));
}

}  // namespace
