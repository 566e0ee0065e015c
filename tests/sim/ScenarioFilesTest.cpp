// The scenarios that come with the simulator: each runs to its end on a fresh device, and
// writes every screenshot it names.
#include "CommandLine.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The files a scenario's screenshot lines name.
std::vector<fs::path> screenshotsNamed(const fs::path& scenario) {
    std::vector<fs::path> files;
    std::ifstream lines(scenario);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command, file;
        if (words >> command >> file && command == "screenshot") files.push_back(file);
    }
    return files;
}

TEST(ScenarioFiles, EachRunsToItsEndAndWritesItsScreenshots) {
    std::size_t ran = 0;
    for (const auto& entry : fs::directory_iterator(TARNWICK_SCENARIOS_DIR)) {
        if (entry.path().extension() != ".scenario") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++ran;
        // Screenshots land beside the working folder, as when run from the repository's root.
        sim::TemporaryDirectory work;
        const fs::path previous = fs::current_path();
        fs::current_path(work.path());
        std::istringstream noInput;
        std::ostringstream out, errors;
        const int status = sim::runCommandLine({"--root", (work.path() / "device").string(), entry.path().string()},
                                               noInput, out, errors);
        fs::current_path(previous);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(errors.str(), "");
        for (const fs::path& screenshot : screenshotsNamed(entry.path()))
            EXPECT_GT(fs::file_size(work.path() / screenshot), 0u) << screenshot;
    }
    EXPECT_GE(ran, 2u) << "the demo and the quick-switch list";
}

}  // namespace
