// The battery: every check in the order a run takes them, and how one is run.
#pragma once

#include "ValidationCheck.h"

#include <memory>
#include <vector>

std::vector<std::unique_ptr<ValidationCheck>> validationBattery();

// Runs one check: timed, its blocks counted; an exception from the check is a failure
// (a plug-in that cannot be started stops the run).
CheckOutcome runValidationCheck(ValidationCheck& check, const ValidationSettings& settings);
