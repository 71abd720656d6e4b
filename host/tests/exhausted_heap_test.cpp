// What the host frees, and what it asks on failure paths, on a heap that stays
// exhausted: every operator new from then on fails, and frees run in
// destructors and on failure paths, where a refused allocation could not be
// answered and would end the process. Each case runs in a process of its own,
// started afresh, so that nothing the host makes on first use was made by an
// earlier case: the case is that first use.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"

namespace {

struct FreeCase {
  const char* name;
  // Builds what is to be freed and hands back the free (or the question),
  // which runs with the heap exhausted.
  std::function<std::function<void()>()> prepare;
};
void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

hostctl::SceneFixture* TaggedScene() {
  return new hostctl::SceneFixture({hostctl::Obj("A").Tags({HOST_TAG_TEXTURE, HOST_TAG_PHONG})});
}

const FreeCase kFreeCases[] = {
    {"ADocumentBeforeAnyNodeMoved",
     [] {
       BaseDocument* doc = BaseDocument::Alloc();
       return std::function<void()>([doc]() mutable { BaseDocument::Free(doc); });
     }},
    {"ADocumentThatOwesItsTagsTheTimes",
     [] {
       hostctl::SceneFixture* scene = TaggedScene();
       hostctl::SendDocumentTimes(scene->doc());
       return std::function<void()>([scene] { delete scene; });
     }},
    {"EveryDocumentBeforeAnyWasOpened", [] { return std::function<void()>(&hostctl::CloseAllDocuments); }},
    {"TheCountOfRefusedAllocationsBeforeAnyNodeWasMade",
     [] { return std::function<void()>([] { (void)hostctl::AllocationsRefusedForMemory(); }); }},
    {"ATagBeforeAnyWalkOfTags",
     [] {
       hostctl::SceneFixture* scene = TaggedScene();
       BaseTag* tag = (*scene)["A"]->GetFirstTag();
       return std::function<void()>([tag]() mutable { BaseTag::Free(tag); });
     }},
};

class ExhaustedHeapFreeTest : public ::testing::TestWithParam<FreeCase> {};

TEST_P(ExhaustedHeapFreeTest, EndsNormallyWithoutAskingForMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Nothing is cleaned up: the process ends with the case.
        const std::function<void()> free_it = GetParam().prepare();
        const std::int64_t failures = failing_new::FailuresSoFar();
        failing_new::FailFrom(1);
        free_it();
        failing_new::FailNumber(0);
        // Asked for none: a refusal answered quietly would hide one too.
        std::_Exit(failing_new::FailuresSoFar() == failures ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Frees, ExhaustedHeapFreeTest, ::testing::ValuesIn(kFreeCases), ParamName());

}  // namespace
