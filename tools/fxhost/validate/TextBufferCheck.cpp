// Text buffers: every text request answered into a buffer with guard bytes around it.
// Parameter names, labels and displays (each display at several values), program
// names, current and by index, take 24 bytes; the effect name, vendor and product 64;
// the error text 256; pin and parameter properties their records' sizes. No answer may
// write past its buffer or before it, and every text must end within its buffer (the
// labels of the property records within their fields). Indices out of range are asked
// too.
#include "CheckSupport.h"
#include "Checks.h"
#include "GuardedText.h"

#include "host/EffectOpcodes.h"

#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace {

using namespace checksupport;

// The buffer sizes given to the text requests: names, labels and displays get 24 bytes, effect,
// vendor and product strings 64, and the error text 256.
constexpr std::size_t kShortText = 24;
constexpr std::size_t kLongText = 64;
constexpr std::size_t kErrorText = 256;
// VstPinProperties: label[64], flags, arrangement type, shortLabel[8], future[48].
constexpr std::size_t kPinBytes = 128;
// 64 label bytes plus 4 for the flags and 4 for the arrangement type gives 72.
constexpr std::size_t kPinShortLabel = 72;
// VstParameterProperties: three step floats, label[64], five integers, shortLabel[8],
// four 16-bit numbers, categoryLabel[24], future[16].
constexpr std::size_t kParameterPropertiesBytes = 152;
// Three 4-byte floats come before the label, so it starts at 12.
constexpr std::size_t kPropertiesLabel = 12;
// 12 + 64 label bytes + five 4-byte integers gives 96.
constexpr std::size_t kPropertiesShortLabel = 96;
// 96 + 8 short-label bytes + four 2-byte numbers gives 112; 112 + 24 + 16 gives the 152-byte
// record.
constexpr std::size_t kPropertiesCategoryLabel = 112;

class TextBufferCheck final : public ValidationCheck {
public:
    std::string name() const override { return "text buffers"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// Asks the plug-in for text and records through guarded buffers, counting each request and noting
// it as the current location before the plug-in is called.
class TextRequests {
public:
    TextRequests(TestedPlugin& plugin, const ValidationSettings& settings) : plugin_(plugin), settings_(settings) {}

    // One text request; false, with the problem, when the answer misbehaved.
    bool text(std::int32_t opcode, const char* name, std::int32_t index, VstIntPtr value, std::size_t capacity,
              const std::string& context, std::string& problem)
    {
        // Each request gets a fresh guarded buffer, so what one answer leaves behind cannot hide a
        // problem in the next.
        GuardedText buffer(capacity);
        ++requests_;
        // The note is made before the dispatch, so a crash inside the plug-in is attributed to
        // this request.
        settings_.noteWhere(requestName(name, index, context));
        plugin_.dispatch(opcode, index, value, buffer.data());
        problem = buffer.textProblem(requestName(name, index, context));
        return problem.empty();
    }

    // A record request: no write outside the record, and each text field (offset, size)
    // terminated within its field when the plug-in answered 1.
    bool record(std::int32_t opcode, const char* name, std::int32_t index, std::size_t bytes,
                std::initializer_list<std::pair<std::size_t, std::size_t>> fields, std::string& problem)
    {
        GuardedText buffer(bytes);
        ++requests_;
        settings_.noteWhere(requestName(name, index, ""));
        // The answer is kept because the fields are only inspected when the plug-in says it filled
        // the record.
        const VstIntPtr answer = plugin_.dispatch(opcode, index, 0, buffer.data());
        const std::string request = requestName(name, index, "");
        problem = buffer.recordProblem(request);
        // A write outside the record fails; an answer other than 1 with no such write passes
        // without its fields being checked.
        if (!problem.empty() || answer != 1)
            return problem.empty();
        for (const auto& field : fields) {
            // A zero must appear within the field's own bytes: for a pin's short label, somewhere
            // in bytes 72 to 79.
            if (std::memchr(buffer.data() + field.first, 0, field.second) == nullptr) {
                problem = request + " left a text field of " + std::to_string(field.second) +
                          " bytes at offset " + std::to_string(field.first) + " unterminated";
                return false;
            }
        }
        return true;
    }

    std::uint64_t requests() const { return requests_; }

private:
    static std::string requestName(const char* name, std::int32_t index, const std::string& context)
    {
        // For example, "effGetParamDisplay(3) at value 0.5".
        return std::string(name) + "(" + std::to_string(index) + ")" + (context.empty() ? "" : " " + context);
    }

    TestedPlugin& plugin_;
    const ValidationSettings& settings_;
    std::uint64_t requests_ = 0;
};

CheckOutcome TextBufferCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings);
    TextRequests ask(*plugin, settings);
    std::string problem;
    // The figure is set on both failure and success, so the request count shows how far the check
    // got.
    const auto finish = [&](bool ok) {
        if (!ok)
            outcome.fail(problem);
        outcome.figure = counted(ask.requests(), "text request") + " into guarded buffers";
        return outcome;
    };

