/*
 * Checks compute_containerchecksum, which adds a LONG step per entry type and wraps on overflow.
 * An empty container gives 53 times (level + 1). A LONG adds (level + value) * 123, a nested
 * container adds its own checksum times 123, and a link adds 123 times the level plus a number for
 * its node. A real enters through the low word of its bit pattern. Types without a step add
 * nothing, and a skip flag of 1 drops all entries.
 */
#include <gtest/gtest.h>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/susi0.h"

namespace {

// One entry of every summed type, and one the checksum does not know.
BaseContainer KnownContainer() {
  BaseContainer sub;
  sub.SetLong(1, 1);
  BaseContainer bc;
  bc.SetLong(10, 7);
  bc.SetReal(11, 0.1);
  bc.SetVector(12, LVector(1, 2, 3));
  bc.SetContainer(13, sub);
  bc.SetMatrix(14, LMatrix());
  bc.SetString(15, "not summed");
  return bc;
}

// Checksum of a container holding just `entry` under ID 1, at level 0.
LONG ChecksumOf(const GeData& entry) {
  BaseContainer bc;
  bc.SetData(1, entry);
  return compute_containerchecksum(bc, 0, 0);
}

TEST(ContainerChecksumTest, KnownContainer) {
  // Worked out by hand from the steps: the real 0.1 enters with the low word
  // 0x9999999A of its bit pattern, and the sum wraps.
  EXPECT_EQ(compute_containerchecksum(KnownContainer(), 0, 0), -858970829);
  // Only the level changes here; the level raises both the base and the per-entry steps.
  EXPECT_EQ(compute_containerchecksum(KnownContainer(), 2, 0), -858922999);
}

TEST(ContainerChecksumTest, EmptySkippedAndMissingContainers) {
  const BaseContainer empty;
  // Level 2 gives 159 = 3 * 53, and level 3 gives 212 = 4 * 53.
  EXPECT_EQ(compute_containerchecksum(empty, 0, 0), 53);
  EXPECT_EQ(compute_containerchecksum(empty, 2, 0), 159);
  // A skip of 1 leaves only the level-0 base, 53, although the container has entries.
  EXPECT_EQ(compute_containerchecksum(KnownContainer(), 0, 1), 53);
  EXPECT_EQ(compute_containerchecksum(KnownContainer(), 3, -1), 212);
  // A null pointer still counts its level: 53 * 2 = 106 at level 1.
  EXPECT_EQ(compute_containerchecksum(static_cast<const BaseContainer*>(nullptr), 1, 0), 106);
  const BaseContainer known = KnownContainer();
  EXPECT_EQ(compute_containerchecksum(&known, 0, 0), -858970829);
}

TEST(ContainerChecksumTest, StepsPerType) {
  EXPECT_EQ(ChecksumOf(GeData(LONG{7})), 53 + 7 * 123);
  EXPECT_EQ(ChecksumOf(GeData(LVector(0, 0, 0))), 53 + 3);
  EXPECT_EQ(ChecksumOf(GeData(LMatrix({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}))), 53 + 16);
  EXPECT_EQ(ChecksumOf(GeData(Real{2.5})), 53) << "low word of 2.5 is zero";
  EXPECT_EQ(ChecksumOf(GeData(BaseTime(1, 3))), 12) << "1/3 enters as its real's low word";
  EXPECT_EQ(ChecksumOf(GeData(BaseContainer())), 53 + 53 * 123);
  // 53 + 2147483647 * 123 reduces modulo 2^32 to 2^31 - 123 + 53 = 2147483578.
  EXPECT_EQ(ChecksumOf(GeData(MAXLONGl)), 2147483578) << "wraps modulo 2^32";
  EXPECT_EQ(ChecksumOf(GeData(LLONG{7})), 53) << "types without a step add nothing";
}

TEST(ContainerChecksumTest, LinksCountWithTheTypeOfTheirNodeInTheActiveDocument) {
  hostctl::SceneGuard scene_guard;
  hostctl::SceneFixture scene({hostctl::Obj("S", HOST_OBJECT_SPLINE)});
  BaseObject* spline = scene["S"];
  // A spline in the active document adds 5101 * 123; an empty link adds 55 * 123.
  EXPECT_EQ(ChecksumOf(GeData(BaseLink(spline))), 53 + 5101 * 123);
  EXPECT_EQ(ChecksumOf(GeData(BaseLink())), 53 + 55 * 123);

  hostctl::SceneFixture other({hostctl::Obj("T", HOST_OBJECT_POLYGON)}, /*make_active=*/false);
  EXPECT_EQ(ChecksumOf(GeData(BaseLink(other["T"]))), 53 + 55 * 123) << "outside the active document";

  BaseContainer at_level_2;
  at_level_2.SetData(1, GeData(BaseLink(spline)));
  BaseObject::Free(spline);
  // At level 2 a freed node counts like a missing one: the base 159 plus (2 + 55) * 123.
  EXPECT_EQ(compute_containerchecksum(at_level_2, 2, 0), 159 + (2 + 55) * 123) << "a freed node is missing";

  LONG sum = 0;
  // A null link at level 1 adds (1 + 55) * 123.
  comp_cs_Aliaslink(sum, 1, 0, nullptr);
  EXPECT_EQ(sum, 56 * 123);
}

TEST(ContainerChecksumTest, OrderOfEntriesDoesNotMatter) {
  BaseContainer a, b;
  a.SetLong(1, 5);
  a.SetReal(2, 0.3);
  a.SetVector(3, LVector(1, -2, 4));
  b.SetVector(3, LVector(1, -2, 4));
  b.SetReal(2, 0.3);
  b.SetLong(1, 5);
  // The checksum is a plain sum, so the order of entries cannot change it.
  EXPECT_EQ(compute_containerchecksum(a, 1, 0), compute_containerchecksum(b, 1, 0));
}

TEST(ContainerChecksumTest, SingleStepsAddToTheCallersSum) {
  LONG sum = 100;
  // The step adds to the caller's 100: (level 1 + value 2) * 123.
  comp_cs_Long(sum, 1, 99, 2);
  EXPECT_EQ(sum, 100 + 3 * 123);
  sum = 0;
  comp_cs_Container(sum, 0, 1, KnownContainer());
  EXPECT_EQ(sum, 53 * 123) << "the skip flag is passed on";
  sum = 0;
  comp_cs_BaseTime(sum, 0, 0, BaseTime(2, 1));
  comp_cs_Real(sum, 0, 0, 2.0);
  // 2/1 and 2.0 both have a zero low word, so the sum stays 0.
  EXPECT_EQ(sum, 0);
}

}  // namespace
