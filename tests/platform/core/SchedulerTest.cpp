#include "core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    // Posts a task that records its name and the time it ran at.
    void post(double delay, const std::string& name) {
        scheduler_.post(this, delay, [this, name] { record(name); });
    }
    void record(const std::string& name) {
        trace_ += name + "@" + std::to_string(scheduler_.now()).substr(0, 3) + "|";
    }

    platform::Scheduler scheduler_;
    std::string trace_;
};

TEST_F(SchedulerTest, RunsDueWorkInTimeOrderAndFirstInFirstOutAtEqualTimes) {
    post(0.3, "c");
    post(0.1, "a");
    post(0.2, "b1");
    post(0.2, "b2");
    post(0.5, "late");
    scheduler_.advance(0.3);
    EXPECT_EQ(trace_, "a@0.1|b1@0.2|b2@0.2|c@0.3|");
    EXPECT_DOUBLE_EQ(scheduler_.now(), 0.3);
    EXPECT_DOUBLE_EQ(scheduler_.nextDueTime(), 0.5);
}

TEST_F(SchedulerTest, AdvanceRunsWorkPostedDuringItWhenItFallsDue) {
    scheduler_.post(this, 0.1, [this] {
        record("first");
        post(0.1, "posted");
        post(1.0, "too-late");
    });
    scheduler_.advance(0.25);
    EXPECT_EQ(trace_, "first@0.1|posted@0.2|");
    EXPECT_DOUBLE_EQ(scheduler_.now(), 0.25);
}

TEST_F(SchedulerTest, RunUntilIdleRunsWhatIsDueNowWithoutMovingTheClock) {
    scheduler_.post(this, 0, [this] {
        record("now");
        post(0, "chained");
        post(0.1, "later");
    });
    scheduler_.runUntilIdle();
    EXPECT_EQ(trace_, "now@0.0|chained@0.0|");
    EXPECT_DOUBLE_EQ(scheduler_.now(), 0);
}

TEST_F(SchedulerTest, CancelAllDropsOnlyThatOwnersWork) {
    const int otherOwner = 0;
    post(0.1, "mine");
    scheduler_.post(&otherOwner, 0.1, [this] { record("other"); });
    scheduler_.cancelAll(this);
    scheduler_.advance(1);
    EXPECT_EQ(trace_, "other@0.1|");
}

}  // namespace
