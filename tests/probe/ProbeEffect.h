// A minimal effect built on the framework, for testing the host interface itself:
// two programs, three parameters (the first a gain), an editor that can be refused.
#pragma once

#include "host/EffectExtended.h"

#include <atomic>
#include <cstdint>
#include <memory>

// What effVendorSpecific answers, by its index.
enum ProbeQuery : std::int32_t {
    counter = 1,             // the counter named by the value
    moduleInstanceSet = 2,   // 1 when the library load routine stored the module handle
};

class ProbeEffect : public EffectExtended {
public:
    static constexpr std::int32_t kUniqueId = fourCharCode("PrbE");
    static constexpr std::int32_t kParameters = 3;
    static constexpr std::int32_t kPrograms = 2;

    // Counters a test reads back through effVendorSpecific (index ProbeQuery::counter, value the counter).
    enum Counter : std::int32_t { opens, closes, suspends, resumes, editorCloses, editorIdles, counterCount };

    // What the editor reports to the host (audioMasterVendorSpecific, this as the index,
    // the parameter index as the value, what it read as opt) when it reads its effect
    // while closing and while being deleted.
    enum EditorReport : std::int32_t { editorClosing = 1, editorDeleted = 2 };

    ProbeEffect(audioMasterCallback host, bool editorAvailable);

    // The stored value, read without a virtual call: it reads freed memory (which the
    // address sanitizer reports) when the effect's own state is already gone.
    float storedParameter(std::int32_t index) const { return parameters_[index].load(std::memory_order_relaxed); }
    void report(EditorReport what, std::int32_t index, float value);

    void setParameterValue(std::int32_t index, float value) override;
    float parameterValue(std::int32_t index) override;
    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;
    void onOpen() override;
    void onClose() override;
    void onSuspend() override;
    void onResume() override;
    void copyProgramName(char* text) override;
    void copyParameterName(std::int32_t index, char* text) override;
    void copyParameterLabel(std::int32_t index, char* text) override;
    void copyParameterDisplay(std::int32_t index, char* text) override;
    float vuLevel() override;
    // Answers 2 for a preset and 1 for a bank, so the flag the dispatcher passes shows.
    std::int32_t saveChunk(void** data, bool isPreset) override;
    // Answers byteSize x 2 plus the preset flag.
    std::int32_t loadChunk(void* data, std::int32_t byteSize, bool isPreset) override;
    VstIntPtr vendorCall(std::int32_t a, VstIntPtr b, void* ptr, float opt) override;
    bool effectNameText(char* text) override;
    bool vendorText(char* text) override;
    bool productText(char* text) override;
    std::int32_t vendorVersionNumber() override;
    std::int32_t answerCanDo(char* text) override;

private:
    // On the heap, so that a read after the effect's destructor is a use after free.
    std::unique_ptr<std::atomic<float>[]> parameters_{new std::atomic<float>[kParameters]{}};
    std::int32_t counters_[counterCount] = {};
    char chunk_[4] = {'p', 'r', 'b', 0};
};
