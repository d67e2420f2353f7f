// The checks of the battery, in the order a run takes them; each file holds one.
#pragma once

#include "ValidationCheck.h"

#include <memory>

std::unique_ptr<ValidationCheck> makeLoadCycleCheck();           // load and unload
std::unique_ptr<ValidationCheck> makeTwoInstancesCheck();        // two instances
std::unique_ptr<ValidationCheck> makeProcessingSweepCheck();     // processing sweep
std::unique_ptr<ValidationCheck> makeInPlaceCheck();             // in-place buffers
std::unique_ptr<ValidationCheck> makeAddingReplacingCheck();     // adding and replacing
std::unique_ptr<ValidationCheck> makeNullBuffersCheck();         // null buffers
std::unique_ptr<ValidationCheck> makeParameterFuzzCheck();       // parameter fuzz
std::unique_ptr<ValidationCheck> makeSubBlockAutomationCheck();  // sub-block automation
std::unique_ptr<ValidationCheck> makeCallOrderFuzzCheck();       // call-order fuzz
std::unique_ptr<ValidationCheck> makeHostAnswersCheck();         // host answers
std::unique_ptr<ValidationCheck> makeTextBufferCheck();          // text buffers
std::unique_ptr<ValidationCheck> makeEventsCheck();              // events
std::unique_ptr<ValidationCheck> makeEditorCheck();              // editor
std::unique_ptr<ValidationCheck> makeDenormalCheck();            // denormals on silence
std::unique_ptr<ValidationCheck> makeNonFiniteInputCheck();      // non-finite input
std::unique_ptr<ValidationCheck> makeParameterRoundTripCheck();  // parameter round trip
std::unique_ptr<ValidationCheck> makeProgramsCheck();            // programs
std::unique_ptr<ValidationCheck> makeChunksCheck();              // chunks
