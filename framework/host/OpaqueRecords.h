// Host-interface records that no plug-in here reads or fills; they pass through as pointers.
#pragma once

struct VstPinProperties;
struct VstParameterProperties;
struct VstOfflineTask;
struct VstAudioFile;
struct VstVariableIo;
struct VstWindow;
struct VstFileSelect;
struct VstPatchChunkInfo;
struct MidiProgramName;
struct MidiProgramCategory;
struct MidiKeyName;
