// The value readout's text, box, frame and shadow, and the text entry field's flows.
#include "GuiFixture.h"

#include "gui/ControlListener.h"
#include "gui/TextEntryField.h"
#include "gui/ValueReadout.h"

#include <cstring>

namespace {

using Lines = std::vector<std::string>;

// Keeps every line that contains word anywhere, in the original order. A search for "text"
// therefore also matches "textcolor" lines. An empty word matches every line.
Lines linesWithIn(const Lines& lines, const std::string& word)
{
    Lines found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(word) != std::string::npos; });
    return found;
}

// Every test here starts with the editor open, so that context() and window() have something to
// draw into.
class Readout : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        openEditor();
    }
    // What painting the readout asks for, without the context's own set-up.
    Lines paintCalls(ValueReadout& readout)
    {
        // The log is cleared after the context is made, so the lines written while building it are
        // dropped. Clearing it before context() would leave them at the front of the result.
        auto paint = context();
        log.clear();
        readout.paint(paint.get());
        return log;
    }
};

TEST_F(Readout, WithoutAFormatterShowsTwoDecimals)
{
    ValueReadout readout({10, 10, 60, 30}, nullptr, 0);
    // The expected texts carry quotes because the recording surface logs drawText strings inside
    // quotes. The -1.25 case checks that the sign is kept.
    const std::pair<float, const char*> cases[] = {{0.5f, "\"0.50\""}, {1.0f, "\"1.00\""}, {-1.25f, "\"-1.25\""}};
    for (const auto& [value, text] : cases) {
        readout.assignValue(value);
        const Lines calls = paintCalls(readout);
        // The text call is the second to last line, because painting ends with one more
        // transparent background mode call after it, as the default sequence below shows.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_NE(calls[calls.size() - 2].find(text), std::string::npos) << calls[calls.size() - 2];
    }
}

TEST_F(Readout, DefaultsAreABlackBoxWithWhiteCentredTextInFont3)
{
    ValueReadout readout({10, 10, 60, 30}, nullptr, 0);
    readout.assignValue(0.5f);
    // The fill starts one pixel inside at the top left (11,11), while the outline is a closed path
    // from 10,10 around and back. The text is centred in the full bounds, after the font, colour
    // and transparent mode are set.
    EXPECT_EQ(paintCalls(readout),
              (Lines{"window: bkcolor 0/0/0", "window: brush 0/0/0", "window: fillrect 11,11,60,30",
                     "window: pen solid 1 0/0/0", "window: moveto 10,10", "window: lineto 60,10",
                     "window: lineto 60,30", "window: lineto 10,30", "window: lineto 10,10",
                     "window: font Arial -12 400 swiss", "window: textcolor 255/255/255", "window: bkmode transparent",
                     "window: text \"0.50\" 10,10,60,30 center", "window: bkmode transparent"}));
}

