// Object plug-in registration: the key table and the module's own
// registration routine for objects.
#include "my_standards/core/susi0_entry.h"
#include "my_standards/text/susi0_respath.h"
#include "object/module/gravitation_register.h"
#include "object/framework/plugin_table.h"

namespace {

// The callbacks the host is to call on the node's ObjectData: a fixed set,
// plus those the info bits ask for.
void fill_callbacks(ObjectPluginRecord& rec, LONG info) {
  // These nineteen callbacks are set for every info word. The ones below are added only when the
  // matching info bit is set, so a plain generator gets GetVirtualObjects but no ModifyObject.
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

// Looks the key up in the plugin table and registers that row through the icon-file overload. A
// row whose icons fail to load is therefore not registered either.
Bool HRegCaller_4_splineobj_base::regist(LONG) {
  const Tplugin_row* row = plugin_row_by_key(key);
  if (!row) return FALSE;
  return my_RegisterObjectPlugin(row->id, GeLoadString(row->name_string), row->info, row->alloc, row->description,
                                 row->big_icon, row->small_icon, row->level);
}

Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             String bigIconFile, String smallIconFile, LONG level) {
  BaseBitmap* big = BaseBitmap::Alloc();
  BaseBitmap* small = BaseBitmap::Alloc();
  // The && chain stops at the first failure. If the big icon does not load, the small one is never
  // read and the plugin is not registered at all.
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
  // A refused description returns before the record is built, so the plugin itself is never handed
  // to the host.
  if (description.Content() && !RegisterDescription(id, description)) return FALSE;
  // Value-initialising the record leaves null every callback that fill_callbacks does not set.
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

// Skips icon loading and passes null icons and null data to the overload that builds the record.
Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             LONG level) {
  return my_RegisterObjectPlugin(id, name, info, alloc, description, nullptr, nullptr, level, nullptr);
}

// Only the string's length decides: empty gives -1, one character gives 0, and anything longer is
// registered as a generator without an allocator.
LONG handle_menu_separator_resversion(LONG plugin_id, LONG string_id) {
  const String text = GeLoadString(string_id);
  if (text.GetLength() == 0) return -1;
  if (text.GetLength() == 1) return 0;
  // A heading carries only its text: no allocator, no description, no icons.
  my_RegisterObjectPlugin(plugin_id, text, OBJECT_GENERATOR, nullptr, String(), 0);
  // 1 is returned whatever the host answered, so register_heading counts any heading that was
  // handed over as registered.
  return 1;
}
