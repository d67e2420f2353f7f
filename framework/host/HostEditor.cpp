#include "HostEditor.h"

#include "EffectExtended.h"

HostEditor::HostEditor(EffectExtended* effect)
    : effect_(effect),
      parameterCount_(effect ? effect->parameterCount() : 0),
      changed_(new std::atomic<bool>[static_cast<std::size_t>(parameterCount_ > 0 ? parameterCount_ : 0)])
{
    for (std::int32_t i = 0; i < parameterCount_; ++i)
        changed_[i].store(false, std::memory_order_relaxed);
}

HostEditor::~HostEditor() = default;

void HostEditor::idleTick()
{
    if (takeUpdate())
        applyUpdate();
}

bool HostEditor::takeUpdate()
{
    // The flag is taken before the parameters are looked at: a change noted meanwhile
    // sets it again and is seen at the next pass.
    if (updatePending_.exchange(0, std::memory_order_acquire) == 0)
        return false;
    for (std::int32_t i = 0; i < parameterCount_; ++i) {
        if (changed_[i].exchange(false, std::memory_order_acquire))
            onParameterChanged(i, effect_->parameterValue(i));
    }
    return true;
}