TEST_F(Readout, StyleBitsAddAShadowAFrameOrTakeThingsAway)
{
    // A shadow adds a second text call one pixel down and right (11,11,61,31) in red. Its
    // textcolor line comes two lines before it, with the background mode call in between.
    ValueReadout shadow({10, 10, 60, 30}, nullptr, ReadoutShadow);
    const Lines withShadow = paintCalls(shadow);
    const auto shadowText = std::find(withShadow.begin(), withShadow.end(), "window: text \"0.00\" 11,11,61,31 center");
    ASSERT_NE(shadowText, withShadow.end());
    EXPECT_EQ(*(shadowText - 2), "window: textcolor 255/0/0");

    // With FrameIn the fill colour, black by default, draws the left and top edges, from 10,30 up
    // to 10,10 and across to 61,10. Then the edge colour draws the right and bottom edges. The
    // plain outline is left out, so its 60,10 line never appears.
    ValueReadout framed({10, 10, 60, 30}, nullptr, ReadoutFrameIn);
    framed.setReadoutEdgeColor(WhiteColor);
    const Lines frame = paintCalls(framed);
    const Lines expectedFrame = {"window: pen solid 1 0/0/0",       "window: moveto 10,30",
                                 "window: lineto 10,10",            "window: lineto 61,10",
                                 "window: pen solid 1 255/255/255", "window: moveto 60,11",
                                 "window: lineto 60,30",            "window: lineto 10,30"};
    EXPECT_TRUE(std::search(frame.begin(), frame.end(), expectedFrame.begin(), expectedFrame.end()) != frame.end());
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "window: lineto 60,10"), 0) << "no plain outline";

    // Out: the edge colour above and left, the fill colour below and right; with both
    // bits In decides.
    const std::pair<std::int32_t, bool> frames[] = {{ReadoutFrameOut, false}, {ReadoutFrameIn | ReadoutFrameOut, true}};
    for (const auto& [style, in] : frames) {
        ValueReadout framedOut({10, 10, 60, 30}, nullptr, style);
        framedOut.setReadoutEdgeColor(WhiteColor);
        const Lines calls = paintCalls(framedOut);
        // The frame starts at the first moveto 10,30, so the pen set just before it shows which
        // colour draws the top and left edges.
        const auto first = std::find(calls.begin(), calls.end(), "window: moveto 10,30");
        ASSERT_NE(first, calls.end());
        EXPECT_EQ(*(first - 1), in ? "window: pen solid 1 0/0/0" : "window: pen solid 1 255/255/255") << style;
    }

    ValueReadout bare({10, 10, 60, 30}, nullptr, ReadoutNoText);
    // Because the match is by substring, this also checks that no text colour is set.
    EXPECT_TRUE(linesWithIn(paintCalls(bare), "text").empty());
    ValueReadout nothing({10, 10, 60, 30}, nullptr, ReadoutNoDraw);
    // A NoDraw readout never needs a repaint, even when freshly built. Painting it writes nothing
    // at all, not even the fill.
    EXPECT_FALSE(nothing.needsRepaint());
    EXPECT_TRUE(paintCalls(nothing).empty());
}

TEST_F(Readout, OnlyAVisibleChangeMarksItDirty)
{
    ValueReadout readout({10, 10, 60, 30}, nullptr, 0);
    // Painting with a null context clears the new readout's dirty state, so the checks below see
    // only the changes that follow.
    readout.paint(nullptr);
    // The colour differs from white only in alpha. It is stored, as the next check reads 9 back,
    // but it does not count as a visible change.
    readout.setReadoutTextColor({255, 255, 255, 9});
    EXPECT_FALSE(readout.needsRepaint()) << "alpha alone";
    EXPECT_EQ(readout.readoutTextColor().alpha, 9);
    readout.setReadoutTextColor(RedColor);
    EXPECT_TRUE(readout.needsRepaint());
    readout.paint(nullptr);
    // Neither the alignment nor the font change marks the readout dirty. A style change does.
    readout.setReadoutAlignment(1);
    readout.setReadoutFont(3);
    EXPECT_FALSE(readout.needsRepaint());
    readout.setReadoutStyle(ReadoutShadow);
    EXPECT_TRUE(readout.needsRepaint());
}

// The fixture is its own listener. Every commit appends the field's text to committed, and appends
// to hadContext whether a paint context came with it.
class Field : public Readout, public ControlListener {
protected:
    void SetUp() override
    {
        Readout::SetUp();
        // The field is made with the text 440.0 and handed to the frame with addChild. The fixture
        // never deletes it.
        field = new TextEntryField({20, 40, 120, 60}, this, 5, "440.0", nullptr, 0);
        frame().addChild(field);
    }
    void controlChanged(PaintContext* context, ControlBase* control) override
    {
        // The 256-byte buffer holds the longest text a field keeps, 255 characters, plus the
        // terminator.
        char text[256];
        static_cast<TextEntryField*>(control)->copyText(text);
        committed.push_back(text);
        hadContext.push_back(context != nullptr);
    }
    // This is null whenever no edit box is open, which is how the tests see that a box has closed.
    HeadlessEditBox* box() const { return window()->editBox(); }

    TextEntryField* field = nullptr;
    std::vector<std::string> committed;
    std::vector<bool> hadContext;
};

