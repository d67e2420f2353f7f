#include "HeadlessEditBox.h"

HeadlessEditBox::HeadlessEditBox(const EditBoxSpec& spec, EditBoxClient& client, std::function<void()> onGone)
    : spec_(spec), client_(client), onGone_(std::move(onGone)), text_(spec.text.substr(0, kLimit))
{
}

HeadlessEditBox::~HeadlessEditBox()
{
    if (onGone_)
        onGone_();
}

void HeadlessEditBox::type(const std::string& characters)
{
    if (allSelected_) {
        text_.clear();
        allSelected_ = false;
    }
    text_ += characters;
    if (text_.size() > kLimit)
        text_.resize(kLimit);
}
