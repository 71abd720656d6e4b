// The handle colours of the bend object's viewport drawing.
#include "my_standards/text/susi0_resnumbers.h"
#include "object/generators/bend/bendtst.h"

namespace {

constexpr Real kColorScale = 0.00392156862745098;  // 1 / 255

}  // namespace

void ObjectBend_EXPeriment_Hdraw_handle_color_coll::load_all() {
  if (loaded) return;
  loaded = 1;
  // What a string does not hold is kept from the colour before; white when
  // the first string cannot be read.
  LONG red = 255, green = 255, blue = 255;
  for (LONG k = 0; k < count; ++k) {
    extract_3_GeStrings_Long(first_string + 10 * k, red, green, blue);
    colors[k] = LVector(red * kColorScale, green * kColorScale, blue * kColorScale);
  }
}
