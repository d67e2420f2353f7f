/*
 * Implements the scripted host. A PluginInstance does the loading and dispatching, while this
 * class adds the script, the call log and a simulated transport. Every host call from the effect
 * arrives at respond, which logs it under a mutex and answers from the script first, then from the
 * time record for audioMasterGetTime, and otherwise with 0. Processing splits a buffer into blocks
 * of the last block size sent. In play mode, the time record is recomputed before each block from
 * the running sample position.
 */
#include "TestHost.h"

#include "host/EffectOpcodes.h"
#include "platform/SharedLibrary.h"

#include <algorithm>
#include <cmath>

std::string TestHost::libraryFile(const std::string& pluginName)
{
    // For example, "VORTREM" becomes "VORTREM" followed by the platform's library suffix.
    return pluginName + SharedLibrary::fileSuffix();
}

TestHost::TestHost(const std::string& pluginName)
{
    // The result of load is not checked here; tests ask libraryLoaded and loadError instead.
    plugin_.load(libraryFile(pluginName));
    entry_ = plugin_.entryPoint("main");
    // The version answer is scripted first, so a later answer call from a test for the same opcode
    // replaces it.
    answer(audioMasterVersion, PluginInstance::kHostVersion);
}

TestHost::TestHost(PluginEntryFunction entry) : entry_(entry)
{
    answer(audioMasterVersion, PluginInstance::kHostVersion);
}

TestHost::~TestHost()
{
    close();
}

bool TestHost::libraryLoaded() const
{
    // A host built from an entry function has no library and counts as loaded.
    return !plugin_.library() || plugin_.library()->isLoaded();
}

std::string TestHost::loadError() const
{
    return plugin_.library() ? plugin_.library()->error() : std::string();
}

void* TestHost::exported(const char* name) const
{
    return plugin_.library() ? plugin_.library()->symbol(name) : nullptr;
}

AEffect* TestHost::start()
{
    return plugin_.start(entry_);
}

AEffect* TestHost::startAndResume(float sampleRate, std::int32_t blockSize)
{
    // If start fails, nothing is dispatched.
    if (!start())
        return nullptr;
    dispatch(effOpen);
    setSampleRate(sampleRate);
    setBlockSize(blockSize);
    resume();
    return effect();
}

VstIntPtr TestHost::close()
{
    return plugin_.close();
}

void TestHost::answer(std::int32_t opcode, VstIntPtr value)
{
    // The value is captured by copy. A later answer for the same opcode replaces this one.
    answers_[opcode] = [value](const HostCall&) { return value; };
}

void TestHost::answer(std::int32_t opcode, HostAnswer function)
{
    answers_[opcode] = std::move(function);
}

std::vector<HostCall> TestHost::calls() const
{
    std::lock_guard<std::mutex> lock(logMutex_);
    // A copy is returned, so the caller never holds the log outside the lock.
    return calls_;
}

std::size_t TestHost::countOf(std::int32_t opcode) const
{
    std::lock_guard<std::mutex> lock(logMutex_);
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [opcode](const HostCall& c) { return c.opcode == opcode; }));
}

void TestHost::clearCalls()
{
    std::lock_guard<std::mutex> lock(logMutex_);
    calls_.clear();
}

VstIntPtr TestHost::respond(const HostCall& call)
{
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        calls_.push_back(call);
    }
    auto scripted = answers_.find(call.opcode);
    if (scripted != answers_.end())
        return scripted->second(call);
    if (call.opcode == audioMasterGetTime)
        return timeAvailable_ ? reinterpret_cast<VstIntPtr>(&time_) : 0;
    return 0;
}

VstIntPtr TestHost::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return plugin_.dispatch(opcode, index, value, ptr, opt);
}

std::string TestHost::text(std::int32_t opcode, std::int32_t index)
{
    return plugin_.text(opcode, index);
}

std::string TestHost::parameterName(std::int32_t index)
{
    return plugin_.parameterName(index);
}

std::string TestHost::parameterLabel(std::int32_t index)
{
    return plugin_.parameterLabel(index);
}

std::string TestHost::parameterDisplay(std::int32_t index)
{
    return plugin_.parameterDisplay(index);
}

std::string TestHost::programName()
{
    return text(effGetProgramName);
}

void TestHost::setParameter(std::int32_t index, float value)
{
    plugin_.setParameter(index, value);
}

float TestHost::parameter(std::int32_t index)
{
    return plugin_.parameter(index);
}

void TestHost::selectProgram(std::int32_t program)
{
    plugin_.selectProgram(program);
}

void TestHost::setSampleRate(float rate)
{
    sampleRate_ = rate;
    // The time record's rate is also updated, so audioMasterGetTime reports it even when play mode
    // is off.
    time_.sampleRate = rate;
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
}

void TestHost::setBlockSize(std::int32_t frames)
{
    blockSize_ = frames;
    dispatch(effSetBlockSize, 0, frames);
}

void TestHost::resume()
{
    dispatch(effMainsChanged, 0, 1);
}

