/*
 * Writes and reads preset files made of 'CcnK' records: a program record ('FxCk' with float
 * parameters, 'FPCh' with one chunk of bytes) or a bank record ('FxBk' holding program records,
 * 'FBCh' holding a chunk). Writing lays down each record with a zero byteSize and patches it once
 * the record's end is known. Reading opens each record through RecordReader, which limits every
 * later read to the bytes its byteSize claims. Each count or size is checked against the bytes
 * left before anything is allocated.
 */
#include "PresetFile.h"

#include "ByteOrder.h"

namespace {

constexpr std::size_t kNameBytes = 28;
// From version 2 on, the first four of these bytes hold the current program.
constexpr std::size_t kBankReservedBytes = 128;
constexpr std::int32_t kProgramVersion = 1;
constexpr std::int32_t kBankVersionWithCurrent = 2;

// Seven four-byte fields, 28 bytes in all, which is the header part of readBank's smallest program
// record.
void putHeader(BigEndianWriter& out, const char* magic, std::int32_t version, const Preset& preset,
               std::int32_t count)
{
    out.putTag("CcnK");
    out.putInt(0);  // byteSize, patched once known
    out.putTag(magic);
    out.putInt(version);
    out.putInt(preset.uniqueId);
    out.putInt(preset.pluginVersion);
    out.putInt(count);
}

void patchByteSize(BigEndianWriter& out, std::size_t start)
{
    // byteSize counts the bytes after the 'CcnK' tag and the size field itself. For example, an
    // 'FxCk' program with 2 parameters is 28 + 28 + 8 = 64 bytes long and gets 56.
    out.patchInt(start + 4, static_cast<std::int32_t>(out.size() - start - 8));
}

void putChunk(BigEndianWriter& out, const std::vector<std::uint8_t>& chunk)
{
    out.putInt(static_cast<std::int32_t>(chunk.size()));
    out.putBytes(chunk);
}

// An 'FPCh' program carries preset.chunk and an 'FxCk' one its own parameters; either way the
// header's count is preset.parameterCount.
void putProgram(BigEndianWriter& out, const Preset& preset, const PresetProgram& program, bool chunk)
{
    const std::size_t start = out.size();
    putHeader(out, chunk ? "FPCh" : "FxCk", kProgramVersion, preset, preset.parameterCount);
    out.putText(program.name, kNameBytes);
    if (chunk) {
        putChunk(out, preset.chunk);
    } else {
        for (float value : program.parameters)
            out.putFloat(value);
    }
    patchByteSize(out, start);
}

// Reads one record's frame: 'CcnK' and a byteSize that the bytes hold, which then bounds
// everything read of the record.
class RecordReader {
public:
    // error_ refers to the caller's string, so a failure reaches the caller directly; on every
    // early return valid_ stays false and record_ stays empty.
    RecordReader(BigEndianReader& outer, std::string& error) : error_(error), record_(nullptr, nullptr)
    {
        std::string magic;
        std::int32_t byteSize = 0;
        if (!outer.getTag(magic) || !outer.getInt(byteSize)) {
            error_ = "truncated: it ends inside a header";
            return;
        }
        if (magic != "CcnK") {
            error_ = "not a preset (it starts with '" + printable(magic) + "', not 'CcnK')";
            return;
        }
        if (byteSize < 0 || static_cast<std::size_t>(byteSize) > outer.left()) {
            error_ = "truncated or damaged: its size field says " + std::to_string(byteSize) + " bytes, " +
                     std::to_string(outer.left()) + " follow";
            return;
        }
        // The outer reader moves past the whole record at once, so the next record is found by
        // byteSize however much of this one is read.
        record_ = BigEndianReader(outer.position(), outer.position() + byteSize);
        outer.skip(static_cast<std::size_t>(byteSize));
        valid_ = true;
    }

    bool valid() const { return valid_; }
    BigEndianReader& in() { return record_; }

