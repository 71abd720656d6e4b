// Parameter storage: GeData (one typed value), BaseContainer (an ordered map
// from ID to GeData), DescLevel and DescID (parameter addresses).
//
// A BaseContainer keeps its entries in insertion order; reading an absent ID
// answers the caller's default, and GetData answers null, so an absent entry is
// always distinguishable from a stored one.
//
// A copy shares its entries with the original until either is written: the
// block's reference count is atomic, so evaluation threads may copy a container
// that others read, and every write copies a shared block first. Handing out a
// writable pointer into the entries makes them the container's own for good.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "hostsdk/hs_link.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_time.h"

// Value type numbers of GeData.
enum : LONG {
  DA_NIL = 0,
  DA_LONG = 15,  // also holds Bool values
  DA_LLONG = 17,
  DA_REAL = 19,
  DA_TIME = 22,
  DA_VECTOR = 23,
  DA_MATRIX = 25,
  DA_STRING = 130,
  DA_FILENAME = 131,
  DA_CONTAINER = 132,
  DA_ALIASLINK = 133,
};

// Base of host custom data types (user curves, include/exclude lists, ...)
// stored in a GeData under their own type ID.
// The host counts the custom data alive (hostctl::LiveCustomData).
class GeCustomData {
 public:
  virtual ~GeCustomData();
  virtual LONG GetCustomTypeID() const = 0;
  virtual std::unique_ptr<GeCustomData> Clone() const = 0;
  virtual bool Equals(const GeCustomData& other) const = 0;
  // Calls visit for every link the data holds (for link translation).
  virtual void ForEachLink(const std::function<void(BaseLink&)>& visit) { (void)visit; }

 protected:
  GeCustomData();
  GeCustomData(const GeCustomData& other);
  GeCustomData& operator=(const GeCustomData&) = default;
};

class BaseContainer;
class BaseObject;

// A value of a large type kept on the heap, copied and compared by value, so
// that a GeData is only as large as its small values.
template <typename T>
struct HeapValue {
  std::unique_ptr<T> p;
  explicit HeapValue(const T& v) : p(std::make_unique<T>(v)) {}
  HeapValue(const HeapValue& o) : p(std::make_unique<T>(*o.p)) {}
  HeapValue& operator=(const HeapValue& o) {
    if (this != &o) p = std::make_unique<T>(*o.p);
    return *this;
  }
  HeapValue(HeapValue&&) noexcept = default;
  HeapValue& operator=(HeapValue&&) noexcept = default;
  ~HeapValue() = default;
  bool operator==(const HeapValue& o) const { return *p == *o.p; }
};

class GeData {
 public:
  GeData() = default;
  GeData(LONG v) : type_(DA_LONG), v_(v) {}          // NOLINT(google-explicit-constructor)
  GeData(LLONG v) : type_(DA_LLONG), v_(v) {}        // NOLINT(google-explicit-constructor)
  GeData(Real v) : type_(DA_REAL), v_(v) {}          // NOLINT(google-explicit-constructor)
  // The values kept on the heap take their memory from the host, out of line:
  // when the host refuses it, the value stays empty (DA_NIL).
  GeData(const BaseTime& v);                             // NOLINT(google-explicit-constructor)
  GeData(const LVector& v);                              // NOLINT(google-explicit-constructor)
  GeData(const LMatrix& v);                              // NOLINT(google-explicit-constructor)
  GeData(const String& v);                               // NOLINT(google-explicit-constructor)
  GeData(const char* v) : GeData(String(v)) {}           // NOLINT(google-explicit-constructor)
  GeData(const Filename& v);                             // NOLINT(google-explicit-constructor)
  GeData(const BaseContainer& v);                        // NOLINT(google-explicit-constructor)
  GeData(const BaseLink& v) : type_(DA_ALIASLINK), v_(v) {}  // NOLINT(google-explicit-constructor)
  GeData(const GeCustomData& v);                         // NOLINT(google-explicit-constructor)

  GeData(const GeData& o);
  GeData& operator=(const GeData& o);
  GeData(GeData&&) noexcept = default;
  GeData& operator=(GeData&&) noexcept = default;
  ~GeData();

  LONG GetType() const { return type_; }
  bool IsNil() const { return type_ == DA_NIL; }

