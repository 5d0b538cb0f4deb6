// The scenario tables as JSON, for the web page's driver, which runs the steps in a
// browser as they are written here and reads no table itself. Every step is an
// object whose "step" names it, with its parts already taken apart: a key chord as
// {key, letter, shift, control, alt}, a point as numbers, a box as title and lines.
#pragma once

#include <string>
#include <vector>

#include "scenarios/ScenarioTable.h"

namespace peri::test {

// {"step": …, "line": …, and the step's own members}
std::string StepJson(const Step& step);
// {"tables": [{"table": "window.scenarios", "scenarios": [{"name": …, "steps": [...]}]}]}
std::string TablesJson(const std::vector<ScenarioTable>& tables);

}  // namespace peri::test
