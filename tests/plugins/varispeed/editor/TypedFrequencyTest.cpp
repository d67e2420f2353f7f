// A frequency typed into the varispeed editor's field: the two parameters it sets, what
// the host hears and the text the field shows afterwards.
#include "VarispeedEditorFixture.h"

#include <ostream>

namespace {

constexpr float kStep = 0.008474576f;  // the float nearest 1/118

struct Typed {
    const char* text;
    float coarse;
    float fine;
    const char* shown;
};

void PrintTo(const Typed& t, std::ostream* os)
{
    *os << '"' << t.text << '"';
}

const Typed kTyped[] = {
    // Whole hertz to the coarse parameter in steps of 1/118, the fraction to the fine one.
    {"10.5", 10 * kStep, 0.75f, "10.50"},
    {"1", kStep, 0.5f, "1.00"},
    {"0", 0.0f, 0.5f, "0.00"},
    {".5", 0.0f, 0.75f, "0.50"},
    {"7.25", 7 * kStep, 0.625f, "7.25"},
    {"118.99", 1.0f, (118.99f - 118.0f) * 0.5f + 0.5f, "118.99"},
    // From 119 up both go to 1; below 0 the frequency is 0.
    {"119", 1.0f, 1.0f, "119.00"},
    {"200", 1.0f, 1.0f, "119.00"},
    {"-3", 0.0f, 0.5f, "0.00"},
    {"-0.5", 0.0f, 0.5f, "0.00"},
    // Read as a decimal number: white space, a sign, an exponent, a tail that is ignored.
    {"  12.5", 12 * kStep, 0.75f, "12.50"},
    {"+2.5", 2 * kStep, 0.75f, "2.50"},
    {"5e1", 50 * kStep, 0.5f, "50.00"},
    {"25e-1", 2 * kStep, 0.75f, "2.50"},
    {"5e", 5 * kStep, 0.5f, "5.00"},
    {"3.5 Hz", 3 * kStep, 0.75f, "3.50"},
    {"1e999", 1.0f, 1.0f, "119.00"},
    {"-1e999", 0.0f, 0.5f, "0.00"},
    {"1e-999", 0.0f, 0.5f, "0.00"},
    // Anything that does not start with a decimal number is 0 Hz, the C library's
    // other spellings included: no NaN ever reaches the split into whole hertz.
    {"abc", 0.0f, 0.5f, "0.00"},
    {".", 0.0f, 0.5f, "0.00"},
    {"-", 0.0f, 0.5f, "0.00"},
    {"nan", 0.0f, 0.5f, "0.00"},
    {"inf", 0.0f, 0.5f, "0.00"},
    {"infinity", 0.0f, 0.5f, "0.00"},
    {"0x10", 0.0f, 0.5f, "0.00"},
    {"1,5", kStep, 0.5f, "1.00"},
};

class TypedFrequency : public VarispeedEditorFixture, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedFrequency, SetsBothFrequencyParametersAndShowsTheResult)
{
    const Typed& t = GetParam();
    open();
    type(t.text);
    EXPECT_EQ(effect->parameterValue(kCoarseFrequency), t.coarse);
    EXPECT_EQ(effect->parameterValue(kFineFrequency), t.fine);
    EXPECT_EQ(RecordingHost::log, (std::vector<std::string>{RecordingHost::automateLine(0, t.coarse),
                                                            RecordingHost::automateLine(1, t.fine)}));
    EXPECT_EQ(fieldText(), t.shown) << "at once";
    idle();
    EXPECT_EQ(fieldText(), t.shown) << "after the idle";
}

INSTANTIATE_TEST_SUITE_P(Field, TypedFrequency, ::testing::ValuesIn(kTyped));

using TypedFrequencyField = VarispeedEditorFixture;

TEST_F(TypedFrequencyField, TheWholeHertzAt118MakeCoarseOne)
{
    open();
    type("118.99");
    EXPECT_EQ(effect->parameterValue(kCoarseFrequency), 1.0f);
    EXPECT_NEAR(effect->parameterValue(kFineFrequency), 0.995f, 1e-5f);
}

TEST_F(TypedFrequencyField, TheUnchangedTextSendsNothing)
{
    open();
    type("1.02");
    EXPECT_TRUE(RecordingHost::log.empty());
    EXPECT_EQ(effect->parameterValue(kCoarseFrequency), kVarispeedDefaults[kCoarseFrequency]);
    EXPECT_EQ(effect->parameterValue(kFineFrequency), kVarispeedDefaults[kFineFrequency]);
}

// The effect tells the editor only about values that changed: a text that sets the
// frequency it already had must still be replaced by that frequency.
TEST_F(TypedFrequencyField, ATextThatLeavesTheFrequencyAsItWasStillShowsIt)
{
    effect->setParameterValue(kCoarseFrequency, 0.0f);
    effect->setParameterValue(kFineFrequency, 0.5f);
    open();
    ASSERT_EQ(fieldText(), "0.00");
    type("not a number");
    idle();
    EXPECT_EQ(fieldText(), "0.00");
}

TEST_F(TypedFrequencyField, ClosingTheEditorWhileTypingCommitsTheText)
{
    open();
    click(VarispeedEditor::kFrequencyBounds);
    ASSERT_NE(window()->editBox(), nullptr);
    window()->editBox()->type("20");
    editor().closeEditor();
    EXPECT_EQ(effect->parameterValue(kCoarseFrequency), 20 * kStep);
    EXPECT_EQ(effect->parameterValue(kFineFrequency), 0.5f);
    EXPECT_TRUE(platform.windows().empty());
}

}  // namespace
