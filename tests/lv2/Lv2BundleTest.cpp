// What a host learns from each bundle and how the plug-in holds its values: one control
// input per parameter in parameter order, named and defaulted as the VST 2 library's
// first program, switches as toggles or choices; values MIDI sets reach the control
// outputs and survive a saved and restored session whose control inputs still hold the
// older values; and nothing a host passes breaks an instance.
#include "Lv2TestHost.h"

#include "PluginInstance.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "lv2/Lv2PortLayout.h"

#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// One row per bundle: the LV2 bundle name, the VST 2 library it wraps, the inclusive range of
// parameters described as toggles, the parameter described as an enumeration, and a controller
// number used in the MIDI test.
struct Bundle {
    const char* name;
    const char* library;
    std::uint32_t firstToggle;  // the switches of two states (On and Off) run from here
    std::uint32_t lastToggle;
    int choice;               // a parameter with a few named states, or -1
    std::uint8_t controller;  // a controller number the effect takes
};

// kzm's toggles span parameters 2 to 33 and it has no choice parameter; wibbo has a single toggle
// at 5 and its choice at 2.
const Bundle kBundles[] = {
    {"vortrem", "VORTREM", 2, 3, 1, 7},
    {"vorpan", "VORPAN", 2, 3, 1, 7},
    {"kzm", "KZM", 2, 33, -1, 7},
    {"wibbo", "WIBBO", 5, 5, 2, 1},
};

// A host for loading the VST 2 library on its own: it answers the version query with the
// instance's host version and 0 to every other call.
class QuietHost final : public Responder {
public:
    VstIntPtr respond(const HostCall& call) override
    {
        return call.opcode == audioMasterVersion ? PluginInstance::kHostVersion : 0;
    }
};

// Strips leading and trailing spaces, so "  Rate " gives "Rate"; an empty or all-space text gives
// an empty string, and when a first non-space exists a last one does too.
std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The VST 2 library's parameters in a program: names and values.
struct VstParameters {
    std::vector<std::string> names;
    std::vector<float> values;
};

// Loads the library, starts it through main, opens it, selects the program and reads each
// parameter's trimmed name and value. A failed load or start returns empty vectors, which then
// fail the callers' count assertions.
VstParameters vstParameters(const std::string& library, std::int32_t program)
{
    QuietHost host;
    PluginInstance plugin(host);
    VstParameters result;
    if (!plugin.load(library + ".so") || !plugin.start(plugin.entryPoint("main")))
        return result;
    plugin.dispatch(effOpen);
    plugin.selectProgram(program);
    for (std::int32_t i = 0; i < plugin.effect()->numParams; ++i) {
        result.names.push_back(trimmed(plugin.parameterName(i)));
        result.values.push_back(plugin.parameter(i));
    }
    return result;
}

// Looks the port up by index and asks lilv whether it carries the property URI; the URI node is
// freed here, while the port belongs to the plugin.
bool hasProperty(const Lv2TestHost& host, std::uint32_t port, const char* uri)
{
    const LilvPort* found = lilv_plugin_get_port_by_index(host.plugin(), port);
    LilvNode* property = lilv_new_uri(host.world(), uri);
    const bool has = lilv_port_has_property(host.plugin(), found, property);
    lilv_node_free(property);
    return has;
}

class Lv2Bundles : public ::testing::TestWithParam<Bundle> {};

