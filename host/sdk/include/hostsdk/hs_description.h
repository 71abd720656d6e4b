// Descriptions: the parameters a node shows.
//
// Before the host shows a node's parameters it calls the node data's
// GetDDescription with an empty Description. When that answers TRUE and sets
// DESCFLAGS_DESC_LOADED in flags, the host shows what the plug-in put into the
// description; otherwise it loads the description registered for the node's
// type itself. Then it asks the node data's GetDEnabling for every parameter
// of the description, in order, with the parameter's stored value (an empty
// GeData when the container lacks it), flags 0 and no item description, and
// shows the parameter greyed when the answer is FALSE.
#pragma once

#include <vector>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_types.h"

class AtomArray;
class BaseList2D;

enum : LONG {
  DESCFLAGS_DESC_LOADED = 2,
};

// A settings key made of four characters, the first in the highest byte.
constexpr LONG DescriptionKey(const char (&c)[5]) {
  return static_cast<LONG>((static_cast<ULONG>(c[0]) << 24) | (static_cast<ULONG>(c[1]) << 16) |
                           (static_cast<ULONG>(c[2]) << 8) | static_cast<ULONG>(c[3]));
}

// Settings keys of a bitmap button parameter (Description::GetParameterI).
inline constexpr LONG BITMAPBUTTON_BORDER = DescriptionKey("brdr");  // LONG: border style
inline constexpr LONG BITMAPBUTTON_IGNORE_BITMAP_WIDTH = DescriptionKey("ignw");
inline constexpr LONG BITMAPBUTTON_FORCE_SIZE = DescriptionKey("size");
inline constexpr LONG BITMAPBUTTON_POPUP = DescriptionKey("popu");
inline constexpr LONG BITMAPBUTTON_BUTTON = DescriptionKey("butt");   // Bool: the bitmap acts as a button
inline constexpr LONG BITMAPBUTTON_TOOLTIP = DescriptionKey("ttip");  // String

// The value of a bitmap button parameter: whose button it is and a counter
// that the node changes whenever the host should ask for a new bitmap
// (MSG_DESCRIPTION_GETBITMAP).
inline constexpr LONG CUSTOMDATATYPE_BITMAPBUTTON = 1001053;

class BitmapButtonStruct : public GeCustomData {
 public:
  BitmapButtonStruct() = default;
  BitmapButtonStruct(BaseList2D* owner, const DescID& button, LONG counter) : node(owner), id(button), dirty(counter) {}

  LONG GetCustomTypeID() const override { return CUSTOMDATATYPE_BITMAPBUTTON; }
  std::unique_ptr<GeCustomData> Clone() const override { return std::make_unique<BitmapButtonStruct>(*this); }
  bool Equals(const GeCustomData& other) const override;

  BaseList2D* node = nullptr;
  DescID id;
  LONG dirty = 0;
};

class Description {
 public:
  // A new empty description on the heap; null when the host cannot make one.
  static Description* Alloc();
  // Frees it; desc becomes null. Null is harmless.
  static void Free(Description*& desc);

  // Appends the parameters of the description registered for plug-in `type`
  // that this description does not hold yet; FALSE (nothing added) when none
  // is registered for it, or the host has no memory for them.
  Bool LoadDescription(LONG type);
  LONG GetParameterCount() const { return static_cast<LONG>(ids_.size()); }
  // ID of the parameter at index; -1 outside the description.
  LONG GetParameterId(LONG index) const;
  // The settings container of the parameter with id's first level, which the
  // caller may change while the description lives; null when the description
  // has no such parameter. `ar` is not used by this host.
  BaseContainer* GetParameterI(const DescID& id, AtomArray* ar);

 private:
  std::vector<LONG> ids_;
  std::vector<BaseContainer> settings_;  // one per entry of ids_
};