TEST_F(Field, AClickOpensABoxOverTheFieldWithItsTextSelected)
{
    window()->press({30, 50}, LeftButton);
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(frame().focusChild(), field);
    EXPECT_EQ(box()->text(), "440.0");
    EXPECT_TRUE(box()->allSelected());
    // The box covers the field's rectangle grown by one pixel on the right and the bottom: 120
    // becomes 121 and 60 becomes 61.
    EXPECT_EQ(box()->layout().rect, (ViewRect{20, 40, 121, 61}));
    EXPECT_EQ(box()->layout().alignment, 1);
    EXPECT_EQ(box()->layout().fontHeight, 12) << "the smaller of 18 and font 3's 12";
    RgbaColor text, fill;
    ASSERT_TRUE(window()->editBoxColors(text, fill));
    EXPECT_EQ(text, WhiteColor);
    EXPECT_EQ(fill, BlackColor);
}

TEST_F(Field, ReturnCommitsAndTellsTheListenerOnlyOfAChange)
{
    window()->press({30, 50}, LeftButton);
    // Return with the text unchanged closes the box and drops focus, but does not call the
    // listener.
    box()->pressReturn();
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(committed.empty()) << "unchanged";
    EXPECT_EQ(frame().focusChild(), nullptr);

    window()->press({30, 50}, LeftButton);
    box()->type("261.6");
    box()->pressReturn();
    EXPECT_EQ(committed, std::vector<std::string>{"261.6"});
    EXPECT_EQ(hadContext, std::vector<bool>{true}) << "a context is made for the listener";
    EXPECT_STREQ(field->text(), "261.6");
}

TEST_F(Field, TextsStopAt255Characters)
{
    window()->press({30, 50}, LeftButton);
    // Losing focus commits like Return. The 300 typed characters are cut to 255, just as
    // assignText and the constructor cut theirs.
    box()->type(std::string(300, 'x'));
    box()->loseFocus();
    EXPECT_EQ(std::strlen(field->text()), 255u);
    field->assignText(std::string(400, 'y').c_str());
    EXPECT_EQ(std::strlen(field->text()), 255u);
    TextEntryField longStart({0, 0, 10, 10}, nullptr, 0, std::string(300, 'z').c_str(), nullptr, 0);
    EXPECT_EQ(std::strlen(longStart.text()), 255u);
}

TEST_F(Field, APressElsewhereCommits)
{
    window()->press({30, 50}, LeftButton);
    box()->type("1");
    // The point 150,120 lies outside the field. The press closes the box and commits once. Closing
    // the editor afterwards must not commit a second time.
    window()->press({150, 120}, LeftButton);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(committed, std::vector<std::string>{"1"});
    editor->closeEditor();
    EXPECT_EQ(committed.size(), 1u);
}

TEST_F(Field, ClosingTheEditorCommitsAnOpenBox)
{
    window()->press({30, 50}, LeftButton);
    box()->type("2");
    editor->closeEditor();
    EXPECT_EQ(committed, std::vector<std::string>{"2"});
}

TEST_F(Field, DoubleClickFieldsNeedTwoClicks)
{
    field->setReadoutStyle(EditOnDoubleClick);
    window()->press({30, 50}, LeftButton);
    EXPECT_EQ(box(), nullptr);
    // The second press comes 100 ms after the first, inside the double-click interval, so only
    // that press opens the box.
    platform.advanceClock(100);
    window()->press({30, 50}, LeftButton);
    EXPECT_NE(box(), nullptr);
}

TEST_F(Field, AFilterChangesWhatIsShownNeverTheText)
{
    // The filter is handed the stored text and writes what is displayed into the second buffer.
    // Here it always shows 1.0, while text() still returns 440.0.
    field->setTextFilter([](const char*, char* shown) { std::strcpy(shown, "1.0"); });
    const Lines calls = paintCalls(*field);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "window: text \"1.0\" 20,40,120,60 center"), calls.end());
    EXPECT_STREQ(field->text(), "440.0");
    window()->press({30, 50}, LeftButton);
    // While the box is open, painting the field writes nothing.
    EXPECT_TRUE(paintCalls(*field).empty()) << "the open box covers the field";
}

}  // namespace
