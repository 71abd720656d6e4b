#include "object/generators/branch/branch_leaves.h"

#include <numbers>

#include "my_standards/core/susi0_limits.h"
#include "object/framework/gravitation_usercurve.h"

namespace {

// The copies' angles from angle_start towards angle_end by the profile table;
// the last copy stays one step short of angle_end.
void profile_angles(Hbranchtag_parms& tag, Real* angles, LONG n) {
  if (n == 1) {
    angles[0] = tag.angle_start;
    return;
  }
  for (LONG k = 0; k < n; ++k) {
    const Real c = callCalcSpline(static_cast<Real>(k) / n, tag.profile_table, branch_profile_entries, String(), 0);
    angles[k] = (1.0 - c) * tag.angle_start + c * tag.angle_end;
  }
}

}  // namespace

void tag_daten_auswerten(Hobj_and_info& leaf, LONG, LONG) {
  // The copy count is a stored value: it never sizes more than the project allows.
  const LONG n = clamp_item_count(leaf.tag.copies);
  leaf.tag.copies = n;
  if (n == 0) return;
  if (!leaf.copy_radii.alloc(n) || !leaf.copy_angles.alloc(n)) {
    // Without its arrays the leaf has no copy and contributes nothing.
    leaf.copy_radii.release();
    leaf.copy_angles.release();
    leaf.tag.copies = 0;
    return;
  }
  const Real radius = (1.0 - leaf.tag.radius_mix) * leaf.tag.radius_a + leaf.tag.radius_mix * leaf.tag.radius_b;
  for (LONG k = 0; k < n; ++k) leaf.copy_radii.data[k] = radius;
  if (leaf.tag.use_profile) {
    profile_angles(leaf.tag, leaf.copy_angles.data, n);
  } else {
    for (LONG k = 0; k < n; ++k) leaf.copy_angles.data[k] = k * (2 * std::numbers::pi / n);
  }
  leaf.angles_state = 0;
}
