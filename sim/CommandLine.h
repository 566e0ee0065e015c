// The simulator's command line: its options, where the device lives, where the scenario comes
// from, and the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

// Runs the program with its arguments (the program's own name left out). Commands come from
// the scenario file, or from `input` when none is given; the phone's output goes to `out`,
// messages to `errors`. The exit status: 0 when every line ran, 2 for a malformed argument or
// line, 1 for any other failure (an unusable device folder or scenario file, a line the phone
// could not carry out).
int runCommandLine(const std::vector<std::string>& arguments, std::istream& input, std::ostream& out,
                   std::ostream& errors);

}  // namespace sim
