// Preset files through fxhost: saved, loaded into fresh instances, rendered with, and
// refused when malformed or made for another plug-in.
#include "FxhostFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty vector, so a
// later comparison fails instead of throwing.
Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // fxhost is started.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// vorTrem's program "Hand Made" with six parameters, written out byte by byte.
Bytes handMadeProgram()
{
    // Layout by offset: byteSize at 4, kind at 8, ID at 16, numParams at 24, a 28-byte name at 28
    // and the big-endian floats from 56. That gives 24 + 4 + 28 + 24 = 80 bytes, and the size
    // field covers the 72 after the first 8.
    return {
        'C', 'c', 'n', 'K',  0x00, 0x00, 0x00, 0x48,  // byteSize 72: the 80 bytes less these 8
        'F', 'x', 'C', 'k',  0x00, 0x00, 0x00, 0x01,  // parameter list, version 1
        'V', 'O', 'R', 'T',  0x00, 0x00, 0x00, 0x01,  // unique ID, plug-in version 1
        0x00, 0x00, 0x00, 0x06,                       // numParams
        'H', 'a', 'n', 'd', ' ', 'M', 'a', 'd', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x3F, 0x00, 0x00, 0x00,  // 0.5
        0x00, 0x00, 0x00, 0x00,  // 0
        0x3F, 0x80, 0x00, 0x00,  // 1
        0x00, 0x00, 0x00, 0x00,  // 0
        0x3F, 0x40, 0x00, 0x00,  // 0.75
        0x3E, 0x80, 0x00, 0x00,  // 0.25
    };
}
// The same six values as the record, in order. Exact float equality holds because 0.5, 0.75 and
// 0.25 are exact in binary.
const std::vector<float> kHandMadeValues = {0.5f, 0.0f, 1.0f, 0.0f, 0.75f, 0.25f};

