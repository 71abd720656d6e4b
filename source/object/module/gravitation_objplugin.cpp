// Object plug-in registration: the key table and the module's own
// registration routine for objects.
#include "object/framework/gravitation.h"
#include "object/glue/glooer.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/branch/brancher.h"
#include "object/generators/bend/bendtst.h"
#include "object/generators/tween/objtween.h"
#include "my_standards/text/susi0_respath.h"

namespace {

struct Tobject_registration {
  LONG key;
  LONG id;
  LONG name_string;
  LONG info;
  DataAllocator alloc;
  const char* description;
  const char* big_icon;
  const char* small_icon;
  LONG level;
};

constexpr Tobject_registration object_table[] = {
    {89712363, 1029851, 10022, 0x800c, &Object_Glue_A_EXPeriment::Alloc, "Oplugk_0", "bbmp_k1.tif", "sbmp_k1.tif", 1},
    {1230123, 1029141, 10001, 0x808c, &GroMo_EXPerimentSplit::Alloc_Gro, "Oplug1_0a", "bbmp_10a.tif", "sbmp_10a.tif", 0},
    {19071267, 1029143, 10002, 0x808c, &GroMo_EXPerimentSplit::Alloc_Moo, "Oplug1_0b", "bbmp_10b.tif", "sbmp_10b.tif", 0},
    {1233, 1028534, 10015, 0x8084, &FromList_EXPeriment::Alloc, "Oplug8_0", "bbmp_80.tif", "sbmp_80.tif", 0},
    {22, 1018443, 10005, 0x808c, &MixSpline_EXPeriment::Alloc, "Oplug2_0", "bbmp_20.tif", "sbmp_20.tif", 0},
    {33, 1028681, 10016, 0x808c, &Hel_X_EXPeriment::Alloc, "Opluga_0", "bbmp_a0.tif", "sbmp_a0.tif", 0},
    {981236, 1029027, 10019, 0x808c, &Simpadd_EXPeriment::Alloc, "Oplugg_0", "bbmp_g1.tif", "sbmp_g1.tif", 0},
    {1236236, 1029028, 10020, 0x808c, &Simpbranch_EXPeriment::Alloc, "Oplugh_0", "bbmp_h1.tif", "sbmp_h1.tif", 0},
    {4663, 1029025, 10018, 0x84, &ObjectBend_EXPeriment::AllocGenSpli, "Oplugf_0", "bbmp_x1.tif", "sbmp_x1.tif", 0},
    {33656, 1029012, 10023, 0x20000001, &Restore_Object_Alloc, "Oplugb_0", "bbmp_b0.tif", "sbmp_b0.tif", 0},
    {45, 1018163, 10008, 0x800c, &Gravitation_::Alloc_fuer_SuperLoft, "Oplug6_0", "bbmp_60.tif", "sbmp_60.tif", 0},
    {421, 1018162, 10014, 0xc, &ObjectTween_EXPeriment::Alloc, "Oplug7_0", "bbmp_70.tif", "sbmp_70.tif", 0},
};

// The callbacks the host is to call on the node's ObjectData: a fixed set,
// plus those the info bits ask for.
void fill_callbacks(ObjectPluginRecord& rec, LONG info) {
  rec.Init = &ObjectData::Init;
  rec.Free = &ObjectData::Free;
  rec.Read = &ObjectData::Read;
  rec.Write = &ObjectData::Write;
  rec.Message = &ObjectData::Message;
  rec.CopyTo = &ObjectData::CopyTo;
  rec.GetBubbleHelp = &ObjectData::GetBubbleHelp;
  rec.GetDocument = &ObjectData::GetDocument;
  rec.GetBranchInfo = &ObjectData::GetBranchInfo;
  rec.GetDDescription = &ObjectData::GetDDescription;
  rec.GetDParameter = &ObjectData::GetDParameter;
  rec.SetDParameter = &ObjectData::SetDParameter;
  rec.GetDEnabling = &ObjectData::GetDEnabling;
  rec.GetDimension = &ObjectData::GetDimension;
  rec.Draw = &ObjectData::Draw;
  rec.DetectHandle = &ObjectData::DetectHandle;
  rec.MoveHandle = &ObjectData::MoveHandle;
  rec.AddToExecution = &ObjectData::AddToExecution;
  rec.Execute = &ObjectData::Execute;
  if (info & OBJECT_MODIFIER) {
    rec.ModifyObject = &ObjectData::ModifyObject;
    rec.CheckDirty = &ObjectData::CheckDirty;
  }
  if (info & OBJECT_GENERATOR) rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  if (info & OBJECT_ISSPLINE) rec.GetContour = &ObjectData::GetContour;
  if (info & OBJECT_PARTICLEMODIFIER) rec.ModifyParticles = &ObjectData::ModifyParticles;
}

}  // namespace

Bool HRegCaller_4_splineobj_base::regist(LONG) {
  for (const Tobject_registration& row : object_table) {
    if (row.key != key) continue;
    return my_RegisterObjectPlugin(row.id, GeLoadString(row.name_string), row.info, row.alloc, row.description,
                                   row.big_icon, row.small_icon, row.level);
  }
  return FALSE;
}

Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             String bigIconFile, String smallIconFile, LONG level) {
  BaseBitmap* big = BaseBitmap::Alloc();
  BaseBitmap* small = BaseBitmap::Alloc();
  const bool icons_loaded = big && init_bitmap_from_res(big, bigIconFile) == BITMAP_LOADED && small &&
                            init_bitmap_from_res(small, smallIconFile) == BITMAP_LOADED;
  const Bool result =
      icons_loaded ? my_RegisterObjectPlugin(id, name, info, alloc, description, big, small, level, nullptr) : FALSE;
  // The host has taken its own copies of the icons.
  BaseBitmap::Free(big);
  BaseBitmap::Free(small);
  return result;
}

Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             BaseBitmap* bigIcon, BaseBitmap* smallIcon, LONG level, void* data) {
  if (description.Content() && !RegisterDescription(id, description)) return FALSE;
  ObjectPluginRecord rec{};
  rec.info = info;
  rec.destructor = &BaseData::Destructor;
  rec.alloc = alloc;
  rec.big_icon = bigIcon;
  rec.small_icon = smallIcon;
  rec.level = level;
  rec.user_data = data;
  fill_callbacks(rec, info);
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, name, &rec, static_cast<LONG>(sizeof rec));
}

Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             LONG level) {
  return my_RegisterObjectPlugin(id, name, info, alloc, description, nullptr, nullptr, level, nullptr);
}

LONG handle_menu_separator_resversion(LONG plugin_id, LONG string_id) {
  const String text = GeLoadString(string_id);
  if (text.GetLength() == 0) return -1;
  if (text.GetLength() == 1) return 0;
  // A heading carries only its text: no allocator, no description, no icons.
  my_RegisterObjectPlugin(plugin_id, text, OBJECT_GENERATOR, nullptr, String(), 0);
  return 1;
}
