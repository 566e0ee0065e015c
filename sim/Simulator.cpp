/*
 * Runs scenario lines against a simulated phone. The constructor takes the device description from
 * a root that already holds a device, or starts a new one with the default applications and a new
 * vendor identifier; set-up lines change that description until boot. boot installs the device
 * when needed, saves the description, starts the servers and the phone, and sends log and trace
 * lines to the output stream. execute looks each line's first word up in one table built from
 * every command group, and run stops at the first failing line and turns the kind of error into
 * the exit status.
 */
#include "Simulator.h"

#include "Installer.h"
#include "PhoneState.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "foundation/UTF8.h"
#include "springboard/SpringBoard.h"
#include "world/Servers.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

namespace sim {

namespace {
// Editors may start a UTF-8 file with one; it is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

Simulator::Simulator(Options options, std::ostream& out, std::ostream& notices)
        : options_(std::move(options)), out_(out), notices_(notices) {
    // The description is read here, not at boot, so set-up lines that follow edit the stored
    // device's description, which boot then saves back.
    if (holdsDevice(options_.root)) {
        config_ = storedDevice(options_.root);
    } else {
        config_.apps = platform::DeviceConfig::defaultApps();
        // A root without a device gets a new identifier each time a Simulator is made, until a
        // boot saves one.
        config_.vendorIdentifier = platform::makeUUIDString();
    }
}

Simulator::~Simulator() = default;

const std::map<std::string, Command>& Simulator::commands() {
    // Built once, on the first call, and shared by every Simulator after that.
    static const std::map<std::string, Command> table = [] {
        std::map<std::string, Command> all;
        for (auto group : {setUpCommands, deviceCommands, springBoardCommands, springBoardEventCommands,
                           touchCommands, settingsCommands})
            for (Command& command : group()) all.emplace(command.name, std::move(command));
        return all;
    }();
    return table;
}

std::string Simulator::help() {
    std::ostringstream text;
    text << "usage: tarnwick-sim [--root DIR] [--trace] [SCENARIO]\n\n"
            "Boots a simulated phone and runs a scenario (standard input when no file is given):\n"
            "one command per line, '#' starts a comment, double quotes group words.\n"
            "Inside quotes \\\" is a quote, \\\\ a backslash, \\n a line break and \\t a tab; any\n"
            "other backslash stands for itself, as does every backslash outside quotes.\n"
            "Every line must be UTF-8 text (no invalid byte, no NUL) of at most 1 MiB; a\n"
            "byte-order mark may open the file. Numbers are decimal. Durations go up to\n"
            "3600 seconds, screen sides from 1 to 10000 points, points and distances from\n"
            "-10000 to 10000.\n"
            "Without --root the device lives in a new temporary folder (a first install),\n"
            "removed when the run ends;\n"
            "with it, a folder that holds a device is used as it is. A folder holds a device\n"
            "once one has booted in it (DIR/.simulator holds its description); one whose\n"
            "description is missing or unusable is refused, never installed over. The first\n"
            "install keeps the files a folder already holds (a Backend.plist, a theme).\n"
            "--trace prints traced events as lines beginning \"trace: \", among them one line per\n"
            "backend request: its method and class, the HTTP status (or why none came) and the\n"
            "error its completion gets, with the server's code; never a key. A server\n"
            "configuration the client refuses is traced with what is wrong with it, never the\n"
            "address itself.\n"
            "Exit status: 0 when every line ran; 2 on a malformed line or argument (the message\n"
            "names the line); 1 on any other failure: a line the phone could not carry out (no\n"
            "alert to dismiss, a file that cannot be written), output that cannot be written,\n"
            "an unusable --root or scenario file. Files of the device that cannot be read\n"
            "(not a regular file, a property list nested deeper than 64 levels or with a key\n"
            "that holds a NUL) count as absent. Text read from files that is not UTF-8 shows\n"
            "as U+FFFD in log lines, in inspect's JSON and in screenshots. A backend store\n"
            "that cannot be used (not a store, or not a regular file, nor the files of its\n"
            "journal beside it) is left as it is: boot names it on standard error and the\n"
            "embedded backend answers 500.\n\n"
            "Commands:\n";
    // A std::map iterates in key order, so help lists the commands sorted by name.
    for (const auto& [name, command] : commands())
        text << "  " << command.usage << "\n      " << command.summary << "\n";
    return text.str();
}

void Simulator::execute(const std::string& line) {
    // The check comes before splitting, so no command ever sees text that is not UTF-8.
    if (!platform::isValidUTF8(line)) throw ScenarioError("the line is not UTF-8 text");
    const Words words = splitWords(line);
    // A blank line, or one that holds only a comment, yields no words and does nothing.
    if (words.empty()) return;
    auto it = commands().find(words[0]);
    if (it == commands().end()) throw ScenarioError("unknown command " + quoteInput(words[0]));
    // Set-up commands describe the device, which boot saves, so after boot they could no longer
    // take effect.
    if (it->second.setUp && device_)
        throw ScenarioError("\"" + words[0] + "\" describes the device and must come before boot");
    it->second.run(*this, it->second, words);
    // The phone handles what the line started before the next line runs, so a line's output
    // appears before the next line's.
    if (device_) device_->runUntilIdle();
}

int Simulator::run(std::istream& scenario, std::ostream& errors) {
    std::string line;
    int number = 0;
    for (LineRead read; (read = readScenarioLine(scenario, line)) != LineRead::end;) {
        // Counts every line read, the too-long one included, so messages name the line as a person
        // counts it.
        ++number;
        if (read == LineRead::tooLong) {
            errors << "line " << number << ": the line is longer than " << kLongestLine << " bytes\n";
            return 2;
        }
        // Only the first line may open with the mark; later on the same bytes are ordinary text.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        try {
            execute(line);
            // Output that cannot be written is lost: the run stops there.
            if (!out_.flush()) throw CommandFailure("cannot write to standard output");
        } catch (const ScenarioError& error) {
            // The two specific kinds are caught first so that each keeps its own status; anything
            // else derived from std::exception is an internal failure with status 1.
            errors << "line " << number << ": " << error.what() << "\n";
            return 2;
        } catch (const CommandFailure& error) {
            errors << "line " << number << ": " << error.what() << "\n";
            return 1;
        } catch (const std::exception& error) {
            errors << "line " << number << ": internal failure: " << error.what() << "\n";
            return 1;
        }
    }
    // bad() marks a failed read rather than the end of the input; the message names the last line
    // read whole, and no line when none was.
    if (scenario.bad()) {
        errors << "cannot read the scenario";
        if (number > 0) errors << " past line " << number;
        errors << "\n";
        return 1;
    }
    // A finger left down lifts, so that what the lift does still happens, and what it writes
    // is checked as every line's output is.
    if (heldFinger_ && heldFinger_->fingerLocation()) {
        errors << "the scenario ends with a finger down: it lifts\n";
        heldFinger_->touchUp();
        // The lift's effects run, and its output is flushed and checked, just as after any line.
        device_->runUntilIdle();
        if (!out_.flush()) {
            errors << "the lift at the end of the scenario: cannot write to standard output\n";
            return 1;
        }
    }
    return 0;
}

nlohmann::json Simulator::inspect() const {
    // Before boot the JSON keeps the same three keys, with time 0 and nulls.
    if (!device_) return {{"time", 0}, {"window", nullptr}, {"springboard", nullptr}};
    return describePhone(*device_, servers_->backend());
}

void Simulator::addApplication(platform::InstalledApp app) {
    // The first application line drops the whole current list: the defaults, or the applications
    // of a stored device. Example: with [A, B], "app C" gives [C], "app D" gives [C, D], and a
    // second "app C" replaces C in place, giving [C', D].
    if (!customApps_) config_.apps.clear();
    customApps_ = true;
    if (auto* existing = config_.app(app.bundleIdentifier)) *existing = std::move(app);
    else config_.apps.push_back(std::move(app));
}

void Simulator::ensureInstalled() {
    // A root that already holds a device is used as it is; only a root without one is installed
    // into.
    if (holdsDevice(options_.root)) return;
    if (auto failure = installDevice(options_.root, options_.package))
        throw CommandFailure("cannot install the device into " + quoteInput(options_.root.string()) +
                             ": " + *failure);
}

void Simulator::boot() {
    // A second boot is a malformed line (status 2), not a failure of the phone.
    if (device_) throw ScenarioError("the device is already booted");
    ensureInstalled();
    // The description is saved before the phone is made, so the root holds a device from here on.
    if (!platform::saveDeviceConfig(options_.root, config_))
        throw CommandFailure("cannot write the device description into " +
                             quoteInput(options_.root.string()));
    // A store that cannot be used holds the operator's data: it stays as it is, and the
    // server answers every request with an error.
    if (auto unusable = setUpBackendStore(options_.root, options_.package))
        notices_ << "the embedded backend answers every request 500: " << *unusable << "\n";
    // Declared before device_, servers_ is destroyed after it, so the phone never outlives the
    // server it points to.
    servers_ = std::make_unique<world::Servers>(options_.root);
    device_ = std::make_unique<platform::Phone>(options_.root, config_, servers_.get());
    // A phone whose server is not there still boots; its log says why.
    if (std::string failure; !servers_->backend().start(&failure))
        device_->log().write(3, "Embedded backend: " + failure);
    // Log lines may carry text from files on disk; standard output stays UTF-8.
    device_->log().setListener(
        [this](const platform::LogEntry& entry) { out_ << platform::validUTF8(entry.text) << "\n"; });
    if (options_.trace)
        device_->setTraceListener(
            [this](const std::string& event) { out_ << "trace: " << platform::validUTF8(event) << "\n"; });
    springboard::boot(*device_);
    // Two separate fingers on one phone: touchscreen_ for gestures that end within their line,
    // heldFinger_ for the one that stays down across lines.
    touchscreen_ = std::make_unique<platform::Touchscreen>(*device_);
    heldFinger_ = std::make_unique<platform::Touchscreen>(*device_);
}

platform::Phone& Simulator::bootedDevice(const std::string& command) {
    if (!device_) throw ScenarioError("\"" + command + "\" needs a booted device (boot first)");
    return *device_;
}

world::EmbeddedServer& Simulator::backendServer(const std::string& command) {
    // Called only for its check; the phone it returns is not needed.
    bootedDevice(command);
    return servers_->backend();
}

platform::Touchscreen& Simulator::touchscreen(const std::string& command) {
    bootedDevice(command);
    return *touchscreen_;
}

platform::Touchscreen& Simulator::heldFinger(const std::string& command) {
    bootedDevice(command);
    return *heldFinger_;
}

}  // namespace sim
