// The host's main thread, thread records, the system information, and
// execution passes on a worker thread.
#include <gtest/gtest.h>

#include <thread>

#include "hostctl/scene.h"
#include "hostctl/threads.h"
#include "hostsdk/hostsdk.h"

namespace {

// on_worker starts TRUE, so a lambda that never ran still fails the check. The results are read
// right after RunOnWorkerThread with no other wait, so that call returns only once the lambda has
// finished. GeIsMainThread answers FALSE there and TRUE on the test's own thread.
TEST(ThreadsTest, OnlyTheThreadThatStartedTheHostIsItsMainThread) {
  EXPECT_TRUE(GeIsMainThread());
  Bool on_worker = TRUE;
  std::thread::id worker_id;
  hostctl::RunOnWorkerThread([&] {
    on_worker = GeIsMainThread();
    worker_id = std::this_thread::get_id();
  });
  EXPECT_FALSE(on_worker);
  EXPECT_NE(worker_id, std::this_thread::get_id());
}

TEST(ThreadsTest, ThreadRecordsCarryTheirKind) {
  EXPECT_EQ(hostctl::HostThread().GetThreadType(), THREADTYPE_NONE);
  EXPECT_EQ(hostctl::HostThread(THREADTYPE_RENDER_EXTERNAL).GetThreadType(), THREADTYPE_RENDER_EXTERNAL);
}

// The value set on the test thread is what GeGetSystemInfo returns on a worker as well, so the
// setting is shared across threads rather than held per thread.
TEST(ThreadsTest, SystemInformationIsWhatTheTestSets) {
  hostctl::SystemInfoGuard guard;
  EXPECT_EQ(GeGetSystemInfo(), 0);
  hostctl::SetSystemInfo(SYSTEMINFO_NO_USER_INTERFACE);
  LONG seen_on_worker = 0;
  hostctl::RunOnWorkerThread([&] { seen_on_worker = GeGetSystemInfo(); });
  EXPECT_EQ(seen_on_worker, SYSTEMINFO_NO_USER_INTERFACE);
}

// ExecutePassesOnWorker answers with the pass's result: TRUE for an allocated document and FALSE
// for a null one.
TEST(ThreadsTest, ExecutePassesOnAWorkerAnswersLikeThePass) {
  hostctl::SceneGuard scene;
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  hostctl::HostThread thread;
  EXPECT_TRUE(hostctl::ExecutePassesOnWorker(doc, &thread, TRUE, TRUE, TRUE, 0));
  EXPECT_FALSE(hostctl::ExecutePassesOnWorker(nullptr, &thread, TRUE, TRUE, TRUE, 0));
  BaseDocument::Free(doc);
}

}  // namespace
