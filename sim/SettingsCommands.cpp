// A person in the Settings application: opening Tarnwick's panel, tapping rows, moving
// sliders, choosing in lists, the navigation bar, alerts and typing; the phone's network and
// the simulator's embedded backend server.
#include "Command.h"
#include "SettingsUser.h"
#include "Simulator.h"

#include "device/Phone.h"
#include "world/EmbeddedServer.h"

#include <map>
#include <stdexcept>

namespace sim {

namespace {

// The entry that "settings open" taps in the Settings list, once that list has been brought back
// to its root.
constexpr const char* kPanelLabel = "Tarnwick";

// Each of the person's steps: how many words its line has, and what it does.
struct Step {
    // The count includes "settings" and the step's name, so "settings tap \"Row\"" has 3 words and
    // "settings back" has 2.
    std::size_t words;
    // A plain function pointer: the table's lambdas capture nothing, so they convert to one.
    void (*run)(SettingsUser&, const Words&);
};

// Built once, on first use, as a function-local static. The step is looked up by the line's second
// word.
const std::map<std::string, Step>& steps() {
    static const std::map<std::string, Step> table = {
        {"open", {2, [](SettingsUser& user, const Words&) { user.openPanel(kPanelLabel); }}},
        {"tap", {3, [](SettingsUser& user, const Words& w) { user.tapRow(w[2]); }}},
        {"set", {4, [](SettingsUser& user, const Words& w) { user.setValue(w[2], w[3]); }}},
        {"choose", {4, [](SettingsUser& user, const Words& w) { user.choose(w[2], w[3]); }}},
        {"back", {2, [](SettingsUser& user, const Words&) { user.goBack(); }}},
        {"button", {2, [](SettingsUser& user, const Words&) { user.tapRightButton(); }}},
        {"alert", {3, [](SettingsUser& user, const Words& w) { user.tapAlertAction(w[2]); }}},
        {"type", {3, [](SettingsUser& user, const Words& w) { user.typeText(w[2]); }}},
    };
    return table;
}

// The step's name and its word count are checked before the device is asked for. A malformed line
// is therefore a ScenarioError whatever state the phone is in.
void settings(Simulator& simulator, const Command& command, const Words& words) {
    if (words.size() < 2) throw ScenarioError("usage: " + command.usage);
    auto step = steps().find(words[1]);
    if (step == steps().end() || words.size() != step->second.words)
        throw ScenarioError("usage: " + command.usage);
    // A fresh SettingsUser is made for each line. It holds only the device and the touchscreen, so
    // nothing carries from one line to the next except the phone's own state.
    SettingsUser user(simulator.bootedDevice(command.name), simulator.touchscreen(command.name));
    try {
        step->second.run(user, words);
    } catch (const SettingsValueError& error) {
        throw ScenarioError(error.what());
    } catch (const SettingsError& error) {
        throw CommandFailure(error.what());
    }
}

void network(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    // Only the exact words "on" and "off" are taken; "ON" or "1" throws the usage.
    if (words[1] != "on" && words[1] != "off") throw ScenarioError("usage: " + command.usage);
    simulator.bootedDevice(command.name).setNetworkOn(words[1] == "on");
}

void backend(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    if (words[1] != "start" && words[1] != "stop") throw ScenarioError("usage: " + command.usage);
    world::EmbeddedServer& server = simulator.backendServer(command.name);
    // stop() returns nothing, so returning its call simply ends the command after stopping.
    if (words[1] == "stop") return server.stop();
    // A failed start becomes neither a ScenarioError nor a CommandFailure. It is a plain
    // runtime_error that carries the server's own failure text.
    if (std::string failure; !server.start(&failure)) throw std::runtime_error("the embedded backend: " + failure);
}

}  // namespace

std::vector<Command> settingsCommands() {
    return {
        {"settings",
         "settings open | settings tap \"Row\" | settings set \"Row\" VALUE | settings choose \"List\" "
         "\"Choice\" | settings back | settings button | settings alert \"Action\" | settings type \"Text\"",
         "the Settings application: open Tarnwick's panel, tap a row (a button, a link, a switch), move a "
         "slider, fill a field or turn a switch YES or NO, choose in a list, go back, tap the navigation "
         "bar's right button, an alert's action, or type into the text view",
         false, settings},
        {"network", "network on|off", "the phone's network (the backend is reachable while it is on)", false,
         network},
        {"backend", "backend stop|start",
         "the simulator's embedded backend server: stop it (the connections open on it are closed and its "
         "port refuses new ones) or start it again on the same port",
         false, backend},
    };
}

}  // namespace sim