// The bundle's description must match the VST 2 library's program 0: the same parameter count and
// port layout, unique port symbols, the same names and exact defaults, a range of 0 to 1, and the
// toggle and enumeration properties on just the parameters the row names.
TEST_P(Lv2Bundles, DescribeOneControlPerParameterAsTheFirstProgramHasIt)
{
    const Bundle& b = GetParam();
    const VstParameters vst = vstParameters(b.library, 0);
    Lv2TestHost host(LV2_BUNDLES, b.name, 48000.0, 512);
    ASSERT_TRUE(host.ok());
    const auto count = static_cast<std::uint32_t>(vst.names.size());
    ASSERT_EQ(host.parameterCount(), count);
    ASSERT_EQ(host.portCount(), lv2ports::portCount(count));
    std::vector<float> minimum(host.portCount()), maximum(host.portCount()), defaults(host.portCount());
    // lilv fills these three arrays for each port by port index, so each is sized to the full port
    // count.
    lilv_plugin_get_port_ranges_float(host.plugin(), minimum.data(), maximum.data(), defaults.data());
    std::set<std::string> symbols;
    for (std::uint32_t p = 0; p < host.portCount(); ++p)
        EXPECT_TRUE(symbols.insert(host.symbol(p)).second) << "symbol " << host.symbol(p) << " twice";
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t port = lv2ports::controlInput(i);
        const LilvPort* found = lilv_plugin_get_port_by_index(host.plugin(), port);
        LilvNode* name = lilv_port_get_name(host.plugin(), found);
        EXPECT_EQ(lilv_node_as_string(name), vst.names[i]);
        lilv_node_free(name);
        EXPECT_EQ(defaults[port], vst.values[i]) << vst.names[i];
        EXPECT_EQ(minimum[port], 0.0f);
        EXPECT_EQ(maximum[port], 1.0f);
        EXPECT_EQ(hasProperty(host, port, LV2_CORE__toggled), i >= b.firstToggle && i <= b.lastToggle) << vst.names[i];
        EXPECT_EQ(hasProperty(host, port, LV2_CORE__enumeration), static_cast<int>(i) == b.choice) << vst.names[i];
    }
}

// Each preset, restored into the instance, must set every control to the values of the VST 2
// program whose number ends its URI; then the sorted preset labels must equal the sorted program
// names, so each program is offered once.
TEST_P(Lv2Bundles, OfferEachProgramAsAPresetOfItsNameAndValues)
{
    const Bundle& b = GetParam();
    Lv2TestHost host(LV2_BUNDLES, b.name, 48000.0, 512);
    ASSERT_TRUE(host.ok());
    LilvNode* presetClass = lilv_new_uri(host.world(), LV2_PRESETS__Preset);
    LilvNode* label = lilv_new_uri(host.world(), LILV_NS_RDFS "label");
    LilvNodes* presets = lilv_plugin_get_related(host.plugin(), presetClass);
    std::vector<std::string> names;
    LILV_FOREACH (nodes, i, presets) {
        const LilvNode* preset = lilv_nodes_get(presets, i);
        lilv_world_load_resource(host.world(), preset);
        LilvNode* name = lilv_world_get(host.world(), preset, label, nullptr);
        ASSERT_NE(name, nullptr);
        names.push_back(lilv_node_as_string(name));
        lilv_node_free(name);
        // The preset's number is its program's.
        const std::string uri = lilv_node_as_uri(preset);
        // The text after the last '-' of the preset URI is the program number, so a URI ending in
        // "-3" is checked against program 3; stoi throws if that text is not a number.
        const int program = std::stoi(uri.substr(uri.rfind('-') + 1));
        const VstParameters vst = vstParameters(b.library, program);
        ASSERT_EQ(vst.values.size(), host.parameterCount()) << uri;
        // Builds the state from the preset data loaded into the world, mapping URIs through the
        // host's map.
        LilvState* state = lilv_state_new_from_world(host.world(), host.urids().mapFeature(), preset);
        ASSERT_NE(state, nullptr);
        host.restoreState(state);
        lilv_state_free(state);
        for (std::uint32_t p = 0; p < host.parameterCount(); ++p)
            EXPECT_EQ(host.control(p), vst.values[p]) << uri << " " << vst.names[p];
    }
    lilv_nodes_free(presets);
    lilv_node_free(label);
    lilv_node_free(presetClass);
    // Every program once, by its name.
    QuietHost quiet;
    // A separate load of the library lists the program names, each read after selecting its
    // program.
    PluginInstance plugin(quiet);
    ASSERT_TRUE(plugin.load(std::string(b.library) + ".so") && plugin.start(plugin.entryPoint("main")));
    std::vector<std::string> programs;
    for (std::int32_t program = 0; program < plugin.effect()->numPrograms; ++program) {
        plugin.selectProgram(program);
        programs.push_back(trimmed(plugin.text(effGetProgramName)));
    }
    // Sorting makes the comparison independent of the order in which lilv lists presets.
    std::sort(names.begin(), names.end());
    std::sort(programs.begin(), programs.end());
    EXPECT_EQ(names, programs);
}

