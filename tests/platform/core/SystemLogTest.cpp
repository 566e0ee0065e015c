// The system log: every entry reaches the listener as it is written, while the log itself
// keeps only a window of the most recent ones.
#include "core/SystemLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(SystemLog, KeepsTheMostRecentEntriesInOrderWhileTheListenerHearsEveryOne) {
    platform::SystemLog log;
    std::vector<std::string> heard;
    log.setListener([&heard](const platform::LogEntry& entry) { heard.push_back(entry.text); });
    const std::size_t written = platform::SystemLog::kKeptEntries + 5;
    for (std::size_t i = 0; i < written; ++i) {
        log.write(static_cast<int>(3 + i % 3), "line " + std::to_string(i));
        // The entry the listener was handed is the one just written.
        ASSERT_EQ(heard.back(), "line " + std::to_string(i));
        ASSERT_EQ(log.entries().size(), std::min(i + 1, platform::SystemLog::kKeptEntries));
    }

    EXPECT_EQ(heard.size(), written);
    EXPECT_EQ(log.entries().front().text, "line 5");
    EXPECT_EQ(log.entries().back().text, "line " + std::to_string(written - 1));
    EXPECT_EQ(log.entries().back().level, static_cast<int>(3 + (written - 1) % 3));
    for (std::size_t i = 1; i < log.entries().size(); ++i)
        ASSERT_EQ(log.entries()[i].text, "line " + std::to_string(i + 5));
}

}  // namespace
