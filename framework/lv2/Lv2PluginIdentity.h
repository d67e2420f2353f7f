// The URIs of the one effect a library wraps; each library's build defines them, under
// the suite's URI base.
#pragma once

extern const char* const kLv2PluginUri;
extern const char* const kLv2UiUri;

// The key the plug-in's state is saved under.
constexpr const char* kLv2StateParametersUri = "urn:vorlakware:lv2:state#parameters";