void TestHost::suspend()
{
    dispatch(effMainsChanged, 0, 0);
}

void TestHost::setTransport(double ppqPos, double barStartPos, std::int32_t flags)
{
    timeAvailable_ = true;
    // setTransport leaves play mode, so beforeBlock no longer overwrites the fixed position.
    playing_ = false;
    time_.ppqPos = ppqPos;
    time_.barStartPos = barStartPos;
    time_.flags = flags;
}

void TestHost::play(double bpm, int beatsPerBar, double startPpq)
{
    timeAvailable_ = true;
    playing_ = true;
    bpm_ = bpm;
    beatsPerBar_ = beatsPerBar;
    startPpq_ = startPpq;
    samplePosition_ = 0.0;
    setTempo(bpm);
    // Filling the time record at once means a time request made before the first block already
    // sees the start position.
    beforeBlock(0);
}

void TestHost::withoutTimeInfo()
{
    timeAvailable_ = false;
    playing_ = false;
}

void TestHost::setTempo(double bpm)
{
    // For example, 120.5 bpm answers 1205000, rounded to the nearest integer.
    const auto tempo = static_cast<VstIntPtr>(std::llround(bpm * 10000.0));
    answer(audioMasterTempoAt, tempo);
    time_.tempo = bpm;
}

void TestHost::beforeBlock(std::int32_t)
{
    if (!playing_)
        return;
    // At 120 bpm and 44100 Hz, 44100 processed samples advance the position by 2 quarter notes. A
    // ppq of 5.5 with 4 beats per bar puts the bar start at floor(5.5/4)*4 = 4.
    const double ppq = startPpq_ + samplePosition_ * bpm_ / (60.0 * sampleRate_);
    time_.samplePos = samplePosition_;
    time_.sampleRate = sampleRate_;
    time_.ppqPos = ppq;
    time_.tempo = bpm_;
    time_.barStartPos = std::floor(ppq / beatsPerBar_) * beatsPerBar_;
    time_.timeSigNumerator = beatsPerBar_;
    time_.timeSigDenominator = 4;
    time_.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
}

void TestHost::afterBlock(std::int32_t frames)
{
    // Advancing by the frames just processed lets the next block's position follow on.
    samplePosition_ += frames;
}

template <typename Run>
void TestHost::inBlocks(std::size_t frames, Run run)
{
    // The block is at least 1 frame, so a zero or negative block size cannot stop the loop
    // advancing.
    const std::size_t block = static_cast<std::size_t>(std::max<std::int32_t>(1, blockSize_));
    for (std::size_t start = 0; start < frames; start += block) {
        // The last block may be shorter: 1000 frames at a block size of 512 run as 512 and then
        // 488.
        const auto count = static_cast<std::int32_t>(std::min(block, frames - start));
        beforeBlock(count);
        run(start, count);
        afterBlock(count);
    }
}

StereoBuffer TestHost::process(const StereoBuffer& input)
{
    // The input is copied because the process calls take non-const channel pointers, so the
    // caller's buffer is never handed to the effect.
    StereoBuffer in = input;
    StereoBuffer out(input.frames());
    // Without an effect the result is silence with the input's length.
    if (!effect())
        return out;
    inBlocks(input.frames(), [&](std::size_t start, std::int32_t count) {
        float* inputs[2] = {in.left.data() + start, in.right.data() + start};
        float* outputs[2] = {out.left.data() + start, out.right.data() + start};
        plugin_.processReplacing(inputs, outputs, count);
    });
    return out;
}

StereoBuffer TestHost::processAdding(const StereoBuffer& input, const StereoBuffer& outputBefore)
{
    StereoBuffer in = input;
    // The output starts from outputBefore, so the effect adds onto it. outputBefore must have at
    // least as many frames as input.
    StereoBuffer out = outputBefore;
    if (!effect())
        return out;
    inBlocks(input.frames(), [&](std::size_t start, std::int32_t count) {
        float* inputs[2] = {in.left.data() + start, in.right.data() + start};
        float* outputs[2] = {out.left.data() + start, out.right.data() + start};
        plugin_.processAdding(inputs, outputs, count);
    });
    return out;
}

StereoBuffer TestHost::processConstant(std::size_t frames, float left, float right)
{
    return process(StereoBuffer(frames, left, right));
}

void TestHost::processInPlace(StereoBuffer& buffer)
{
    if (!effect())
        return;
    inBlocks(buffer.frames(), [&](std::size_t start, std::int32_t count) {
        float* channels[2] = {buffer.left.data() + start, buffer.right.data() + start};
        // The same pointers serve as input and output.
        plugin_.processReplacing(channels, channels, count);
    });
}

VstIntPtr TestHost::sendEvents(EventList& events)
{
    return dispatch(effProcessEvents, 0, 0, events.get());
}

VstIntPtr TestHost::sendEvents(std::initializer_list<VstMidiEvent> events)
{
    // The list lives only for this call, so the pointers given to the effect are valid only during
    // the dispatch.
    EventList list(events);
    return sendEvents(list);
}
