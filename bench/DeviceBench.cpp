// A whole device: installing the package into a fresh root and booting SpringBoard with the
// overlay loaded (it finishes launching and builds the side window), inside this program and
// as a run of the simulator program of its own; a screenshot of it; and the side window
// sliding open and closed.
#include "Installer.h"
#include "Simulator.h"
#include "TemporaryDirectory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct BootedPhone {
    sim::TemporaryDirectory root;
    std::ostringstream output;
    sim::Simulator simulator;

    // Runs the set-up lines, then boots.
    explicit BootedPhone(std::initializer_list<std::string> setUp = {})
            : simulator(options(root.path()), output, output) {
        for (const std::string& line : setUp) simulator.execute(line);
        simulator.execute("boot");
    }

    static sim::Options options(const std::filesystem::path& root) {
        sim::Options options;
        options.root = root;
        options.package = sim::findPackage().value();
        return options;
    }
};

void BootDevice(benchmark::State& state) {
    for (auto _ : state) {
        BootedPhone phone;
        benchmark::DoNotOptimize(phone.simulator.device());
    }
}
BENCHMARK(BootDevice)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The processor time of the children that have ended, every thread of theirs counted.
double childrenSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The simulator program beside this one booting a fresh device and ending, as a person runs
// it: loading its shared libraries is part of the run. Its time is the processor time the
// run took.
void SimulatorProgramBoot(benchmark::State& state) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarnwick-sim";
    sim::TemporaryDirectory folder;
    const std::string scenario = (folder.path() / "boot.scenario").string();
    std::ofstream(scenario) << "boot\n";
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(scenario.c_str()), nullptr};
    for (auto _ : state) {
        const double before = childrenSeconds();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, program.c_str(), &quiet, nullptr, arguments, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the simulator did not boot");
            break;
        }
        state.SetIterationTime(childrenSeconds() - before);
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(SimulatorProgramBoot)->UseManualTime()->Unit(benchmark::kMillisecond);

void Screenshot(benchmark::State& state) {
    BootedPhone phone;
    const std::string line = "screenshot " + (phone.root.path() / "screen.png").string();
    for (auto _ : state) phone.simulator.execute(line);
}
BENCHMARK(Screenshot)->Unit(benchmark::kMillisecond);

// One transition per iteration, alternately opening the side window by a tap on the grabber
// and closing it by a tap on the dimmed backdrop, each played out on the clock to its end.
// Notes is pinned at start-up and hosted in the window, as in the demo.
void OpenOrCloseSideWindow(benchmark::State& state) {
    BootedPhone phone({"prefs set tweakEnabled bool YES", "prefs set hasBeenLaunchedBefore bool YES",
                       "prefs set autoPinEnabled bool YES", "prefs set startupApp string com.apple.mobilenotes"});
    phone.simulator.execute("unlock");
    phone.simulator.execute("wait 1");
    bool open = false;
    for (auto _ : state) {
        phone.simulator.execute(open ? "tap 100 300" : "tap @TWGrabber");
        phone.simulator.execute("wait 1");
        open = !open;
    }
    if (phone.simulator.inspect()["window"]["isOpen"] != open) state.SkipWithError("the window did not follow the taps");
}
BENCHMARK(OpenOrCloseSideWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
