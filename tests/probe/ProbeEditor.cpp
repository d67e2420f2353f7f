/*
 * Implements the probe editor so that each request answers with a value derived from its input,
 * and a test can tell which call reached it. Closing and deletion each read parameter 1 through
 * the effect and report it to the host. The constructor passes the editor to the effect's
 * installEditor before any request can arrive.
 */
#include "ProbeEditor.h"

#include "ProbeEffect.h"

namespace {

std::int32_t packKey(const VstKeyCode* key)
{
    // A null key packs to 0. For character 97, virt 3 and modifier 1 the result is 97<<16 | 3<<8 |
    // 1 = 6357761, and a release of the same key answers -6357761.
    return key ? (key->character << 16) | (key->virt << 8) | key->modifier : 0;
}

}  // namespace

ProbeEditor::ProbeEditor(ProbeEffect* effect) : HostEditor(effect), probe_(effect)
{
    effect->installEditor(this);
}

ProbeEditor::~ProbeEditor()
{
    probe_->report(ProbeEffect::editorDeleted, 1, probe_->storedParameter(1));
}

std::int32_t ProbeEditor::editorRect(ERect** rect)
{
    *rect = &rect_;
    return 1;
}

std::int32_t ProbeEditor::openEditor(void* parentWindow)
{
    HostEditor::openEditor(parentWindow);
    return 1;
}

void ProbeEditor::closeEditor()
{
    ++closes;
    probe_->report(ProbeEffect::editorClosing, 1, probe_->storedParameter(1));
}

void ProbeEditor::idleTick()
{
    ++idles;
    HostEditor::idleTick();
}

std::int32_t ProbeEditor::handleKeyPress(VstKeyCode* key)
{
    return packKey(key);
}

std::int32_t ProbeEditor::handleKeyRelease(VstKeyCode* key)
{
    return -packKey(key);
}

std::int32_t ProbeEditor::setDialMode(std::int32_t mode)
{
    // Mode 0 answers 1, so a test can see that the mode it sent arrived.
    return mode + 1;
}
