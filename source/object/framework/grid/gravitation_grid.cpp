// The grid generator's own operations, called by the framework's callbacks
// for plug-in type 1018163: its defaults, the reading of its settings and its
// reaction to the host's message 20.
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"

#include "object/framework/gravitation.h"

#include "my_standards/math/susi0_integral.h"
#include "object/framework/gravitation_usercurve.h"

namespace {

// Parameters of the grid generator.
enum : LONG {
  grid_output_type = 600200,
  grid_u_closed = 600600,
  grid_v_closed = 800600,
  grid_uv_mode = 800300,
  grid_u_count = 600100,  // greyed; only message 20 changes it
  grid_v_count = 800100,
  grid_u_greyed = 600300,
  grid_v_greyed = 800200,
  grid_reserved_600400 = 600400,
  grid_reserved_600500 = 600500,
  grid_reserved_600700 = 600700,
  grid_reserved_link = 800250,
};

// Smooth shading of the generator's meshes: no angle limit, 80 degrees.
constexpr Real grid_phong_angle = 1.3962634015954636;

// The message on which the grid generator adjusts its row count.
constexpr LONG grid_adjust_message = 20;

// One distribution group (U or V): its mode, its older two-Bool form and its
// density curve.
struct DistributionKeys {
  LONG mode;        // LONG 0, 1 or 2
  LONG old_mode0;   // older form: TRUE means mode 0
  LONG old_mode1;   // older form: TRUE (with old_mode0 FALSE) means mode 1
  LONG curve;       // density curve
};
constexpr DistributionKeys u_keys{609070, 609080, 609100, 609200};
constexpr DistributionKeys v_keys{809070, 809080, 809100, 809200};

// The older form is present when the stored U key reads the same whatever
// default is offered; that one answer is used for the V group as well, so
// files written with the older form read back as they were written.
Bool older_form_stored(const BaseContainer& bc) {
  return bc.GetBool(u_keys.old_mode0, TRUE) == bc.GetBool(u_keys.old_mode0, FALSE);
}

LONG older_form_mode(const BaseContainer& bc, const DistributionKeys& keys) {
  if (bc.GetBool(keys.old_mode0, TRUE)) return 0;
  return bc.GetBool(keys.old_mode1, FALSE) ? 1 : 2;
}

void read_distribution(const BaseContainer& bc, const DistributionKeys& keys, Bool older_form, LONG& mode,
                       Bool& mode0, Bool& mode2) {
  mode = older_form ? older_form_mode(bc, keys) : bc.GetLong(keys.mode, 0);
  switch (mode) {
    case 0: mode0 = TRUE; mode2 = FALSE; break;
    case 1: mode0 = FALSE; mode2 = FALSE; break;
    case 2: mode0 = FALSE; mode2 = TRUE; break;
    default:
      mode0 = bc.GetBool(keys.old_mode0, TRUE);
      mode2 = bc.GetBool(keys.old_mode1, FALSE);
      break;
  }
}

// Intervals of a density table: entries 0 to 98 hold the shares at k/98.
constexpr LONG density_intervals = 98;

// What a flat curve tabulates to: the share up to k/98 is k/98.
void write_even_table(double* table) {
  for (LONG k = 0; k <= density_intervals; ++k) table[k] = static_cast<double>(k) / density_intervals;
}

// Tabulates the share of the density 1 - y + 0.1 up to k/98 into table[0..98].
// A scene that stores no curve reads as the default flat one, so its samples
// are spaced evenly rather than all put at the start.
void tabulate_density(BaseContainer& bc, LONG id, double* table) {
  GeData* data = bc.GetDataPointerWritable(id);
  auto* curve = data ? static_cast<SplineData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
  if (!curve) {
    write_even_table(table);
    return;
  }
  integral_RinR_tabellieren(0.0, 1.0, density_intervals, &evaluate_user_curve_B, &curve, table,
                            RINR_NORMIEREN | RINR_ANHEBEN);
}

}  // namespace

Bool Gravitation_::Obvious_Init(GeListNode* node) {
  current_pass = nullptr;
  auto* op = static_cast<BaseList2D*>(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  bc->SetLong(grid_output_type, 0);
  bc->SetBool(grid_u_closed, FALSE);
  bc->SetBool(grid_v_closed, FALSE);
  bc->SetLong(grid_uv_mode, 1);
  bc->SetLong(u_keys.mode, 0);
  bc->SetLong(v_keys.mode, 0);
  bc->SetLong(grid_u_count, 3);
  bc->SetLong(grid_v_count, 3);
  bc->SetLong(grid_u_greyed, 0);
  bc->SetLong(grid_v_greyed, 0);
  bc->SetLong(grid_reserved_600400, 5);
  bc->SetLong(grid_reserved_600500, 5);
  bc->SetLong(grid_reserved_600700, 0);
  bc->SetLink(grid_reserved_link, nullptr);
  // Shading is a nicety: an object without its phong tag still builds.
  static_cast<BaseObject*>(node)->SetPhong(TRUE, FALSE, grid_phong_angle);
  return store_flat_half_curve(*bc, u_keys.curve) && store_flat_half_curve(*bc, v_keys.curve);
}

void Gravitation_::Obvious_process_user_settings(BaseObject* op) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  output_type = bc->GetLong(grid_output_type, 0);
  u_closed = bc->GetBool(grid_u_closed, FALSE);
  v_closed = bc->GetBool(grid_v_closed, FALSE);
  uv_mode = bc->GetLong(grid_uv_mode, 1);
  const Bool older_form = older_form_stored(*bc);
  read_distribution(*bc, u_keys, older_form, u_dist_mode, u_mode0, u_mode2);
  read_distribution(*bc, v_keys, older_form, v_dist_mode, v_mode0, v_mode2);
  if (!u_mode0) tabulate_density(*bc, u_keys.curve, u_table);
  if (!v_mode0 && v_mode2) tabulate_density(*bc, v_keys.curve, v_table);
}

Bool Gravitation_::Obvious_Message(GeListNode* node, LONG type, void*) {
  if (type != grid_adjust_message || !node) return TRUE;
  BaseContainer* bc = static_cast<BaseList2D*>(node)->GetDataInstance();
  if (!bc) return TRUE;
  const LONG t = bc->GetLong(grid_output_type, 0);
  const LONG n = bc->GetLong(grid_u_count, 0);
  const Bool needs_two_rows = (t == 0 || t == 3) ? bc->GetLong(grid_uv_mode, 0) != 1 : (t == 2 || t == 4);
  if (needs_two_rows && n <= 1) bc->SetLong(grid_u_count, 1);
  return TRUE;
}
