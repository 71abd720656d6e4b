#include "hostsdk/hs_container.h"

#include <atomic>

#include "hostsdk/hs_object.h"

GeData::GeData(const BaseContainer& v) : type_(DA_CONTAINER), v_(Box{std::make_unique<BaseContainer>(v)}) {}

GeData::GeData(const GeCustomData& v) : type_(v.GetCustomTypeID()), v_(Custom{v.Clone()}) {}

GeData::GeData(const GeData& o) : type_(o.type_) {
  if (auto* b = std::get_if<Box>(&o.v_)) {
    v_ = Box{std::make_unique<BaseContainer>(*b->p)};
  } else if (auto* c = std::get_if<Custom>(&o.v_)) {
    v_ = Custom{c->p->Clone()};
  } else if (std::holds_alternative<std::monostate>(o.v_)) {
    v_ = std::monostate();
  } else {
    std::visit(
        [this](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (!std::is_same_v<T, Box> && !std::is_same_v<T, Custom>) v_ = x;
        },
        o.v_);
  }
}

GeData& GeData::operator=(const GeData& o) {
  if (this != &o) {
    GeData copy(o);
    *this = std::move(copy);
  }
  return *this;
}

GeData::~GeData() = default;

namespace {
template <typename T>
T Read(const auto& v, T zero) {
  const T* p = std::get_if<T>(&v);
  return p ? *p : zero;
}
template <typename T>
T ReadHeap(const auto& v, T zero) {
  const HeapValue<T>* p = std::get_if<HeapValue<T>>(&v);
  return p ? *p->p : zero;
}
}  // namespace

LONG GeData::GetLong() const { return Read<LONG>(v_, 0); }
LLONG GeData::GetLLong() const { return Read<LLONG>(v_, 0); }
Real GeData::GetReal() const { return Read<Real>(v_, 0.0); }
BaseTime GeData::GetTime() const { return ReadHeap<BaseTime>(v_, BaseTime()); }
LVector GeData::GetVector() const { return ReadHeap<LVector>(v_, LVector()); }
LMatrix GeData::GetMatrix() const { return ReadHeap<LMatrix>(v_, LMatrix()); }
String GeData::GetString() const { return ReadHeap<String>(v_, String()); }
Filename GeData::GetFilename() const { return ReadHeap<Filename>(v_, Filename()); }

const BaseContainer* GeData::GetContainer() const {
  const Box* b = std::get_if<Box>(&v_);
  return b ? b->p.get() : nullptr;
}

const BaseLink* GeData::GetBaseLink() const { return std::get_if<BaseLink>(&v_); }
BaseLink* GeData::GetBaseLinkWritable() { return std::get_if<BaseLink>(&v_); }

BaseList2D* GeData::GetLink(const BaseDocument* doc, LONG instanceof) const {
  const BaseLink* link = GetBaseLink();
  return link ? link->GetLink(doc, instanceof) : nullptr;
}

const GeCustomData* GeData::GetCustomData(LONG type) const {
  const Custom* c = std::get_if<Custom>(&v_);
  return (c && type_ == type) ? c->p.get() : nullptr;
}

GeCustomData* GeData::GetCustomDataWritable(LONG type) {
  Custom* c = std::get_if<Custom>(&v_);
  return (c && type_ == type) ? c->p.get() : nullptr;
}

bool GeData::operator==(const GeData& o) const {
  if (type_ != o.type_ || v_.index() != o.v_.index()) return false;
  if (auto* b = std::get_if<Box>(&v_)) return *b->p == *std::get<Box>(o.v_).p;
  if (auto* c = std::get_if<Custom>(&v_)) return c->p->Equals(*std::get<Custom>(o.v_).p);
  return std::visit(
      [&o](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Box> || std::is_same_v<T, Custom>) {
          return false;
        } else if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else {
          return x == std::get<T>(o.v_);
        }
      },
      v_);
}

// --- BaseContainer ---

