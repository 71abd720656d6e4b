// Tags: BaseTag, VariableTag (an array of fixed-size records such as points
// or segments), TextureTag (a link to a material).
#pragma once

#include "hostsdk/hs_object.h"

class BaseMaterial;

// Info flags of tag types.
enum : LONG {
  TAG_VISIBLE = 0x1,
  TAG_MULTIPLE = 0x2,
  TAG_HIERARCHICAL = 0x4,
};

// Records of the host's variable tags.
struct Tangent {
  LVector vl;  // left tangent, relative to its point
  LVector vr;  // right tangent
};
struct Segment {
  LONG cnt = 0;
  Bool closed = FALSE;
  bool operator==(const Segment&) const = default;
};
struct UVWStruct {
  LVector a, b, c, d;
};
// A line point's place on its spline (see LineObject in hs_spline.h).
struct LinePosition {
  Real reserved = 0.0;  // not used; 0
  Real position = 0.0;  // the spline parameter of the line point, 0..1
};
static_assert(sizeof(LinePosition) == 16, "the host's record is 16 bytes");

// Parameters of host tags.
enum : LONG {
  TEXTURETAG_MATERIAL = 1001,  // link to the material
};

class BaseTag : public BaseList2D {
 public:
  // A new tag of a host type or registered tag plug-in, on no object; null for
  // an unknown type, node data whose Init answers FALSE, or when the host
  // cannot make it. A variable tag type gives a VariableTag of 0 records.
  static BaseTag* Alloc(LONG type);
  // Takes the tag off its object and frees it; tag becomes null.
  static void Free(BaseTag*& tag);

  BaseTag* GetNext() const { return static_cast<BaseTag*>(GeListNode::GetNext()); }
  BaseTag* GetPred() const { return static_cast<BaseTag*>(GeListNode::GetPred()); }
  BaseTag* GetClone(COPYFLAGS flags, AliasTrans* trans) const {
    return static_cast<BaseTag*>(HostAtom::GetClone(flags, trans));
  }
  // The object the tag sits on, null when it sits on none.
  BaseObject* GetObject() const;

 protected:
  BaseTag(LONG type, LONG info);
  ~BaseTag() override;

 private:
  friend struct HostNodeAccess;
  // The host's: document-times messages heard apart from the node's tally,
  // squared as the tag leaves and joins documents that count them for it.
  std::int64_t times_apart_ = 0;
};

class VariableTag : public BaseTag {
 public:
  // A new tag of `count` zero-filled records; null for a type that is not a
  // variable tag, a negative count or when memory runs out.
  static VariableTag* Alloc(LONG type, LONG count);
  static void Free(VariableTag*& tag);

  LONG GetDataCount() const { return count_; }
  // Bytes per record.
  LONG GetDataSize() const { return record_size_; }
  // The records; null when the tag holds none. Valid until the next Resize.
  const void* GetDataAddressR() const { return count_ > 0 ? data_.get() : nullptr; }
  void* GetDataAddressW() { return count_ > 0 ? data_.get() : nullptr; }
  // Keeps the leading records, zero-fills new ones; FALSE (tag unchanged) for a
  // negative count or when memory runs out.
  Bool Resize(LONG count);

 protected:
  VariableTag(LONG type, LONG info, LONG record_size);
  ~VariableTag() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;

 private:
  friend struct HostNodeAccess;
  LONG record_size_;
  LONG count_ = 0;
  std::unique_ptr<double[]> data_;  // doubles keep every record type aligned
};

class TextureTag : public BaseTag {
 public:
  // The material the tag links to, as resolved in the tag's own document;
  // null when none is set or it is gone.
  BaseMaterial* GetMaterial() const;
  void SetMaterial(BaseMaterial* mat);

 protected:
  TextureTag(LONG type, LONG info);
  ~TextureTag() override;

 private:
  friend struct HostNodeAccess;
};
