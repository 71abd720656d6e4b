// The light's parameters: ranges of IDs of one value type and default each.
#include "light_defaults.h"

namespace {

struct LightParameterRange {
  LONG first;
  LONG last;
  LONG type;    // DA_REAL, DA_VECTOR or DA_LONG
  Real preset;  // a vector gets it in every component
};

constexpr LightParameterRange kLightParameters[] = {
    {90000, 90000, DA_VECTOR, 1.0},  // colour
    {90001, 90001, DA_REAL, 1.0},    // brightness
    {90002, 90009, DA_LONG, 0},
    {90010, 90033, DA_REAL, 0.0},
    {70000, 70000, DA_VECTOR, 0.0},  // shadow colour
    {70001, 70009, DA_REAL, 0.0},
    {70019, 70023, DA_LONG, 0},
    {70027, 70028, DA_REAL, 0.0},
    {50000, 50000, DA_LONG, 0},
    {50001, 50016, DA_REAL, 0.0},
    {91000, 91008, DA_REAL, 0.0},
    {60000, 60009, DA_REAL, 0.0},
    {80000, 80015, DA_REAL, 0.0},
    {10000, 10003, DA_LONG, 0},
    {100002, 100007, DA_REAL, 0.0},
    {100009, 100012, DA_REAL, 0.0},
    {100015, 100024, DA_REAL, 0.0},
    {100027, 100028, DA_VECTOR, 0.0},
};

void SetPreset(BaseContainer& bc, LONG id, const LightParameterRange& range) {
  switch (range.type) {
    case DA_VECTOR:
      bc.SetVector(id, LVector(range.preset, range.preset, range.preset));
      break;
    case DA_LONG:
      bc.SetLong(id, static_cast<LONG>(range.preset));
      break;
    default:
      bc.SetReal(id, range.preset);
      break;
  }
}

}  // namespace

void LightDefaults(BaseContainer& bc) {
  for (const LightParameterRange& range : kLightParameters) {
    for (LONG id = range.first; id <= range.last; ++id) SetPreset(bc, id, range);
  }
}
