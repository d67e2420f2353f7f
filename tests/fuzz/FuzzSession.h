// One fuzz input played as a host: the effect created through the library's entry, then
// one operation after another decoded from the bytes until they run out.
//
// Input layout: a start byte (bit 0: open, set 44100 Hz and 512 frames and resume first),
// then operations, each an operation byte and its fields as ByteReader reads them.
#pragma once

#include "ByteReader.h"
#include "FiniteOutputWatch.h"
#include "FuzzHost.h"

#include "platform/headless/HeadlessPlatform.h"

#include <cstdint>
#include <vector>

class FuzzSession {
public:
    FuzzSession();
    ~FuzzSession();
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

    void run(ByteReader& input);

private:
    enum Operation : std::uint8_t {
        kDispatch,
        kSetParameter,
        kGetParameter,
        kProcessAdding,
        kProcessReplacing,
        kRestart,
        kProcessEvents,
        kSetChunk,
        kTransport,
        kEditorOpen,
        kEditorIdle,
        kEditorClose,
        kUserPress,
        kUserTyping,
        kWindowPaint,
        kHostDestroysWindow,
        kClockAdvance,
        kCloseAndRecreate,
        kOperationCount,
    };

    bool create();
    void close();
    void operate(Operation operation, ByteReader& input);
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);

    void dispatchAny(ByteReader& input);
    void setParameter(ByteReader& input);
    void getParameter(ByteReader& input);
    void process(ByteReader& input, bool replacing);
    void restart(ByteReader& input);
    void processEvents(ByteReader& input);
    void setChunk(ByteReader& input);
    void openEditor(ByteReader& input);
    void userPress(ByteReader& input);
    void userTyping(ByteReader& input);
    void windowPaint(ByteReader& input);
    void checkParameters();

    // The zeroed block a pointer argument points at, with the input's text at its start
    // when asked.
    void* pointerArgument(std::uint8_t choice, ByteReader& input);

    FuzzHost host_;
    HeadlessPlatform platform_;
    AEffect* effect_ = nullptr;
    FiniteOutputWatch watch_;
    std::int32_t creations_ = 0;
    std::int32_t editorOpenings_ = 0;
    std::int64_t framesLeft_;
    std::vector<unsigned char> pointerBlock_;
    std::vector<unsigned char> secondBlock_;
    std::vector<unsigned char> hostWindow_;
};