    const std::int32_t count = plugin->parameterCount();
    std::vector<std::int32_t> indices;
    for (std::int32_t i = 0; i < parametersToVisit(*plugin); ++i)
        indices.push_back(i);
    // After the visited parameters come -1, the count, one past it and both int extremes; the
    // count is at most 100000, so count + 1 cannot overflow.
    for (const std::int32_t outside :
         {-1, count, count + 1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
        indices.push_back(outside);
    // The two random values are drawn once and shared by every parameter.
    const float values[] = {0.0f, 1.0f, 0.5f, 0.001f, 0.999f, random.unit(), random.unit()};
    for (const std::int32_t index : indices) {
        // In range is judged against the full parameter count, not the visited one.
        const bool inRange = index >= 0 && index < count;
        if (!ask.text(effGetParamName, "effGetParamName", index, 0, kShortText, "", problem) ||
            !ask.text(effGetParamLabel, "effGetParamLabel", index, 0, kShortText, "", problem))
            return finish(false);
        // Each value is set before its display is requested; an out-of-range index is asked for
        // its display once, with nothing set.
        for (const float value : values) {
            if (inRange)
                plugin->setParameter(index, value);
            if (!ask.text(effGetParamDisplay, "effGetParamDisplay", index, 0, kShortText,
                          inRange ? "at value " + floatText(value) : "", problem))
                return finish(false);
            if (!inRange)
                break;
        }
        if (!ask.record(effGetParameterProperties, "effGetParameterProperties", index, kParameterPropertiesBytes,
                        {{kPropertiesLabel, 64}, {kPropertiesShortLabel, 8}, {kPropertiesCategoryLabel, 24}},
                        problem))
            return finish(false);
    }

    // The current program's name is requested once, before the indexed requests.
    if (!ask.text(effGetProgramName, "effGetProgramName", 0, 0, kShortText, "", problem))
        return finish(false);
    const std::int32_t programs = plugin->programCount();
    std::vector<std::int32_t> programIndices;
    for (std::int32_t p = 0; p < programsToVisit(*plugin); ++p)
        programIndices.push_back(p);
    for (const std::int32_t outside : {-1, programs, std::numeric_limits<std::int32_t>::max()})
        programIndices.push_back(outside);
    for (const std::int32_t program : programIndices) {
        // Each program is asked for with category -1 and with category 0, passed in value.
        for (const VstIntPtr category : {-1, 0}) {
            if (!ask.text(effGetProgramNameIndexed, "effGetProgramNameIndexed", program, category, kShortText,
                          "category " + std::to_string(category), problem))
                return finish(false);
        }
    }

    // These requests short-circuit, so the first one that misbehaves ends the check.
    if (!ask.text(effGetEffectName, "effGetEffectName", 0, 0, kLongText, "", problem) ||
        !ask.text(effGetVendorString, "effGetVendorString", 0, 0, kLongText, "", problem) ||
        !ask.text(effGetProductString, "effGetProductString", 0, 0, kLongText, "", problem) ||
        !ask.text(effGetErrorText, "effGetErrorText", 0, 0, kErrorText, "", problem))
        return finish(false);

    for (const std::int32_t opcode : {static_cast<std::int32_t>(effGetInputProperties),
                                      static_cast<std::int32_t>(effGetOutputProperties)}) {
        const int pins = opcode == effGetInputProperties ? plugin->inputCount() : plugin->outputCount();
        // From one below the first pin through one past the last: two inputs are asked as -1, 0, 1
        // and 2.
        for (std::int32_t pin = -1; pin <= pins; ++pin) {
            if (!ask.record(opcode, opcode == effGetInputProperties ? "effGetInputProperties" : "effGetOutputProperties",
                            pin, kPinBytes, {{0, 64}, {kPinShortLabel, 8}}, problem))
                return finish(false);
        }
    }
    return finish(true);
}

}  // namespace

// Hands out a new check for each call.
std::unique_ptr<ValidationCheck> makeTextBufferCheck()
{
    return std::make_unique<TextBufferCheck>();
}
