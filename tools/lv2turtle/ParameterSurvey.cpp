/*
 * Learns each parameter's name, unit and starting value, then sweeps it from 0 to 1 in 1001 steps,
 * reading the displayed text, and marks as a toggle or a set of choices a parameter whose texts
 * are a few words. Each step processes one silent frame so that displays following the audio
 * thread are current. After each sweep, program 0 and every starting value are put back, so one
 * sweep does not shift the next parameter's starting point. surveyPrograms selects each program in
 * turn, records its name and values, and ends on program 0.
 */
#include "ParameterSurvey.h"

#include "PluginInstance.h"
#include "host/EffectOpcodes.h"

#include <cstdlib>
#include <set>

namespace {

constexpr int kSweepSteps = 1000;
// More distinct texts than this is a continuous value shown as words.
constexpr std::size_t kMostChoices = 16;

// True only when strtod consumes the whole text: "3.5" is a number, "3.5 dB" and the empty text
// are not.
bool isNumber(const std::string& text)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// One frame of silence: some texts show what the audio thread last made of a value.
void processFrame(PluginInstance& plugin)
{
    float left = 0.0f;
    float right = 0.0f;
    float outLeft = 0.0f;
    float outRight = 0.0f;
    float* inputs[2] = {&left, &right};
    float* outputs[2] = {&outLeft, &outRight};
    plugin.processReplacing(inputs, outputs, 1);
}

// One displayed text with the first and last sweep values of the first unbroken stretch that shows
// it.
struct TextRun {
    std::string text;
    float first;
    float last;
};

}  // namespace

// Strips spaces only, not tabs; a text of spaces alone becomes empty.
std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::vector<ParameterFacts> surveyParameters(PluginInstance& plugin)
{
    const int count = plugin.effect() ? plugin.effect()->numParams : 0;
    std::vector<ParameterFacts> facts(static_cast<std::size_t>(count));
    // Program 0 is selected and mains switched on before reading, so the starting values are
    // program 0's, read from a running plug-in.
    plugin.selectProgram(0);
    plugin.dispatch(effMainsChanged, 0, 1);
    for (int index = 0; index < count; ++index) {
        ParameterFacts& parameter = facts[static_cast<std::size_t>(index)];
        parameter.name = trimmed(plugin.parameterName(index));
        parameter.unit = trimmed(plugin.parameterLabel(index));
        parameter.initial = plugin.parameter(index);
    }
    for (int index = 0; index < count; ++index) {
        ParameterFacts& parameter = facts[static_cast<std::size_t>(index)];
        // Every text the value shows, each with the first stretch of values showing it.
        std::vector<TextRun> runs;
        std::set<std::string> texts;
        bool allNumbers = true;
        for (int step = 0; step <= kSweepSteps; ++step) {
            // step / 1000 runs 0, 0.001, ... 1, both ends included.
            const float value = static_cast<float>(step) / kSweepSteps;
            plugin.setParameter(index, value);
            processFrame(plugin);
            const std::string text = trimmed(plugin.parameterDisplay(index));
            allNumbers = allNumbers && isNumber(text);
            // A new text starts a run; a repeated text extends the last run only when it is that
            // run's text and the value is within 1.5 steps of its last value, so a text that
            // returns after others keeps its first stretch.
            if (texts.insert(text).second)
                runs.push_back({text, value, value});
            else if (runs.back().text == text && runs.back().last + 1.5f / kSweepSteps > value)
                runs.back().last = value;
        }
        // Sweeping one parameter may move others (a switch restoring a saved value).
        plugin.selectProgram(0);
        for (int other = 0; other < count; ++other)
            plugin.setParameter(other, facts[static_cast<std::size_t>(other)].initial);
        // All-numeric displays, a single text or more than 16 distinct texts leave the kind
        // unchanged.
        if (allNumbers || texts.size() < 2 || texts.size() > kMostChoices)
            continue;
        // Exactly the two texts On and Off, in that case and nothing else, make a toggle.
        if (texts == std::set<std::string>{"On", "Off"}) {
            parameter.kind = ParameterFacts::Kind::toggle;
            continue;
        }
        parameter.kind = ParameterFacts::Kind::choice;
        // Set once more and one frame processed, so the text read is what the starting value
        // shows.
        plugin.setParameter(index, parameter.initial);
        processFrame(plugin);
        const std::string initialText = trimmed(plugin.parameterDisplay(index));
        // If steps 0 to 499 show A and 500 to 1000 show B, A's stretch is 0 to 0.499 giving 0.2495
        // and B's gives 0.75, except that the starting text takes the exact starting value.
        for (const TextRun& run : runs) {
            // The first program's value stands for its text; the middle of its stretch for the others.
            const float value = run.text == initialText ? parameter.initial : (run.first + run.last) * 0.5f;
            parameter.choices.push_back({run.text, value});
        }
    }
    // Mains is switched off again after the survey.
    plugin.dispatch(effMainsChanged, 0, 0);
    return facts;
}

std::vector<ProgramFacts> surveyPrograms(PluginInstance& plugin)
{
    std::vector<ProgramFacts> programs;
    // count is 0 without an effect, so the loop's effect() access happens only where an effect
    // exists.
    const int count = plugin.effect() ? plugin.effect()->numPrograms : 0;
    for (int program = 0; program < count; ++program) {
        plugin.selectProgram(program);
        ProgramFacts facts;
        facts.name = trimmed(plugin.text(effGetProgramName));
        for (int index = 0; index < plugin.effect()->numParams; ++index)
            facts.values.push_back(plugin.parameter(index));
        programs.push_back(std::move(facts));
    }
    // Ends on program 0, the program surveyParameters reads its starting values from.
    plugin.selectProgram(0);
    return programs;
}