// The bundle must offer exactly one UI, of the X11 type, whose port notifications name by symbol
// the control outputs and no other port.
TEST_P(Lv2Bundles, OfferAnX11EditorThatHearsOfEveryControlOutput)
{
    const Bundle& b = GetParam();
    Lv2TestHost host(LV2_BUNDLES, b.name, 48000.0, 512);
    ASSERT_TRUE(host.ok());
    LilvUIs* uis = lilv_plugin_get_uis(host.plugin());
    ASSERT_EQ(lilv_uis_size(uis), 1u);
    const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
    LilvNode* x11 = lilv_new_uri(host.world(), LV2_UI__X11UI);
    EXPECT_TRUE(lilv_ui_is_a(ui, x11));
    LilvNode* notification = lilv_new_uri(host.world(), LV2_UI__portNotification);
    LilvNode* symbolKey = lilv_new_uri(host.world(), LV2_CORE__symbol);
    LilvNodes* notifications = lilv_world_find_nodes(host.world(), lilv_ui_get_uri(ui), notification, nullptr);
    std::set<std::string> notified;
    LILV_FOREACH (nodes, i, notifications) {
        LilvNode* symbol = lilv_world_get(host.world(), lilv_nodes_get(notifications, i), symbolKey, nullptr);
        if (symbol)
            notified.insert(lilv_node_as_string(symbol));
        lilv_node_free(symbol);
    }
    std::set<std::string> outputs;
    for (std::uint32_t i = 0; i < host.parameterCount(); ++i)
        outputs.insert(host.symbol(lv2ports::controlOutput(host.parameterCount(), i)));
    EXPECT_EQ(notified, outputs);
    lilv_nodes_free(notifications);
    lilv_node_free(symbolKey);
    lilv_node_free(notification);
    lilv_node_free(x11);
    lilv_uis_free(uis);
}

TEST_P(Lv2Bundles, KeepValuesMidiSetThroughASavedSession)
{
    const Bundle& b = GetParam();
    Lv2TestHost host(LV2_BUNDLES, b.name, 44100.0, 256);
    ASSERT_TRUE(host.ok());
    const std::uint32_t count = host.parameterCount();
    std::vector<float> silence(256, 0.0f), left(256), right(256);
    host.activate();
    // A first run with no events, so the MIDI below reaches an instance that has already run.
    host.run(silence.data(), silence.data(), left.data(), right.data(), 256);
    // A controller each plug-in takes; the modulation effects also change program.
    host.queueMidi(0, {0xB0, b.controller, 33});
    host.queueMidi(10, {0xC0, 1});
    host.run(silence.data(), silence.data(), left.data(), right.data(), 256);
    // held keeps what the control outputs report after the MIDI; a value that differs from its
    // control input counts as changed by MIDI.
    std::vector<float> held(count);
    int changed = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        held[i] = host.output(i);
        changed += held[i] != host.control(i) ? 1 : 0;
    }
    ASSERT_GT(changed, 0) << "MIDI changed no value";
    // A further run with the control inputs untouched must leave the outputs as MIDI set them.
    host.run(silence.data(), silence.data(), left.data(), right.data(), 256);
    for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(host.output(i), held[i]) << "unchanged control inputs must not undo MIDI: " << host.symbol(lv2ports::controlInput(i));

    // The session keeps the control inputs as they were; the state keeps what MIDI set.
    LilvState* saved = host.saveState();
    ASSERT_NE(saved, nullptr);
    // Passes the saved state through its text form to get the state a reopened session restores;
    // both states are freed at the end.
    LilvState* session = host.throughText(saved);
    ASSERT_NE(session, nullptr);
    Lv2TestHost reopened(LV2_BUNDLES, b.name, 44100.0, 256);
    ASSERT_TRUE(reopened.ok());
    reopened.restoreState(session);
    reopened.activate();
    // After restore and one run, each control input keeps the original host's value while each
    // output shows the value MIDI set.
    reopened.run(silence.data(), silence.data(), left.data(), right.data(), 256);
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(reopened.control(i), host.control(i)) << "the session's control inputs";
        EXPECT_EQ(reopened.output(i), held[i]) << reopened.symbol(lv2ports::controlInput(i));
    }
    // A control the user moves after the restore still counts.
    reopened.setControl(count - 1, 0.25f);
    reopened.run(silence.data(), silence.data(), left.data(), right.data(), 256);
    EXPECT_EQ(reopened.output(count - 1), 0.25f);
    lilv_state_free(session);
    lilv_state_free(saved);
}