// Writes big-endian, most significant byte first: i = 0 shifts by 24. For example, 72 becomes 00
// 00 00 48. Offset + 4 must not pass the end of the vector, because operator[] does no check.
void putWord(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The program is taken by value, so each call changes its own copy. For example, withWord(4, 0x49)
// makes the size field say 73 while 72 bytes follow.
Bytes withWord(std::size_t offset, std::uint32_t value, Bytes bytes = handMadeProgram())
{
    putWord(bytes, offset, value);
    return bytes;
}

// The hand-made program as an opaque chunk of the given size field and four bytes.
Bytes chunkProgram(std::uint32_t sizeField)
{
    // Keeps the 56 bytes up to and including the name.
    Bytes bytes = handMadeProgram();
    bytes.resize(56);
    putWord(bytes, 8, 0x46504368);  // 'FPCh'
    // The first four zeros are the chunk-size word at offset 56, filled in on the next line. The
    // data bytes 1, 2, 3, 4 follow it.
    bytes.insert(bytes.end(), {0, 0, 0, 0, 1, 2, 3, 4});
    putWord(bytes, 56, sizeField);
    // The size field is recomputed from the real length: 64 − 8 = 56, whatever sizeField claims.
    putWord(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

// A bank header for vorTrem, version 1, of the given program count, and then the records.
Bytes bank(std::uint32_t programs, const std::vector<Bytes>& records)
{
    Bytes bytes = {'C', 'c', 'n', 'K', 0, 0, 0, 0, 'F', 'x', 'B', 'k', 0, 0, 0, 1, 'V', 'O', 'R', 'T', 0, 0, 0, 1};
    // Adds the program-count word at 24 and 128 zero bytes, so the records start at offset 156.
    bytes.resize(bytes.size() + 4 + 128);
    putWord(bytes, 24, programs);
    for (const Bytes& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    // Set after the records are appended. With two 80-byte programs this is 156 + 160 − 8 = 308.
    putWord(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

nlohmann::json infoJson(const ChildResult& result)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. On failure an empty json is returned instead of parsing the error output.
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    return result.exitStatus == 0 ? nlohmann::json::parse(result.output) : nlohmann::json{};
}

TEST_F(Fxhost, HandMadeProgramFileLoadsFieldByFieldAndSavesIdentically)
{
    writeBytes(file("hand.fxp"), handMadeProgram());
    const auto report = infoJson(fxhost({"info", plugin("VORTREM"), "--json", "--preset", file("hand.fxp")}));
    // Reading back each field shows the loader takes the name and all six values from their
    // offsets.
    EXPECT_EQ(report["programs"][0]["name"], "Hand Made");
    ASSERT_EQ(report["parameters"].size(), kHandMadeValues.size());
    for (std::size_t i = 0; i < kHandMadeValues.size(); ++i)
        EXPECT_EQ(report["parameters"][i]["value"].get<float>(), kHandMadeValues[i]) << i;

    const ChildResult saved =
        fxhost({"preset", "save", plugin("VORTREM"), file("again.fxp"), "--preset", file("hand.fxp")});
    ASSERT_EQ(saved.exitStatus, 0) << saved.errors;
    // Byte equality also checks that the name is saved with the same zero padding.
    EXPECT_EQ(readBytes(file("again.fxp")), handMadeProgram());
}

// Runs each test once per plug-in ID given to INSTANTIATE_TEST_SUITE_P below.
class FxhostPresetRoundTrip : public Fxhost, public ::testing::WithParamInterface<const char*> {
protected:
    // The last program, with two parameters changed.
    std::vector<std::string> choices()
    {
        const auto report = infoJson(fxhost({"info", plugin(GetParam()), "--json"}));
        const std::size_t programs = report["programs"].size();
        // The index of the last program, or 0 when none are reported. With 4 programs this gives
        // "--program 3".
        return {"--program", std::to_string(programs > 0 ? programs - 1 : 0), "--set", "0=0.25", "--set", "1=0.75"};
    }

    ChildResult run(std::vector<std::string> arguments, const std::vector<std::string>& more)
    {
        // The arguments are a copy, so appending the choices leaves the caller's vector unchanged.
        arguments.insert(arguments.end(), more.begin(), more.end());
        return fxhost(arguments);
    }
};

// The plug-in's report with the choices, and a fresh instance's with the file saved from them.
struct Reports {
    nlohmann::json expected;
    nlohmann::json loaded;
};

TEST_P(FxhostPresetRoundTrip, FilesGiveAFreshInstanceEveryParameterAndProgram)
{
    // The extension of name decides between a program and a bank file. expected comes from an
    // instance given the choices directly; loaded comes from a fresh instance given only the saved
    // file.
    const auto roundTrip = [this](const std::string& name) {
        const ChildResult saved = run({"preset", "save", plugin(GetParam()), file(name)}, choices());
        EXPECT_EQ(saved.exitStatus, 0) << saved.errors;
        return Reports{infoJson(run({"info", plugin(GetParam()), "--json"}, choices())),
                       infoJson(fxhost({"info", plugin(GetParam()), "--json", "--preset", file(name)}))};
    };
    // A program goes to the fresh instance's current program, 0.
    const Reports program = roundTrip("p.fxp");
    EXPECT_EQ(program.loaded["parameters"], program.expected["parameters"]);
    // With the choices applied, this is the last program's index.
    const int current = program.expected["currentProgram"];
    EXPECT_EQ(program.loaded["programs"][0]["name"], program.expected["programs"][current]["name"]);
    // A bank brings every program and which one is current.
    const Reports bank = roundTrip("b.fxb");
    EXPECT_EQ(bank.loaded["programs"], bank.expected["programs"]);
    EXPECT_EQ(bank.loaded["parameters"], bank.expected["parameters"]);
    EXPECT_EQ(bank.loaded["currentProgram"], bank.expected["currentProgram"]);
}

TEST_P(FxhostPresetRoundTrip, RenderWithThePresetEqualsRenderWithTheOptions)
{
    // Two channels of different shapes over 9000 frames, so a setting that changes either channel
    // shows up in the bytes.
    writeInput(file("in.wav"), StereoBuffer::generate(
                                   9000, [](std::size_t i) { return 0.5f * std::sin(0.01f * static_cast<float>(i)); },
                                   [](std::size_t i) { return 0.3f * std::cos(0.003f * static_cast<float>(i)); }));
    ASSERT_EQ(run({"preset", "save", plugin(GetParam()), file("p.fxp")}, choices()).exitStatus, 0);
    const ChildResult direct = run({"render", plugin(GetParam()), file("in.wav"), file("direct.wav")}, choices());
    ASSERT_EQ(direct.exitStatus, 0) << direct.errors;
    const ChildResult preset =
        fxhost({"render", plugin(GetParam()), file("in.wav"), file("preset.wav"), "--preset", file("p.fxp")});
    ASSERT_EQ(preset.exitStatus, 0) << preset.errors;
    // Identical output bytes require the preset to leave the plug-in in exactly the state the
    // options produce.
    EXPECT_EQ(readBytes(file("preset.wav")), readBytes(file("direct.wav")));
}

INSTANTIATE_TEST_SUITE_P(OurPlugIns, FxhostPresetRoundTrip, ::testing::Values("VORTREM", "VORPAN", "KZM", "WIBBO"));

// name labels the case, status is the expected exit code, and message is a substring the single
// error line must contain.
struct BadPreset {
    const char* name;
    Bytes bytes;
    int status;
    const char* message;
};

// gtest prints parameters with this, so failures show the case name rather than the byte vector.
void PrintTo(const BadPreset& preset, std::ostream* out)
{
    *out << preset.name;
}

class FxhostBadPreset : public Fxhost, public ::testing::WithParamInterface<BadPreset> {};

// Each file is refused with one line; the plug-in's parameters stay untouched.
TEST_P(FxhostBadPreset, IsRefusedWithOneLine)
{
    writeBytes(file("bad.fxp"), GetParam().bytes);
    writeInput(file("in.wav"), StereoBuffer(100, 0.5f, 0.5f));
    const ChildResult result = fxhost({"render", plugin("VORTREM"), file("in.wav"), file("out.wav"), "--preset",
                                       file("bad.fxp")});
    EXPECT_EQ(result.exitStatus, GetParam().status) << result.errors;
    const std::vector<std::string> lines = linesOf(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_NE(lines[0].find(GetParam().message), std::string::npos) << lines[0];
    // No output file means the preset was refused before rendering began.
    EXPECT_FALSE(fs::exists(file("out.wav")));
}

// For example, truncated(78) leaves 70 bytes after the header while the field says 72.
// truncated(20) ends inside the ID.
Bytes truncated(std::size_t length)
{
    Bytes bytes = handMadeProgram();
    bytes.resize(length);
    return bytes;
}

Bytes fiveParameters()
{
    // 76 bytes is the program less its last parameter, with numParams set to 5.
    Bytes bytes = withWord(24, 5, truncated(76));
    // 68 = 76 − 8 keeps the size field true, so only the count disagrees with the plug-in's six.
    putWord(bytes, 4, 68);
    return bytes;
}

// Every case expects exit status 2. "byteSize short of the parameters" puts 68 in the field, which
// leaves room for only 5 of the 6 promised floats.
INSTANTIATE_TEST_SUITE_P(
    Files, FxhostBadPreset,
    ::testing::Values(
        BadPreset{"empty", {}, 2, "truncated"},
        BadPreset{"wrong chunk magic", withWord(0, 0x52494646), 2, "not a preset (it starts with 'RIFF'"},
        BadPreset{"unknown kind", withWord(8, 0x46784378), 2, "'FxCx' is none of"},
        BadPreset{"another plug-in's", withWord(16, 0x564F5250), 2, "another plug-in ('VORP'"},
        BadPreset{"truncated in the parameters", truncated(78), 2, "size field says 72 bytes, 70 follow"},
        BadPreset{"truncated in the header", truncated(20), 2, "truncated"},
        BadPreset{"byteSize beyond the file", withWord(4, 0x49), 2, "size field says 73 bytes, 72 follow"},
        BadPreset{"byteSize short of the parameters", withWord(4, 0x44), 2, "promises 6 parameters"},
        BadPreset{"numParams not the plug-in's", fiveParameters(), 2, "holds 5 parameters; the plug-in has 6"},
        BadPreset{"numParams huge", withWord(24, 0x7FFFFFFF), 2, "promises 2147483647 parameters"},
        BadPreset{"numParams negative", withWord(24, 0xFFFFFFFF), 2, "count -1 is negative"},
        BadPreset{"chunk size negative", chunkProgram(0xFFFFFFFF), 2, "chunk size -1 does not fit"},
        BadPreset{"chunk size huge", chunkProgram(0x7FFFFFF0), 2, "chunk size 2147483632 does not fit"},
        BadPreset{"chunk for a plug-in without chunks", chunkProgram(4), 2, "takes none"},
        BadPreset{"bank of too many programs", bank(3, {handMadeProgram(), handMadeProgram()}), 2,
                  "promises 3 programs"},
        BadPreset{"bank of too few programs", bank(1, {handMadeProgram()}), 2, "holds 1 programs; the plug-in has 2"},
        BadPreset{"bank whose program lies about its size",
                  bank(2, {handMadeProgram(), withWord(4, 0x60)}), 2, "size field says 96 bytes, 72 follow"},
        BadPreset{"bank holding a program of another plug-in",
                  bank(2, {handMadeProgram(), withWord(16, 0x564F5250)}), 2, "another plug-in"}),
    [](const ::testing::TestParamInfo<BadPreset>& info) {
        // Test names may hold only letters, digits and underscores, so for example "another
        // plug-in's" becomes "another_plug_in_s".
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(Fxhost, PresetCommandLineMistakes)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Only the missing preset file gives status 1; the other mistakes give 2.
    const Case cases[] = {
        {{"preset", "load", plugin("VORTREM"), file("p.fxp")}, 2, "preset needs a subcommand: save"},
        {{"preset", "save", plugin("VORTREM"), file("p.wav")}, 2, "a program (.fxp) or a bank (.fxb)"},
        {{"preset", "save", plugin("VORTREM"), file("p.fxp"), "--preset", file("none.fxp")}, 1, "none.fxp"},
        {{"preset", "save", plugin("VORTREM"), file("p.fxp"), "--program", "2"}, 2, "no program 2"},
    };
    for (const Case& c : cases) {
        const ChildResult result = fxhost(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.message << ": " << result.errors;
        EXPECT_EQ(linesOf(result.errors).size(), 1u) << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        // Every case names p.fxp, so a file left by one case would also fail the checks of all
        // later ones.
        EXPECT_FALSE(fs::exists(file("p.fxp")));
    }
}

// A plug-in of another maker that keeps its state in a chunk: its chunk, saved, loaded
// into a fresh instance and saved again, is the same file.
TEST_F(Fxhost, ThirdPartyChunkPresetsRoundTrip)
{
    // Fixed install paths. Any candidate that is absent, or whose info fails, is passed over.
    const char* const candidates[] = {"/usr/lib/vst/lsp-plugins/comp-delay-mono.so",
                                      "/usr/lib/vst/lsp-plugins/comp-delay-stereo.so"};
    std::string chosen;
    for (const char* candidate : candidates) {
        if (!fs::exists(candidate))
            continue;
        const ChildResult info = fxhost({"info", candidate, "--json"});
        // The output is parsed only after a successful exit. The first candidate with bit value 32
        // set in its flags is taken.
        if (info.exitStatus == 0 && (nlohmann::json::parse(info.output)["flags"]["value"].get<int>() & 32) != 0) {
            chosen = candidate;
            break;
        }
    }
    if (chosen.empty())
        GTEST_SKIP() << "no installed plug-in of another maker declares chunks (Debian: lsp-plugins-vst)";
    for (const char* extension : {".fxp", ".fxb"}) {
        const std::string first = file(std::string("first") + extension);
        const std::string second = file(std::string("second") + extension);
        // Parameter 3 is moved so the saved state differs from a fresh instance's.
        const ChildResult saved = fxhost({"preset", "save", chosen, first, "--set", "3=0.5"});
        ASSERT_EQ(saved.exitStatus, 0) << saved.errors;
        EXPECT_NE(saved.output.find("chunk"), std::string::npos) << saved.output;
        // Loads the first file into a fresh instance and saves it again. Equal bytes then show
        // that the chunk survived the load.
        const ChildResult again = fxhost({"preset", "save", chosen, second, "--preset", first});
        ASSERT_EQ(again.exitStatus, 0) << again.errors;
        EXPECT_EQ(readBytes(second), readBytes(first)) << extension;
        const ChildResult plain = fxhost({"preset", "save", chosen, file(std::string("plain") + extension)});
        ASSERT_EQ(plain.exitStatus, 0) << plain.errors;
        // If the setting changed nothing, both files would hold the default state, and the
        // equality above would pass without loading anything.
        EXPECT_NE(readBytes(file(std::string("plain") + extension)), readBytes(first))
            << "the setting leaves the chunk as it was: the round trip proves nothing";
    }
}

}  // namespace
