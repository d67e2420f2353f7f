/*
 * Keeps the box's text within kLimit characters from construction on, and runs onGone on
 * destruction so the owning window can drop its pointer to the box.
 */
#include "HeadlessEditBox.h"

HeadlessEditBox::HeadlessEditBox(const EditBoxLayout& layout, EditBoxClient& client, std::function<void()> onGone)
    : layout_(layout), client_(client), onGone_(std::move(onGone)), text_(layout.text.substr(0, kLimit))
{
}

HeadlessEditBox::~HeadlessEditBox()
{
    if (onGone_)
        onGone_();
}

void HeadlessEditBox::type(const std::string& characters)
{
    // Only the first typing after opening replaces the preselected text.
    if (allSelected_) {
        text_.clear();
        allSelected_ = false;
    }
    text_ += characters;
    if (text_.size() > kLimit)
        text_.resize(kLimit);
}
