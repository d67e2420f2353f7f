// The battery: every check in the order a run takes them, and how one is run.
#pragma once

#include "ValidationCheck.h"

#include <memory>
#include <string>
#include <vector>

std::vector<std::unique_ptr<ValidationCheck>> validationBattery();

// The checks of the battery named (as the report names them, in any case), in battery
// order; all of them when no name is given. A name no check has goes to unknown.
std::vector<std::unique_ptr<ValidationCheck>> selectedChecks(const std::vector<std::string>& names,
                                                             std::string& unknown);

// Runs one check: timed, its blocks counted; an exception from the check is a failure
// (a plug-in that cannot be started stops the run).
CheckOutcome runValidationCheck(ValidationCheck& check, const ValidationSettings& settings);