    // What is read of the record failed: it ends early.
    bool truncated(const char* what)
    {
        error_ = std::string("truncated: it ends inside ") + what;
        return false;
    }

    // Bytes outside printable ASCII become '?' so that a tag can go into a one-line message.
    static std::string printable(const std::string& tag)
    {
        std::string text;
        for (char c : tag)
            text += c >= 32 && c < 127 ? c : '?';
        return text;
    }

private:
    std::string& error_;
    BigEndianReader record_;
    bool valid_ = false;
};

bool readHeader(RecordReader& record, std::string& magic, std::int32_t& version, Preset& preset,
                std::int32_t& count, std::string& error)
{
    // The count is the parameter count for a program and the program count for a bank.
    BigEndianReader& in = record.in();
    if (!in.getTag(magic) || !in.getInt(version) || !in.getInt(preset.uniqueId) ||
        !in.getInt(preset.pluginVersion) || !in.getInt(count))
        return record.truncated("a header");
    if (count < 0) {
        error = "its count " + std::to_string(count) + " is negative";
        return false;
    }
    return true;
}

bool readChunk(RecordReader& record, std::vector<std::uint8_t>& chunk, std::string& error)
{
    std::int32_t size = 0;
    if (!record.in().getInt(size))
        return record.truncated("the chunk's size");
    if (size < 0 || static_cast<std::size_t>(size) > record.in().left()) {
        error = "its chunk size " + std::to_string(size) + " does not fit the " +
                std::to_string(record.in().left()) + " bytes that follow";
        return false;
    }
    record.in().getBytes(chunk, static_cast<std::size_t>(size));
    return true;
}

bool readParameters(RecordReader& record, std::int32_t count, std::vector<float>& values, std::string& error)
{
    // The check comes before resize, so a huge count allocates nothing, and afterwards every
    // getFloat has its four bytes.
    if (static_cast<std::size_t>(count) > record.in().left() / 4) {
        error = "it promises " + std::to_string(count) + " parameters, its size holds " +
                std::to_string(record.in().left() / 4);
        return false;
    }
    values.resize(static_cast<std::size_t>(count));
    for (float& value : values)
        record.in().getFloat(value);
    return true;
}

// A program record, alone in a file or within a bank (where only 'FxCk' may appear).
bool readProgram(BigEndianReader& outer, Preset& preset, bool inBank, std::string& error)
{
    RecordReader record(outer, error);
    if (!record.valid())
        return false;
    std::string magic;
    std::int32_t version = 0;
    Preset header;
    std::int32_t count = 0;
    if (!readHeader(record, magic, version, header, count, error))
        return false;
    const bool chunk = magic == "FPCh";
    // Inside a bank only 'FxCk' is accepted; on its own a program may be 'FxCk' or 'FPCh'.
    if (magic != "FxCk" && (inBank || !chunk)) {
        error = "its program record is '" + RecordReader::printable(magic) + "', not " +
                (inBank ? "'FxCk'" : "'FxCk' or 'FPCh'");
        return false;
    }
    // A bank's programs share its ID and the first one's parameter count.
    if (inBank && preset.programs.empty())
        preset.parameterCount = count;
    // Every later program must match the bank's ID and the first program's count. The program is
    // named by its zero-based index, which is the number of programs read so far.
    if (inBank && (header.uniqueId != preset.uniqueId || count != preset.parameterCount)) {
        error = "its program " + std::to_string(preset.programs.size()) +
                " belongs to another plug-in or has another parameter count";
        return false;
    }
    PresetProgram program;
    if (!record.in().getText(program.name, kNameBytes))
        return record.truncated("a program's name");
    // For a program on its own, the preset's fields come from this header, and they are set only
    // after the name has been read.
    if (!inBank) {
        preset.isChunk = chunk;
        preset.uniqueId = header.uniqueId;
        preset.pluginVersion = header.pluginVersion;
        preset.parameterCount = count;
    }
    // Parameters go into the program, a chunk into the preset.
    if (chunk ? !readChunk(record, preset.chunk, error) : !readParameters(record, count, program.parameters, error))
        return false;
    preset.programs.push_back(program);
    return true;
}

bool readBank(BigEndianReader& outer, Preset& preset, std::string& error)
{
    RecordReader record(outer, error);
    if (!record.valid())
        return false;
    std::string magic;
    std::int32_t version = 0;
    // The bank's header fills the preset directly, with its count going to programCount.
    if (!readHeader(record, magic, version, preset, preset.programCount, error))
        return false;
    preset.isBank = true;
    preset.isChunk = magic == "FBCh";
    if (version >= kBankVersionWithCurrent) {
        std::int32_t current = 0;
        if (!record.in().getInt(current))
            return record.truncated("the bank's header");
        preset.currentProgram = current;
    }
    // When a current program was read, its four bytes are part of the 128 reserved bytes, so only
    // 124 are skipped.
    if (!record.in().skip(kBankReservedBytes - (preset.currentProgram ? 4 : 0)))
        return record.truncated("the bank's header");
    if (preset.isChunk)
        return readChunk(record, preset.chunk, error);
    // The smallest program record has a header and a name: more cannot fit.
    const std::size_t smallest = 7 * 4 + kNameBytes;
    // The smallest program record is 56 bytes, so, for example, 560 bytes left allow at most 10
    // programs.
    if (static_cast<std::size_t>(preset.programCount) > record.in().left() / smallest) {
        error = "it promises " + std::to_string(preset.programCount) + " programs, its size holds fewer";
        return false;
    }
    for (std::int32_t p = 0; p < preset.programCount; ++p) {
        // Each program is a nested 'CcnK' record read from the bank's own reader, so none can
        // reach past the bank's byteSize.
        if (!readProgram(record.in(), preset, true, error))
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePreset(const Preset& preset)
{
    BigEndianWriter out;
    if (!preset.isBank) {
        // A preset with no programs stored writes a default program.
        putProgram(out, preset, preset.programs.empty() ? PresetProgram{} : preset.programs[0], preset.isChunk);
        return out.bytes();
    }
    putHeader(out, preset.isChunk ? "FBCh" : "FxBk", kBankVersionWithCurrent, preset, preset.programCount);
    // Banks are always written as version 2, so the current-program field is always present, and
    // it is 0 when none is set.
    out.putInt(preset.currentProgram.value_or(0));
    out.putText("", kBankReservedBytes - 4);
    if (preset.isChunk) {
        putChunk(out, preset.chunk);
    } else {
        for (const PresetProgram& program : preset.programs)
            putProgram(out, preset, program, false);
    }
    // Only the bank's own size is patched here; putProgram has already patched each program's
    // size.
    patchByteSize(out, 0);
    return out.bytes();
}

bool decodePreset(const std::vector<std::uint8_t>& bytes, Preset& preset, std::string& error)
{
    preset = Preset{};
    BigEndianReader in(bytes.data(), bytes.data() + bytes.size());
    // 12 bytes are needed to reach the kind tag at offset 8.
    if (bytes.size() < 12) {
        error = "truncated: it is " + std::to_string(bytes.size()) + " bytes long";
        return false;
    }
    const std::string magic(reinterpret_cast<const char*>(bytes.data()) + 8, 4);
    if (magic == "FxBk" || magic == "FBCh")
        return readBank(in, preset, error);
    // Input that does not start with 'CcnK' also goes to readProgram, so that RecordReader reports
    // what it starts with.
    if (magic == "FxCk" || magic == "FPCh" || std::string(reinterpret_cast<const char*>(bytes.data()), 4) != "CcnK")
        return readProgram(in, preset, false, error);
    // Reached only for a 'CcnK' record of an unknown kind.
    error = "its kind '" + RecordReader::printable(magic) + "' is none of 'FxCk', 'FPCh', 'FxBk' and 'FBCh'";
    return false;
}
