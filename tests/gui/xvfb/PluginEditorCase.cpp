#include "PluginEditorCase.h"

BmpSize PluginEditorCase::skinSize(const std::string& path)
{
    const std::string file = std::string(PLUGIN_SOURCES) + "/" + path;
    const BmpSize size = readBmpSize(file);
    if (size.height <= 0)
        problem += (problem.empty() ? "cannot read " : ", ") + file;
    return size;
}
