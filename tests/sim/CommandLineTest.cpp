// The program's command line: options, where the device lives, where the scenario comes from,
// and the exit status for each way a run can go.
#include "support/PlistWithNul.h"

#include "CommandLine.h"
#include "Simulator.h"
#include "TemporaryDirectory.h"

#include "core/DeviceConfig.h"
#include "core/FileSystem.h"
#include "core/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <istream>
#include <map>
#include <streambuf>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder. root() names a "device" folder inside it that no run
// has made yet, so the first run with --root installs a device there.
class CommandLine : public ::testing::Test {
protected:
    // The exit status with everything written to standard output and standard error.
    struct Outcome {
        int status;
        std::string out, errors;
    };

    // Runs the command line with string streams standing in for standard input, output and error,
    // so each case can check all three.
    Outcome run(const std::vector<std::string>& arguments, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, errors;
        const int status = sim::runCommandLine(arguments, in, out, errors);
        return {status, out.str(), errors.str()};
    }

    // Writes the file in binary mode, so bytes such as a leading mark or a missing final newline
    // reach the program unchanged.
    fs::path write(const std::string& name, const std::string& contents) const {
        const fs::path file = folder_.path() / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    std::string root() const { return (folder_.path() / "device").string(); }

    sim::TemporaryDirectory folder_;
};

// Status 0 is a finished run. Status 1 is a run that failed: a scenario line that failed, or a
// scenario or device folder that cannot be used. Status 2 is a wrong option or scenario text that
// does not parse. Only the error text is compared; standard output is left unchecked.
TEST_F(CommandLine, EachWayARunCanGoHasItsStatusAndMessage) {
    const std::string scenario = write("boot.scenario", "boot\ninspect\n").string();
    const std::string dangling = (folder_.path() / "dangling").string();
    // The link's target lies inside a "nowhere" folder that is never made, so following the link
    // finds nothing.
    fs::create_symlink(folder_.path() / "nowhere" / "device", dangling);
    const std::string looping = (folder_.path() / "looping").string();
    // A link that points at itself, so resolving it fails with the system's loop error, whose text
    // the expected messages quote.
    fs::create_symlink(looping, looping);
    // A scenario that starts with extra bytes before its first command must still run to status 0.
    const std::string withMark = write("marked.scenario", "\xEF\xBB\xBF" "boot\n").string();
    const std::string failing = write("failing.scenario", "boot\nalert dismiss\n").string();
    // An empty regular file serves two purposes: as a root that exists but is not a folder, and as
    // the parent of "file/device", which cannot be made.
    const std::string aFile = write("file", "").string();
    const std::string missing = (folder_.path() / "missing.scenario").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string errors;
    };
    for (const Case& c : {
             // Without a scenario argument, the scenario comes from the input string. "--root"
             // with an empty value is treated as having no folder. A second "--root" is refused
             // even when its value is a new folder.
             Case{{"--root", root(), scenario}, "", 0, ""},
             Case{{"--root", root(), withMark}, "", 0, ""},
             Case{{"--root", root(), "--trace"}, "boot\n", 0, ""},
             Case{{"--root", root(), failing}, "", 1, "line 2: no alert is showing\n"},
             Case{{"--root", root()}, "boot\nfly\n", 2, "line 2: unknown command \"fly\"\n"},
             Case{{"--fly"}, "", 2, "tarnwick-sim: unknown option \"--fly\" (see --help)\n"},
             Case{{"-\x1B"}, "", 2, "tarnwick-sim: unknown option \"-\\x1B\" (see --help)\n"},
             Case{{"--root"}, "", 2, "tarnwick-sim: --root needs a folder\n"},
             Case{{"--root", ""}, "", 2, "tarnwick-sim: --root needs a folder\n"},
             Case{{"--root", root(), "--root", root() + "2"}, "boot\n", 2, "tarnwick-sim: one --root at most (see --help)\n"},
             Case{{scenario, scenario}, "", 2, "tarnwick-sim: one scenario at most (see --help)\n"},
             Case{{"--root", root(), folder_.path().string()}, "", 1,
                  "tarnwick-sim: the scenario \"" + folder_.path().string() + "\" is a folder, not a file\n"},
             Case{{"--root", root(), missing}, "", 1, "tarnwick-sim: the scenario \"" + missing + "\" does not exist\n"},
             Case{{"--root", root(), looping}, "", 1,
                  "tarnwick-sim: the scenario \"" + looping + "\" cannot be read: Too many levels of symbolic links\n"},
             Case{{"--root", looping, scenario}, "", 1,
                  "tarnwick-sim: the device folder \"" + looping + "\" cannot be reached: Too many levels of symbolic links\n"},
             Case{{"--root", dangling, scenario}, "", 1,
                  "tarnwick-sim: the device folder \"" + dangling + "\" is a link to \"" +
                      (folder_.path() / "nowhere" / "device").string() + "\", which does not exist\n"},
             Case{{"--root", aFile, scenario}, "", 1, "tarnwick-sim: the device folder \"" + aFile + "\" is not a folder\n"},
             Case{{"--root", aFile + "/device", scenario}, "", 1,
                  "tarnwick-sim: the device folder \"" + aFile + "/device\" cannot be made: Not a directory\n"},
         }) {
        // The arguments are printed on a mismatch because several cases share the same error text.
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.status, c.status) << testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.errors, c.errors) << testing::PrintToString(c.arguments);
    }
}