  // Typed reads answer the type's zero value when the stored type differs.
  LONG GetLong() const;
  LLONG GetLLong() const;
  Real GetReal() const;
  Bool GetBool() const { return GetLong(); }
  BaseTime GetTime() const;
  LVector GetVector() const;
  LMatrix GetMatrix() const;
  String GetString() const;
  Filename GetFilename() const;
  // Null when the value is not a container.
  const BaseContainer* GetContainer() const;
  // Null when the value is not a link.
  const BaseLink* GetBaseLink() const;
  BaseLink* GetBaseLinkWritable();
  // The linked node as BaseLink::GetLink resolves it; null for other types.
  BaseList2D* GetLink(const BaseDocument* doc, LONG instanceof = 0) const;
  // Null when the value is not custom data of that type.
  const GeCustomData* GetCustomData(LONG type) const;
  GeCustomData* GetCustomDataWritable(LONG type);

  bool operator==(const GeData& o) const;
  bool operator!=(const GeData& o) const { return !(*this == o); }

 private:
  struct Custom {
    std::unique_ptr<GeCustomData> p;
  };
  struct Box {
    std::unique_ptr<BaseContainer> p;
  };
  // Values larger than a link live on the heap: a container entry stays
  // small, and most entries hold numbers.
  using Value = std::variant<std::monostate, LONG, LLONG, Real, HeapValue<BaseTime>, HeapValue<LVector>,
                             HeapValue<LMatrix>, HeapValue<String>, HeapValue<Filename>, BaseLink, Box, Custom>;
  // Keeps v on the heap as a value of `type`; nil when the memory is refused.
  template <typename T>
  void KeepOnHeap(LONG type, const T& v);

  LONG type_ = DA_NIL;
  Value v_;
};

class BaseContainer {
 public:
  explicit BaseContainer(LONG id = 0) : id_(id) {}
  BaseContainer(const BaseContainer& o);
  BaseContainer& operator=(const BaseContainer& o);
  BaseContainer(BaseContainer&& o) noexcept;
  BaseContainer& operator=(BaseContainer&& o) noexcept;
  ~BaseContainer();

  LONG GetId() const { return id_; }
  void SetId(LONG id) { id_ = id; }

  // Null when the ID is absent.
  const GeData* GetDataPointer(LONG id) const;
  GeData* GetDataPointerWritable(LONG id);
  // The stored value, or an empty GeData when the ID is absent.
  GeData GetData(LONG id) const;
  // Stores a copy of d; when the host refuses the memory of the copy (a
  // string's characters), the container is left without the entry.
  void SetData(LONG id, const GeData& d);
  // Type number of the entry, DA_NIL when absent.
  LONG GetType(LONG id) const;
  Bool RemoveData(LONG id);
  void FlushAll();
  LONG GetCount() const;
  // ID of the i-th entry in insertion order, -1 past the end.
  LONG GetIndexId(LONG index) const;
  const GeData* GetIndexData(LONG index) const;

  LONG GetLong(LONG id, LONG preset = 0) const;
  LLONG GetLLong(LONG id, LLONG preset = 0) const;
  Bool GetBool(LONG id, Bool preset = FALSE) const { return GetLong(id, preset); }
  Real GetReal(LONG id, Real preset = 0.0) const;
  BaseTime GetTime(LONG id, const BaseTime& preset = BaseTime()) const;
  LVector GetVector(LONG id, const LVector& preset = LVector()) const;
  LMatrix GetMatrix(LONG id, const LMatrix& preset = LMatrix()) const;
  String GetString(LONG id, const String& preset = String()) const;
  Filename GetFilename(LONG id, const Filename& preset = Filename()) const;
  // A copy of the sub-container, or an empty container when absent.
  BaseContainer GetContainer(LONG id) const;
  // The stored sub-container itself, null when absent.
  BaseContainer* GetContainerInstance(LONG id);
  // The linked node of a link entry as BaseLink::GetLink resolves it; null
  // when absent, not a link, or the node is gone.
  BaseList2D* GetLink(LONG id, const BaseDocument* doc, LONG instanceof = 0) const;
  // The same, limited to objects.
  BaseObject* GetObjectLink(LONG id, const BaseDocument* doc) const;

