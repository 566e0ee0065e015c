// The device's system log (syslog). Every process writes to the one log; a listener (the
// simulator) sees each entry as it is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct LogEntry {
    int level;  // syslog level: 3 error, 4 warning, 5 notice
    std::string text;
};

class SystemLog {
public:
    void write(int level, std::string text);
    const std::vector<LogEntry>& entries() const { return entries_; }
    void setListener(std::function<void(const LogEntry&)> listener) {
        listener_ = std::move(listener);
    }

private:
    std::vector<LogEntry> entries_;
    std::function<void(const LogEntry&)> listener_;
};

}  // namespace platform