// Each control is set to NaN, infinities, huge, negative and over-range values alongside a note
// stamped far past the run, a time position built from the same value and a system exclusive
// message; outputs must stay within 0 to 1 and audio finite.
TEST_P(Lv2Bundles, TakeWhatAHostPassesWithoutFault)
{
    const Bundle& b = GetParam();
    Lv2TestHost host(LV2_BUNDLES, b.name, 44100.0, 64);
    ASSERT_TRUE(host.ok());
    const std::uint32_t count = host.parameterCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {nan, inf, -inf, 1e30f, -1.0f, 2.0f};
    std::vector<float> input(8192, 0.5f), left(8192), right(8192);
    host.activate();
    for (const float value : values) {
        for (std::uint32_t i = 0; i < count; ++i)
            host.setControl(i, value);
        // Events stamped past the run, a broken position, a system message.
        host.queueMidi(1u << 30, {0x90, 60, 100});
        Lv2TimePosition broken;
        broken.beatsPerMinute = value;
        broken.beat = value;
        broken.frame = value;
        host.queuePosition(3, broken);
        host.queueMidi(0, {0xF0, 1, 2, 3, 0xF7});
        host.run(input.data(), input.data(), left.data(), right.data(), 8192);
        // A run of zero frames must be accepted as well.
        host.run(input.data(), input.data(), left.data(), right.data(), 0);
        for (std::uint32_t i = 0; i < count; ++i) {
            EXPECT_GE(host.output(i), 0.0f);
            EXPECT_LE(host.output(i), 1.0f);
        }
        for (std::size_t f = 0; f < left.size(); ++f)
            ASSERT_TRUE(std::isfinite(left[f]) && std::isfinite(right[f])) << "frame " << f << " with " << value;
    }
    // Two deactivations in a row, then an activation and a one-frame run, must not fault.
    host.deactivate();
    host.deactivate();
    host.activate();
    host.run(input.data(), input.data(), left.data(), right.data(), 1);
}

INSTANTIATE_TEST_SUITE_P(All, Lv2Bundles, ::testing::ValuesIn(kBundles),
                         [](const ::testing::TestParamInfo<Bundle>& info) { return std::string(info.param.name); });

TEST(Lv2Entries, RefuseAHostWithoutTheMapAndAnswerOnlyWhatTheyHave)
{
    LilvWorld* world = lilv_world_new();
    const std::string path = std::string(LV2_BUNDLES) + "/vortrem.lv2/";
    LilvNode* bundle = lilv_new_file_uri(world, nullptr, path.c_str());
    lilv_world_load_bundle(world, bundle);
    LilvNode* uri = lilv_new_uri(world, "urn:vorlakware:lv2:vortrem");
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    ASSERT_NE(plugin, nullptr);
    // Instantiating with no features, so with no URID map, must fail.
    EXPECT_EQ(lilv_plugin_instantiate(plugin, 44100.0, nullptr), nullptr);

    UridMap urids;
    LV2_Feature map{LV2_URID__map, urids.mapFeature()};
    const LV2_Feature* features[] = {&map, nullptr};
    // With only the map and a zero sample rate an instance is still made; it answers null for an
    // unknown extension and gives the state interface.
    LilvInstance* instance = lilv_plugin_instantiate(plugin, 0.0, features);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(lilv_instance_get_extension_data(instance, "urn:nothing"), nullptr);
    EXPECT_NE(lilv_instance_get_extension_data(instance, LV2_STATE__interface), nullptr);
    // Ports left unconnected or connected beyond the last: the run does nothing harmful.
    lilv_instance_connect_port(instance, 9999, nullptr);
    lilv_instance_activate(instance);
    lilv_instance_run(instance, 512);
    lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
    lilv_node_free(uri);
    lilv_node_free(bundle);
    lilv_world_free(world);
}

}  // namespace
