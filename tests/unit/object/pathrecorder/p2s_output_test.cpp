// The splines two runs build, fingerprinted: a faster run must build exactly
// what the first implementation built (names, point counts, every coordinate
// bit for bit).
#include <cstdint>
#include <cstring>

#include "unit/object/pathrecorder/p2s_fixture.h"

using namespace p2s_test;

namespace {

// FNV-1a over the splines' names and points, in tree order.
std::uint64_t Fingerprint(BaseObject* root) {
  // The 64-bit FNV offset basis; each byte is xored in and multiplied by the 64-bit FNV prime on
  // the next lines.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (SplineObject* s : SplinesBelow(root)) {
    const std::string name = s->GetName().str();
    mix(name.data(), name.size());
    const LONG n = s->GetPointCount();
    // The count goes into the hash too, so the same points split differently among splines give
    // another fingerprint.
    mix(&n, sizeof n);
    // The coordinates are hashed as raw bytes, so even a last-bit difference in one double changes
    // the result.
    mix(s->GetPointR(), sizeof(LVector) * static_cast<std::size_t>(n));
  }
  return h;
}

TEST_F(P2sTest, ObjectRunBuildsTheStoredSplines) {
  Build({Mover("mover").Children({hostctl::Obj("A").Children({hostctl::Obj("A1"), Mover("A2")}),
                                  hostctl::Obj("B").Ml(LMatrix(LVector(0, 7, 0), LVector(0, 1, 0), LVector(-1, 0, 0),
                                                               LVector(0, 0, 1))).Children({hostctl::Obj("B1")}),
                                  hostctl::Obj("C")})});
  Record((*this)["mover"], p2s_mode_all, 0, 90, 31);
  // Seven splines, one for each of mover, A, A1, A2, B, B1 and C.
  EXPECT_EQ(SplinesBelow(Result()).size(), 7u);
  // The stored value of the first build; any change to a name, a point count or a coordinate bit
  // makes it differ.
  EXPECT_EQ(Fingerprint(Result()), 11670302617607833851ull);
}

TEST_F(P2sTest, EmitterRunBuildsTheStoredSplines) {
  Build({Mover("emitter")});
  BaseObject* emitter = BaseObject::Alloc(HOST_OBJECT_EMITTER);
  ASSERT_NE(emitter, nullptr);
  emitter->SetName(String("E"));
  emitter->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, 3);
  emitter->GetDataInstance()->SetLong(EMITTER_LIFETIME, 40);
  emitter->GetDataInstance()->SetVector(EMITTER_VELOCITY, LVector(10, 20, 30));
  emitter->InsertUnder((*this)["emitter"]);
  // 61 samples over frames 0 to 60 take one sample per frame.
  Record(emitter, p2s_mode_elements_only, 0, 60, 61);
  EXPECT_GT(SplinesBelow(Result()).size(), 100u);
  EXPECT_EQ(Fingerprint(Result()), 7216254033575583051ull);
}

}  // namespace
