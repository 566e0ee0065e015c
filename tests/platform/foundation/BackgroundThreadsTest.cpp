// Worker threads and their way back to the main queue: what they hand over runs only when the
// main queue runs, runUntilIdle waits for them, and their owner's end releases and joins them.
#include "foundation/BackgroundThreads.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>

namespace {

struct Owner {};

TEST(BackgroundThreads, HandOversRunOnTheMainQueueInOrderAndRunUntilIdleWaitsForTheWorker) {
    platform::Scheduler scheduler;
    Owner owner;
    std::string trace;
    {
        platform::BackgroundThreads threads(scheduler, &owner);
        threads.async([&trace](platform::BackgroundThreads::MainQueueHandle& main) {
            const bool ran = main.sync([&trace] { trace += "sync|"; });
            main.async([&trace, ran] { trace += ran ? "after sync ran|" : "after sync dropped|"; });
            main.async([&trace] { trace += "later"; }, 0.5);
        });
        scheduler.runUntilIdle();
        EXPECT_EQ(trace, "sync|after sync ran|");
        scheduler.advance(0.5);
        EXPECT_EQ(trace, "sync|after sync ran|later");
    }
}

TEST(BackgroundThreads, TheOwnersEndReleasesAWaitingWorkerAndDropsWhatWasHandedOver) {
    platform::Scheduler scheduler;
    Owner owner;
    std::mutex mutex;
    std::string trace;
    auto note = [&](const std::string& event) {
        std::lock_guard lock(mutex);
        trace += event + "|";
    };
    {
        platform::BackgroundThreads threads(scheduler, &owner);
        threads.async([&](platform::BackgroundThreads::MainQueueHandle& main) {
            main.async([&] { note("handed over"); });
            note(main.sync([&] { note("sync ran"); }) ? "sync returned ran" : "sync returned dropped");
            main.async([&] { note("after the end"); });
        });
        // The main queue never runs: the owner ends once the worker has handed work over.
        while (scheduler.nextDueTime() < 0) std::this_thread::yield();
    }
    scheduler.runUntilIdle();
    EXPECT_EQ(trace, "sync returned dropped|");
}

}  // namespace
