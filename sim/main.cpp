// tarnwick-sim: boots a simulated phone with Tarnwick installed and runs a scenario.
#include "CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The C library reads a folder given as standard input as an empty file.
bool standardInputIsFolder() {
    struct stat info {};
    return ::fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // A stream without a buffer cannot be read at all: a run that reads it says so.
    std::istream unreadable(nullptr);
    return sim::runCommandLine(arguments, standardInputIsFolder() ? unreadable : std::cin, std::cout, std::cerr);
}