// "--help" is answered before any device is made, even when a root is given.
TEST_F(CommandLine, HelpDocumentsTheCommandsAndTheExitStatus) {
    const Outcome outcome = run({"--root", root(), "--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("usage: tarnwick-sim [--root DIR] [--trace] [SCENARIO]\n"));
    for (const char* mentioned : {"Exit status", "UTF-8", "3600 seconds", "1 MiB", "decimal", "from 1 to 10000",
                                  "holds a device", "  screenshot FILE\n"})
        EXPECT_NE(outcome.out.find(mentioned), std::string::npos) << mentioned;
    // The device folder must still be missing after help.
    EXPECT_FALSE(fs::exists(root())) << "help touches no device";
}

// Standard input that gives one line, then fails as a read of a folder or a broken pipe does.
class BreakingInput : public std::streambuf {
public:
    BreakingInput() { setg(line_, line_, line_ + sizeof line_ - 1); }

protected:
    // Throwing from underflow makes the istream set its bad state on the next read, as a failed
    // system read would.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    char line_[6] = "boot\n";
};

TEST_F(CommandLine, InputThatCannotBeReadToItsEndFails) {
    BreakingInput broken;
    std::istream input(&broken);
    std::ostringstream out, errors;
    // The one line that was read does not count as the whole scenario, so the run fails with
    // status 1 instead of booting and finishing.
    EXPECT_EQ(sim::runCommandLine({"--root", root()}, input, out, errors), 1);
    EXPECT_EQ(errors.str(), "cannot read the scenario past line 1\n");
}

// Standard input that never ends a line, as /dev/zero; it counts the bytes taken from it.
class EndlessLine : public std::streambuf {
public:
    // Bytes handed out so far, in 4096-byte steps, used to bound how far the reader looked.
    std::size_t taken = 0;

protected:
    // Each underflow refills with 4096 zero bytes and counts them, so the input never ends and
    // never holds a newline.
    int_type underflow() override {
        taken += sizeof zeros_;
        setg(zeros_, zeros_, zeros_ + sizeof zeros_);
        return traits_type::to_int_type(zeros_[0]);
    }

private:
    char zeros_[4096] = {};
};

TEST_F(CommandLine, ALineIsTakenUpToItsLimitAndRefusedBeyondItWithoutBeingReadWhole) {
    const std::string limit = std::to_string(sim::kLongestLine);
    // Exactly kLongestLine bytes: one "#" plus kLongestLine - 1 "x". A comment is used so the
    // line's content does not matter.
    const std::string longestComment = "#" + std::string(sim::kLongestLine - 1, 'x');
    // A line at the limit is accepted.
    EXPECT_EQ(run({"--root", root()}, longestComment + "\nboot\n").status, 0);
    // One more "x" makes the second line kLongestLine + 1 bytes, which is refused with status 2
    // and the line number 2.
    const Outcome tooLong = run({"--root", root()}, "boot\n" + longestComment + "x\n");
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_EQ(tooLong.errors, "line 2: the line is longer than " + limit + " bytes\n");

    EndlessLine endless;
    std::istream input(&endless);
    std::ostringstream out, errors;
    EXPECT_EQ(sim::runCommandLine({"--root", root()}, input, out, errors), 2);
    EXPECT_EQ(errors.str(), "line 1: the line is longer than " + limit + " bytes\n");
    // The reader may take at most two 4096-byte buffers past the limit. This shows it stops
    // reading once the line is too long, instead of reading to an end that never comes.
    EXPECT_LE(endless.taken, sim::kLongestLine + 8192);
}

// Standard output that takes nothing, as a closed or full one.
class RefusingOutput : public std::streambuf {
protected:
    // With no put area, every character goes to overflow, which refuses it. The stream enters a
    // failed state on the first write.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(CommandLine, OutputThatCannotBeWrittenFailsTheRun) {
    RefusingOutput refusing;
    std::ostream out(&refusing);
    std::istringstream input("boot\ninspect\n");
    std::ostringstream errors;
    EXPECT_EQ(sim::runCommandLine({"--root", root()}, input, out, errors), 1);
    EXPECT_EQ(errors.str(), "line 1: cannot write to standard output\n");

    std::ostringstream helpErrors;
    // Help has no scenario line to name, so its write error carries the program's prefix instead.
    EXPECT_EQ(sim::runCommandLine({"--help"}, input, out, helpErrors), 1);
    EXPECT_EQ(helpErrors.str(), "tarnwick-sim: cannot write to standard output\n");
}

// The files of a kept device that a person may have changed, and what they hold.
std::map<fs::path, std::string> personalFiles(const fs::path& root) {
    // A missing or unreadable file is recorded as "(unreadable)", so the maps still compare equal
    // or unequal in a meaningful way.
    std::map<fs::path, std::string> contents;
    for (const char* file : {"Library/PreferenceBundles/TarnwickPreferences.bundle/Backend.plist",
                             "Library/Tarnwick/themes/Default.theme/config.plist"})
        contents[file] = platform::readRegularFile(root / file).value_or("(unreadable)");
    return contents;
}

// A person's own Backend.plist and theme settings, written into a device folder.
void writePersonalFiles(const fs::path& root) {
    platform::PlistDictionary backend;
    backend.setString("serverAddress", "https://example.org/parse");
    backend.setString("clientKey", "0123456789abcdef0123456789abcdef");
    platform::PlistDictionary frame;
    frame.setReal("width", 40);
    platform::PlistDictionary theme;
    theme.setDictionary("frame", frame);
    for (const auto& [file, dictionary] :
         {std::pair{"Library/PreferenceBundles/TarnwickPreferences.bundle/Backend.plist", backend},
          std::pair{"Library/Tarnwick/themes/Default.theme/config.plist", theme}}) {
        fs::create_directories((root / file).parent_path());
        // ASSERT_TRUE inside a void helper only leaves the helper. The test goes on, and its later
        // comparisons show the failure.
        ASSERT_TRUE(dictionary.writeToFile(root / file, false));
    }
}

// A tablet device is installed first. Each case then damages the stored description, checks that
// the run refuses it with status 1 and leaves the files as they were, and writes the kept bytes
// back before the next case.
TEST_F(CommandLine, AFolderThatHoldsADeviceIsNeverInstalledOver) {
    ASSERT_EQ(run({"--root", root()}, "device tablet ios9 1024x768\nboot\n").status, 0);
    writePersonalFiles(root());
    const auto personal = personalFiles(root());
    const fs::path description = fs::path(root()) / platform::kDeviceConfigPath;
    // The description's exact bytes, used to restore it after each case.
    const std::string kept = platform::readRegularFile(description).value();
    // Reads the stored description, applies one change, and writes it back as a whole.
    auto rewrite = [&description](const std::function<void(platform::PlistDictionary&)>& change) {
        auto stored = platform::PlistDictionary::readFromFile(description).value();
        change(stored);
        ASSERT_TRUE(stored.writeToFile(description, false));
    };
    // The description with one application, changed.
    auto rewriteApp = [&rewrite](const std::function<void(platform::PlistDictionary&)>& change) {
        rewrite([&change](platform::PlistDictionary& stored) {
            platform::PlistDictionary app, apps;
            app.setString("bundleIdentifier", "com.example.x");
            app.setString("name", "X");
            change(app);
            // The single application is stored under the key "0000", but the error message calls
            // it entry 1, counting from one rather than by its key.
            apps.setDictionary("0000", app);
            stored.setDictionary("apps", apps);
        });
    };
    struct Case {
        const char* damage;
        std::function<void()> apply;
        std::string why;
    };
    for (const Case& c : {
             Case{"removed", [&] { fs::remove(description); }, "does not exist"},
             Case{"a side too long",
                  [&] { rewrite([](auto& stored) { stored.setReal("screenWidth", 10001); }); },
                  "describes a screen of 10001 x 768 points (each side from 1 to 10000)"},
             Case{"an idiom that is no idiom",
                  [&] { rewrite([](auto& stored) { stored.setString("idiom", "Tablet"); }); },
                  "has a value at \"idiom\" that is neither \"phone\" nor \"tablet\""},
             Case{"a bundle identifier that is a number",
                  [&] { rewriteApp([](auto& app) { app.setInteger("bundleIdentifier", 12); }); },
                  "has a value at \"apps\" / entry 1 / \"bundleIdentifier\" that is not a string"},
             Case{"a badge number that is text",
                  [&] { rewriteApp([](auto& app) { app.setString("badgeNumber", "twelve"); }); },
                  "has a value at \"apps\" / entry 1 / \"badgeNumber\" that is not an integer"},
             Case{"garbage", [&] { platform::writeFileInPlace(description, "garbage"); },
                  "does not hold a property-list dictionary"},
             // Its applications' keys were listed, which stopped the phone at this one.
             Case{"an application whose key holds a NUL",
                  [&] {
                      // The dictionary is built in memory, then written through binaryWithNuls
                      // with the key passed in, so the NUL survives into the file's bytes.
                      auto stored = platform::PlistDictionary::readFromFile(description).value();
                      platform::PlistDictionary app, apps;
                      app.setString("bundleIdentifier", "com.example.x");
                      app.setString("name", "X");
                      const std::string key = "x" + std::string(testing_support::kNul);
                      apps.setDictionary(key, app);
                      stored.setDictionary("apps", apps);
                      platform::writeFileInPlace(description, testing_support::binaryWithNuls(stored, {key}));
                  },
                  "does not hold a property-list dictionary"},
         }) {
        SCOPED_TRACE(c.damage);
        c.apply();
        // Captures the damaged bytes, or no value when the file was removed, so the check below
        // also catches a run that recreates a removed description.
        const auto damaged = platform::readRegularFile(description);
        const Outcome outcome = run({"--root", root()}, "boot\n");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, "tarnwick-sim: the device folder \"" + root() +
                                      "\" holds a device whose description \".simulator/device.plist\" " + c.why + "\n");
        // The run must not rewrite or reinstall the description while refusing it.
        EXPECT_EQ(platform::readRegularFile(description), damaged) << "nothing is written";
        EXPECT_EQ(personalFiles(root()), personal);
        // Restores the original description for the next case.
        ASSERT_TRUE(platform::writeFileInPlace(description, kept));
    }
    // After every case has been restored, the device still boots and still loads as a tablet, so
    // no refusal replaced it with a new install.
    EXPECT_EQ(run({"--root", root()}, "boot\n").status, 0);
    EXPECT_EQ(platform::loadDeviceConfig(root()).value().idiom, platform::Idiom::tablet);
    EXPECT_EQ(personalFiles(root()), personal);
}

// Personal files are placed before any run, so the install that follows must leave them untouched.
TEST_F(CommandLine, TheFirstInstallKeepsTheFilesAPersonPutInTheFolderBeforeTheFirstBoot) {
    writePersonalFiles(root());
    const auto personal = personalFiles(root());
    // A run that only edits the preference file installs, but boots no device there.
    ASSERT_EQ(run({"--root", root()}, "prefs set windowOpacity real 0.5\n").status, 0);
    // The second run boots a device that is already installed and reports no error.
    const Outcome outcome = run({"--root", root()}, "boot\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(personalFiles(root()), personal);
    // These files exist beside the personal ones, which shows the install did take place.
    for (const char* installed : {"Library/MobileSubstrate/DynamicLibraries/Tarnwick10.dylib",
                                  "Library/Tarnwick/themes/Default.theme/assets/grabber_closed.png",
                                  ".simulator/device.plist"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(root()) / installed)) << installed;
}

TEST_F(CommandLine, WhatStandsInTheWayOfTheFirstInstallIsNamed) {
    for (const std::string inTheWay : {".simulator", "Library/Tarnwick"}) {
        const fs::path device = folder_.path() / ("with a file at " + inTheWay);
        fs::create_directories((device / inTheWay).parent_path());
        // The parent folders are made first, so only the last part of the path is a file.
        ASSERT_TRUE(platform::writeFileInPlace(device / inTheWay, "a file"));
        const Outcome outcome = run({"--root", device.string()}, "boot\n");
        EXPECT_EQ(outcome.status, 1) << inTheWay;
        EXPECT_EQ(outcome.errors, "line 1: cannot install the device into \"" + device.string() + "\": \"" + inTheWay +
                                      "\" is in the way: it is not a folder\n");
    }
}

TEST_F(CommandLine, WithoutARootTheDeviceLivesOneRun) {
    const fs::path temporary = folder_.path() / "tmp";
    fs::create_directory(temporary);
    // TMPDIR is saved and then restored afterwards, or unset if it had no value before, so later
    // tests see the environment unchanged.
    const char* before = std::getenv("TMPDIR");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TMPDIR", temporary.c_str(), 1);
    const Outcome outcome = run({}, "boot\ninspect\n");
    if (saved) setenv("TMPDIR", saved->c_str(), 1);
    else unsetenv("TMPDIR");

    EXPECT_EQ(outcome.status, 0);
    // The inspect output shows a device installed fresh for this run.
    EXPECT_NE(outcome.out.find("hasBeenLaunchedBefore: NO!"), std::string::npos) << "a first install";
    // The temporary folder is empty again once the run ends, so the device made without --root did
    // not outlive the run.
    EXPECT_TRUE(fs::is_empty(temporary)) << "the device is gone";
}

}  // namespace
