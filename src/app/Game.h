#pragma once
// One run of the program: set up from the options, loop frames, report, and return the exit status.
#include <string>
#include <vector>

namespace pr::app {

int Main(const std::vector<std::string>& args);

}  // namespace pr::app