  void SetLong(LONG id, LONG v) { SetData(id, GeData(v)); }
  void SetLLong(LONG id, LLONG v) { SetData(id, GeData(v)); }
  void SetBool(LONG id, Bool v) { SetData(id, GeData(static_cast<LONG>(v))); }
  void SetReal(LONG id, Real v) { SetData(id, GeData(v)); }
  // The values kept on the heap: when the host refuses their memory, the
  // container is left without the entry (an earlier value of the ID is gone).
  void SetTime(LONG id, const BaseTime& v) { SetHeapValue(id, GeData(v)); }
  void SetVector(LONG id, const LVector& v) { SetHeapValue(id, GeData(v)); }
  void SetMatrix(LONG id, const LMatrix& v) { SetHeapValue(id, GeData(v)); }
  void SetString(LONG id, const String& v) { SetHeapValue(id, GeData(v)); }
  void SetFilename(LONG id, const Filename& v) { SetHeapValue(id, GeData(v)); }
  void SetContainer(LONG id, const BaseContainer& v) { SetData(id, GeData(v)); }
  void SetLink(LONG id, const BaseList2D* bl) { SetData(id, GeData(BaseLink(bl))); }

  // Copies every entry and the ID into dst.
  void CopyTo(BaseContainer* dst) const;
  // Adds or replaces each entry of src.
  void MergeContainer(const BaseContainer& src);
  // Calls visit for every link stored here, in sub-containers and in custom data.
  void ForEachLink(const std::function<void(BaseLink&)>& visit);

  bool operator==(const BaseContainer& o) const;
  bool operator!=(const BaseContainer& o) const { return !(*this == o); }

  // True while this container's entries are the same block as other's.
  bool SharesEntriesWith(const BaseContainer& other) const { return block_ && block_ == other.block_; }

 private:
  using Entry = std::pair<LONG, GeData>;
  struct Block;  // the entries with their reference count; null while empty

  const std::vector<Entry>& Entries() const;
  // The entries as this container's own, copied first when shared.
  std::vector<Entry>& OwnEntries();
  // The same, and never shared again: a pointer into them goes out.
  std::vector<Entry>& PinnedEntries();
  void Release() noexcept;
  // SetData of a value made for a heap type; empty when its memory was refused.
  void SetHeapValue(LONG id, const GeData& d);

  LONG id_ = 0;
  Block* block_ = nullptr;
};

struct DescLevel {
  LONG id = 0;
  LONG dtype = 0;
  LONG creator = 0;
  constexpr DescLevel() = default;
  constexpr DescLevel(LONG i, LONG t = 0, LONG c = 0) : id(i), dtype(t), creator(c) {}  // NOLINT
  constexpr bool operator==(const DescLevel& o) const {
    return id == o.id && dtype == o.dtype && creator == o.creator;
  }
};

// A parameter address of one or more levels. Equality compares every level
// with all three of its fields.
// The levels are held in place, so an ID never takes memory.
class DescID {
 public:
  // The deepest ID there is; scene files store no deeper one.
  static constexpr LONG kMaxDepth = 16;

  DescID() = default;
  DescID(const DescLevel& a) : levels_{a}, depth_(1) {}  // NOLINT(google-explicit-constructor)
  DescID(const DescLevel& a, const DescLevel& b) : levels_{a, b}, depth_(2) {}
  DescID(const DescLevel& a, const DescLevel& b, const DescLevel& c) : levels_{a, b, c}, depth_(3) {}

  LONG GetDepth() const { return depth_; }
  // The level at pos; an empty level outside the ID.
  DescLevel operator[](LONG pos) const;
  // FALSE (the ID unchanged) when it is already kMaxDepth levels deep.
  Bool PushId(const DescLevel& l) {
    if (depth_ >= kMaxDepth) return FALSE;
    levels_[depth_++] = l;
    return TRUE;
  }
  bool operator==(const DescID& o) const {
    if (depth_ != o.depth_) return false;
    for (LONG i = 0; i < depth_; ++i) {
      if (!(levels_[i] == o.levels_[i])) return false;
    }
    return true;
  }
  bool operator!=(const DescID& o) const { return !(*this == o); }

 private:
  DescLevel levels_[kMaxDepth] = {};
  LONG depth_ = 0;
};
