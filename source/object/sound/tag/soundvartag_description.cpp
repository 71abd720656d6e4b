// The two bitmap buttons of a sound variation tag's panel: their settings
// in the description and their value, which changes at every request so
// that the host always asks for a fresh bitmap.
#include "hostsdk/hs_description.h"
#include "hostsdk/hs_modeling.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_resource.h"
#include "object/sound/tag/soundvartag.h"

namespace {

constexpr LONG border_style = 3;

void set_up_bitmap_button(Description* d, LONG button, LONG tooltip) {
  if (!d) return;
  AtomArray* ar = AtomArray::Alloc();
  BaseContainer* settings = d->GetParameterI(DescID(button), ar);
  if (settings) {
    settings->SetLong(BITMAPBUTTON_BORDER, border_style);
    settings->SetBool(BITMAPBUTTON_IGNORE_BITMAP_WIDTH, FALSE);
    settings->SetBool(BITMAPBUTTON_FORCE_SIZE, FALSE);
    settings->SetBool(BITMAPBUTTON_POPUP, FALSE);
    settings->SetBool(BITMAPBUTTON_BUTTON, TRUE);
    settings->SetString(BITMAPBUTTON_TOOLTIP, GeLoadString(tooltip));
  }
  AtomArray::Free(ar);
}

}  // namespace

void SoundVarTag::On_GetDDescription(GeListNode*, Description* d, DESCFLAGS_DESC& flags, LONG tagid, LONG button,
                                     LONG tooltip) {
  if (d) d->LoadDescription(tagid);
  set_up_bitmap_button(d, button, tooltip);
  flags |= DESCFLAGS_DESC_LOADED;
}

void SoundVarTag::On_GetDDescription_II(GeListNode*, Description* d, DESCFLAGS_DESC& flags, LONG, LONG button,
                                        LONG tooltip) {
  set_up_bitmap_button(d, button, tooltip);
  flags |= DESCFLAGS_DESC_LOADED;
}

void SoundVarTag::On_GetDParameter(GeListNode* node, const DescID& id, GeData& data, DESCFLAGS_GET& flags, LONG,
                                   LONG button, LONG& counter) {
  if (id[0].id != button) return;
  data = GeData(BitmapButtonStruct(static_cast<BaseList2D*>(node), id, counter));
  ++counter;
  flags |= DESCFLAGS_GET_PARAM_GET;
}
