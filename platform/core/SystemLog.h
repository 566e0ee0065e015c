// The device's system log (syslog). Every process writes to the one log; a listener (the
// simulator) sees each entry as it is written. The log keeps only a window of the most recent
// entries, as a real device's log is bounded: a long run does not grow it without end.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace platform {

struct LogEntry {
    int level;  // syslog level: 3 error, 4 warning, 5 notice
    std::string text;
};

class SystemLog {
public:
    // Far more than a boot or any one scenario step writes.
    static constexpr std::size_t kKeptEntries = 1000;

    void write(int level, std::string text);
    // The most recent entries, oldest first: at most kKeptEntries.
    const std::deque<LogEntry>& entries() const { return entries_; }
    void setListener(std::function<void(const LogEntry&)> listener) {
        listener_ = std::move(listener);
    }

private:
    std::deque<LogEntry> entries_;
    std::function<void(const LogEntry&)> listener_;
};

}  // namespace platform
