// The program's command line: options, where the device lives, where the scenario comes from,
// and the exit status for each way a run can go.
#include "support/TemporaryDirectory.h"

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <istream>
#include <streambuf>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
protected:
    struct Outcome {
        int status;
        std::string out, errors;
    };

    Outcome run(const std::vector<std::string>& arguments, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, errors;
        const int status = sim::runCommandLine(arguments, in, out, errors);
        return {status, out.str(), errors.str()};
    }

    fs::path write(const std::string& name, const std::string& contents) const {
        const fs::path file = folder_.path() / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    std::string root() const { return (folder_.path() / "device").string(); }

    testing_support::TemporaryDirectory folder_;
};

TEST_F(CommandLine, EachWayARunCanGoHasItsStatusAndMessage) {
    const std::string scenario = write("boot.scenario", "boot\ninspect\n").string();
    const std::string withMark = write("marked.scenario", "\xEF\xBB\xBF" "boot\n").string();
    const std::string failing = write("failing.scenario", "boot\nalert dismiss\n").string();
    const std::string aFile = write("file", "").string();
    const std::string missing = (folder_.path() / "missing.scenario").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string errors;
    };
    for (const Case& c : {
             Case{{"--root", root(), scenario}, "", 0, ""},
             Case{{"--root", root(), withMark}, "", 0, ""},
             Case{{"--root", root(), "--trace"}, "boot\n", 0, ""},
             Case{{"--root", root(), failing}, "", 1, "line 2: no alert is showing\n"},
             Case{{"--root", root()}, "boot\nfly\n", 2, "line 2: unknown command \"fly\"\n"},
             Case{{"--fly"}, "", 2, "tarnwick-sim: unknown option \"--fly\" (see --help)\n"},
             Case{{"-\x1B"}, "", 2, "tarnwick-sim: unknown option \"-\\x1B\" (see --help)\n"},
             Case{{"--root"}, "", 2, "tarnwick-sim: --root needs a folder\n"},
             Case{{"--root", ""}, "", 2, "tarnwick-sim: --root needs a folder\n"},
             Case{{scenario, scenario}, "", 2, "tarnwick-sim: one scenario at most (see --help)\n"},
             Case{{"--root", root(), folder_.path().string()}, "", 1,
                  "tarnwick-sim: the scenario \"" + folder_.path().string() + "\" is a folder, not a file\n"},
             Case{{"--root", root(), missing}, "", 1, "tarnwick-sim: the scenario \"" + missing + "\" does not exist\n"},
             Case{{"--root", aFile, scenario}, "", 1, "tarnwick-sim: the device folder \"" + aFile + "\" is not a folder\n"},
             Case{{"--root", aFile + "/device", scenario}, "", 1,
                  "tarnwick-sim: the device folder \"" + aFile + "/device\" cannot be made: Not a directory\n"},
         }) {
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.status, c.status) << testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.errors, c.errors) << testing::PrintToString(c.arguments);
    }
}

TEST_F(CommandLine, HelpDocumentsTheCommandsAndTheExitStatus) {
    const Outcome outcome = run({"--root", root(), "--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("usage: tarnwick-sim [--root DIR] [--trace] [SCENARIO]\n"));
    for (const char* mentioned : {"Exit status", "UTF-8", "3600 seconds", "  screenshot FILE\n"})
        EXPECT_NE(outcome.out.find(mentioned), std::string::npos) << mentioned;
    EXPECT_FALSE(fs::exists(root())) << "help touches no device";
}

// Standard input that gives one line, then fails as a read of a folder or a broken pipe does.
class BreakingInput : public std::streambuf {
public:
    BreakingInput() { setg(line_, line_, line_ + sizeof line_ - 1); }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    char line_[6] = "boot\n";
};

TEST_F(CommandLine, InputThatCannotBeReadToItsEndFails) {
    BreakingInput broken;
    std::istream input(&broken);
    std::ostringstream out, errors;
    EXPECT_EQ(sim::runCommandLine({"--root", root()}, input, out, errors), 1);
    EXPECT_EQ(errors.str(), "cannot read the scenario past line 1\n");
}

TEST_F(CommandLine, WithoutARootTheDeviceLivesOneRun) {
    const fs::path temporary = folder_.path() / "tmp";
    fs::create_directory(temporary);
    const char* before = std::getenv("TMPDIR");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TMPDIR", temporary.c_str(), 1);
    const Outcome outcome = run({}, "boot\ninspect\n");
    if (saved) setenv("TMPDIR", saved->c_str(), 1);
    else unsetenv("TMPDIR");

    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("hasBeenLaunchedBefore: NO!"), std::string::npos) << "a first install";
    EXPECT_TRUE(fs::is_empty(temporary)) << "the device is gone";
}

}  // namespace
