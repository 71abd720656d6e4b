// Links to nodes, and the alias translator that re-points links after cloning.
//
// A BaseLink never keeps its node alive and never dangles: once the node is
// freed the link resolves to null. Links are stored in containers as GeData of
// type DA_ALIASLINK.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "hostsdk/hs_types.h"

class BaseDocument;
class BaseList2D;
struct LinkAnchor;
struct HostNodeAccess;

class BaseLink {
 public:
  BaseLink() = default;
  explicit BaseLink(const BaseList2D* target) { SetLink(target); }

  // Points the link at target (null empties it).
  void SetLink(const BaseList2D* target);
  // The linked node while it lives and sits in doc or in no document at all;
  // a null doc accepts any document. With instanceof non-zero the node must
  // also be an instance of that type. Null otherwise.
  BaseList2D* GetLink(const BaseDocument* doc, LONG instanceof = 0) const;
  // The linked node while it lives, wherever it is.
  BaseList2D* ForceGetLink() const;
  // Links are equal when they were set to the same node, or both to none (a
  // link to a node that is gone is not an empty link).
  bool operator==(const BaseLink& o) const {
    return !target_.owner_before(o.target_) && !o.target_.owner_before(target_);
  }
  bool operator!=(const BaseLink& o) const { return !(*this == o); }

 private:
  friend class AliasTrans;
  std::weak_ptr<LinkAnchor> target_;
};

// Records which copy was made of which original during cloning; Translate
// then re-points every link held by a copy (in its parameter container,
// including sub-containers and include/exclude lists) from an original to its
// copy. Links to nodes that were not copied are left as they are.
class AliasTrans {
 public:
  // Null when the host cannot make one. Free it with Free.
  static AliasTrans* Alloc();
  static void Free(AliasTrans*& trans);
  // Prepares the translator for a copy within doc (which may be null).
  Bool Init(const BaseDocument* doc);
  // connect_all is accepted for the host's signature; links to nodes outside
  // the copy always keep their target.
  void Translate(Bool connect_all);

  ~AliasTrans();
  AliasTrans(const AliasTrans&) = delete;
  AliasTrans& operator=(const AliasTrans&) = delete;

 private:
  friend struct HostNodeAccess;
  AliasTrans();
  // Called by the host for every node it copies.
  void Record(const BaseList2D& original, const BaseList2D& copy);
  void TranslateLink(BaseLink& link) const;

  struct Pair;
  std::vector<Pair> pairs_;
};
