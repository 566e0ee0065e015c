// One command of the scenario language: its name, its usage and summary for --help, whether
// it describes the device (allowed only before boot), and what it does.
#pragma once

#include "Scenario.h"

#include <functional>
#include <string>
#include <vector>

namespace sim {

class Simulator;
using Words = std::vector<std::string>;

struct Command {
    std::string name;
    std::string usage;
    std::string summary;
    bool setUp = false;
    // Runs the line; the command itself comes along for its usage.
    std::function<void(Simulator&, const Command&, const Words&)> run;

    // Throws the usage unless the line has from `least` to `most` words, the name included.
    void expectWords(const Words& words, std::size_t least, std::size_t most) const {
        if (words.size() < least || words.size() > most) throw ScenarioError("usage: " + usage);
    }
};

// The groups of commands, each in a file of its own.
std::vector<Command> setUpCommands();      // device, app
std::vector<Command> deviceCommands();     // boot, wait, prefs, screenshot, inspect
std::vector<Command> springBoardCommands();  // unlock, lock, alert, launch, home, rotate, ...
std::vector<Command> springBoardEventCommands();  // switcher, badge, notify, keyboard, darwin, ...
std::vector<Command> touchCommands();      // tap, drag, swipe, press
std::vector<Command> settingsCommands();   // settings, network, backend

}  // namespace sim