struct BaseContainer::Block {
  std::atomic<long> refs{1};
  // Set once a writable pointer into the entries went out: copies then take
  // entries of their own, so that a write through it reaches one container.
  bool pinned = false;
  std::vector<Entry> entries;
};

BaseContainer::BaseContainer(const BaseContainer& o) : id_(o.id_) {
  if (!o.block_) return;
  if (o.block_->pinned) {
    block_ = new Block{.entries = o.block_->entries};
  } else {
    o.block_->refs.fetch_add(1, std::memory_order_relaxed);
    block_ = o.block_;
  }
}

BaseContainer& BaseContainer::operator=(const BaseContainer& o) {
  if (this != &o) {
    BaseContainer copy(o);
    *this = std::move(copy);
  }
  return *this;
}

BaseContainer::BaseContainer(BaseContainer&& o) noexcept : id_(o.id_), block_(std::exchange(o.block_, nullptr)) {}

BaseContainer& BaseContainer::operator=(BaseContainer&& o) noexcept {
  if (this != &o) {
    Release();
    id_ = o.id_;
    block_ = std::exchange(o.block_, nullptr);
  }
  return *this;
}

BaseContainer::~BaseContainer() { Release(); }

void BaseContainer::Release() noexcept {
  Block* block = std::exchange(block_, nullptr);
  if (block && block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block;
}

const std::vector<BaseContainer::Entry>& BaseContainer::Entries() const {
  static const std::vector<Entry> kNone;
  return block_ ? block_->entries : kNone;
}

std::vector<BaseContainer::Entry>& BaseContainer::OwnEntries() {
  if (!block_) {
    block_ = new Block;
  } else if (block_->refs.load(std::memory_order_acquire) != 1) {
    // Copy before dropping the shared reference: the block stays alive meanwhile.
    Block* own = new Block{.entries = block_->entries};
    Release();
    block_ = own;
  }
  return block_->entries;
}

std::vector<BaseContainer::Entry>& BaseContainer::PinnedEntries() {
  std::vector<Entry>& entries = OwnEntries();
  block_->pinned = true;
  return entries;
}

void BaseContainer::FlushAll() { Release(); }

LONG BaseContainer::GetCount() const { return static_cast<LONG>(Entries().size()); }

bool BaseContainer::operator==(const BaseContainer& o) const {
  return id_ == o.id_ && (block_ == o.block_ || Entries() == o.Entries());
}

const GeData* BaseContainer::GetDataPointer(LONG id) const {
  for (const auto& [key, data] : Entries()) {
    if (key == id) return &data;
  }
  return nullptr;
}

GeData* BaseContainer::GetDataPointerWritable(LONG id) {
  if (!GetDataPointer(id)) return nullptr;
  for (auto& [key, data] : PinnedEntries()) {
    if (key == id) return &data;
  }
  return nullptr;
}

GeData BaseContainer::GetData(LONG id) const {
  const GeData* d = GetDataPointer(id);
  return d ? *d : GeData();
}

void BaseContainer::SetData(LONG id, const GeData& d) {
  // Writing the whole number already stored changes nothing, so a shared block
  // stays shared (other types may compare equal yet differ, like 0.0 and -0.0).
  const GeData* stored = GetDataPointer(id);
  if (stored && d.GetType() == DA_LONG && *stored == d) return;
  // d may live in this container's shared block: copy it before unsharing.
  GeData value(d);
  for (auto& [key, data] : OwnEntries()) {
    if (key == id) {
      data = std::move(value);
      return;
    }
  }
  block_->entries.emplace_back(id, std::move(value));
}

LONG BaseContainer::GetType(LONG id) const {
  const GeData* d = GetDataPointer(id);
  return d ? d->GetType() : DA_NIL;
}

Bool BaseContainer::RemoveData(LONG id) {
  if (!GetDataPointer(id)) return FALSE;
  std::vector<Entry>& entries = OwnEntries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->first == id) {
      entries.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

LONG BaseContainer::GetIndexId(LONG index) const {
  return (index < 0 || index >= GetCount()) ? -1 : Entries()[static_cast<size_t>(index)].first;
}

const GeData* BaseContainer::GetIndexData(LONG index) const {
  return (index < 0 || index >= GetCount()) ? nullptr : &Entries()[static_cast<size_t>(index)].second;
}

namespace {
// An entry of another type reads as the preset, like an absent one.
template <typename T, typename Get>
T Typed(const GeData* d, LONG type, T preset, Get get) {
  return (d && d->GetType() == type) ? get(*d) : preset;
}
}  // namespace

LONG BaseContainer::GetLong(LONG id, LONG preset) const {
  return Typed(GetDataPointer(id), DA_LONG, preset, [](const GeData& d) { return d.GetLong(); });
}
LLONG BaseContainer::GetLLong(LONG id, LLONG preset) const {
  return Typed(GetDataPointer(id), DA_LLONG, preset, [](const GeData& d) { return d.GetLLong(); });
}
Real BaseContainer::GetReal(LONG id, Real preset) const {
  return Typed(GetDataPointer(id), DA_REAL, preset, [](const GeData& d) { return d.GetReal(); });
}
BaseTime BaseContainer::GetTime(LONG id, const BaseTime& preset) const {
  return Typed(GetDataPointer(id), DA_TIME, preset, [](const GeData& d) { return d.GetTime(); });
}
LVector BaseContainer::GetVector(LONG id, const LVector& preset) const {
  return Typed(GetDataPointer(id), DA_VECTOR, preset, [](const GeData& d) { return d.GetVector(); });
}
LMatrix BaseContainer::GetMatrix(LONG id, const LMatrix& preset) const {
  return Typed(GetDataPointer(id), DA_MATRIX, preset, [](const GeData& d) { return d.GetMatrix(); });
}
String BaseContainer::GetString(LONG id, const String& preset) const {
  return Typed(GetDataPointer(id), DA_STRING, preset, [](const GeData& d) { return d.GetString(); });
}
Filename BaseContainer::GetFilename(LONG id, const Filename& preset) const {
  return Typed(GetDataPointer(id), DA_FILENAME, preset,
               [](const GeData& d) { return d.GetFilename(); });
}

BaseContainer BaseContainer::GetContainer(LONG id) const {
  const GeData* d = GetDataPointer(id);
  const BaseContainer* c = d ? d->GetContainer() : nullptr;
  return c ? *c : BaseContainer();
}

BaseContainer* BaseContainer::GetContainerInstance(LONG id) {
  GeData* d = GetDataPointerWritable(id);
  return d ? const_cast<BaseContainer*>(d->GetContainer()) : nullptr;
}

BaseList2D* BaseContainer::GetLink(LONG id, const BaseDocument* doc, LONG instanceof) const {
  const GeData* d = GetDataPointer(id);
  return d ? d->GetLink(doc, instanceof) : nullptr;
}

BaseObject* BaseContainer::GetObjectLink(LONG id, const BaseDocument* doc) const {
  return static_cast<BaseObject*>(GetLink(id, doc, HOST_BASE_OBJECT));
}

void BaseContainer::CopyTo(BaseContainer* dst) const {
  if (dst && dst != this) *dst = *this;
}

void BaseContainer::MergeContainer(const BaseContainer& src) {
  for (const auto& [key, data] : src.Entries()) SetData(key, data);
}

DescLevel DescID::operator[](LONG pos) const {
  return (pos < 0 || pos >= GetDepth()) ? DescLevel() : levels_[pos];
}

void BaseContainer::ForEachLink(const std::function<void(BaseLink&)>& visit) {
  if (!block_) return;
  for (auto& entry : OwnEntries()) {
    GeData& d = entry.second;
    if (BaseLink* link = d.GetBaseLinkWritable()) {
      visit(*link);
    } else if (BaseContainer* sub = const_cast<BaseContainer*>(d.GetContainer())) {
      sub->ForEachLink(visit);
    } else if (GeCustomData* custom = d.GetCustomDataWritable(d.GetType())) {
      custom->ForEachLink(visit);
    }
  }
}
