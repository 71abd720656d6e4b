// The scene graph's node classes: HostAtom (type, messages, parameters,
// cloning), GeListNode (place in a tree or list), BaseList2D (parameter
// container, name, animation tracks, link target).
//
// Ownership: the host owns every node that sits in a document, under another
// node or in a node's tag or track list; freeing a node frees everything below
// it. A node that sits nowhere belongs to whoever allocated it and is freed
// with the Free function of its class. Nodes are not thread-safe: the host
// calls modules on one thread at a time.
//
// Lists hold one kind of node only: objects under objects or in a document,
// tags on objects, materials in a document, tracks on any BaseList2D. Inserting
// a node of another kind, a node relative to itself, or a node below one of its
// own descendants does nothing.
#pragma once

#include <memory>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_nodedata.h"

class AliasTrans;
class BaseDocument;
class BaseList2D;
class CTrack;
class GeListHead;
class NodeData;
class NodeTally;        // what the host's controls count of a node
struct LinkAnchor;      // what links to a node hold on to
struct NodeExtras;      // a node's name, tracks and link anchor, made when first needed
struct PluginBinding;   // a plug-in node's data and the callbacks the host calls on it
struct HostNodeAccess;  // the host's own access to node internals

// The kinds of node the scene graph holds.
enum class HostNodeKind : LONG { Object, Tag, Material, Document, Track };

// Copy flags of GetClone and CopyTo. Other bits are accepted and have no effect.
enum : LONG {
  COPYFLAGS_0 = 0,
  COPYFLAGS_NO_HIERARCHY = 4,  // an object's children are left out
};

// Bits of a node (BaseList2D::GetBit).
enum : LONG {
  BIT_ACTIVE = 2,  // the node is selected
};

// Types that IsInstanceOf answers for a whole family of nodes.
enum : LONG {
  HOST_BASE_OBJECT = 5155,  // every object
  HOST_BASE_TAG = 5694,     // every tag
};

// Flags of GetParameter/SetParameter and of the node data's GetDParameter/
// SetDParameter. A plug-in's GetDParameter that answers TRUE and sets
// DESCFLAGS_GET_PARAM_GET has delivered the value itself; a SetDParameter that
// answers TRUE and sets DESCFLAGS_SET_PARAM_SET has stored it itself.
// Otherwise the host reads or writes the node's parameter container.
enum : LONG {
  DESCFLAGS_0 = 0,
  DESCFLAGS_GET_PARAM_GET = 2,
  DESCFLAGS_SET_PARAM_SET = 2,
};

class HostAtom {
 public:
  HostAtom(const HostAtom&) = delete;
  HostAtom& operator=(const HostAtom&) = delete;

  // The host type number, or the plug-in ID of a plug-in node.
  LONG GetType() const { return type_; }
  HostNodeKind GetKind() const { return kind_; }
  // TRUE for the node's own type, for the family base of its kind, and for
  // what a plug-in's node data says it is an instance of.
  Bool IsInstanceOf(LONG type) const;
  // Delivered at once, on the caller's thread, to a plug-in node's data
  // (NodeData::Message, whose answer is returned). A host node answers TRUE.
  Bool Message(LONG type, void* data = nullptr);

  // A new node of the same type holding a copy of this one, in no document,
  // owned by the caller; null when the copy cannot be made. Links inside the
  // copied hierarchy that point into the original are re-pointed to the copy
  // when trans is null; with a translator the caller runs Translate itself.
  // A plug-in node's copy is made through its registered allocator, and its
  // node data's CopyTo copies the plug-in's own data.
  HostAtom* GetClone(COPYFLAGS flags, AliasTrans* trans) const;
  // Replaces dst's content by a copy of this node's; FALSE when dst has
  // another type or a part could not be copied.
  Bool CopyTo(HostAtom* dst, COPYFLAGS flags, AliasTrans* trans) const;

  // Parameter access by description ID, through a plug-in's GetDParameter and
  // SetDParameter first (see DESCFLAGS_GET_PARAM_GET); the container holds
  // one-level IDs only. Get answers FALSE for a parameter nobody holds.
  Bool GetParameter(const DescID& id, GeData& t_data, DESCFLAGS_GET flags);
  Bool SetParameter(const DescID& id, const GeData& t_data, DESCFLAGS_SET flags);

 protected:
  HostAtom(LONG type, HostNodeKind kind, LONG info);
  // Nodes are freed by the Free function of their class, never deleted.
  virtual ~HostAtom();
  // Copies this level's own data into dst (same type guaranteed).
  virtual Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const = 0;
  virtual Bool GetParameterData(const DescID& id, GeData& t_data) = 0;
  virtual Bool SetParameterData(const DescID& id, const GeData& t_data) = 0;

 private:
  friend struct HostNodeAccess;
  friend class GeListNode;
  friend class BaseList2D;
  LONG type_;
  HostNodeKind kind_;
  LONG info_;
  LONG bits_ = 0;  // BaseList2D's bits, in the room the layout leaves here
  PluginBinding* plugin_ = nullptr;  // owned; null for host nodes
  // Owned; made with the first count. Kept in the node, where every message
  // already reaches, rather than looked up by the node's address.
  mutable NodeTally* tally_ = nullptr;
};

class GeListNode : public HostAtom {
 public:
  GeListNode* GetNext() const { return next_; }
  GeListNode* GetPred() const { return pred_; }
  GeListNode* GetUp() const { return up_; }
  GeListNode* GetDown() const { return down_; }
  GeListNode* GetDownLast() const { return downlast_; }

  // Each insert first takes the node out of its current place.
  void InsertBefore(GeListNode* bl);
  void InsertAfter(GeListNode* bl);
  void InsertUnder(GeListNode* bl);      // as the first child
  void InsertUnderLast(GeListNode* bl);  // as the last child
  // Takes the node out of its place; it then belongs to the caller.
  void Remove();

  // The document the node lives in (through its parents and owners), null
  // outside any document.
  BaseDocument* GetDocument() const;
  // The list the node's top level belongs to; null for a loose node.
  GeListHead* GetListHead() const;
  // The registered info flags of the node's type (0x80: a spline).
  LONG GetInfo() const;
  // The plug-in's data of a plug-in node, null for host nodes. Owned by the node.
  NodeData* GetNodeData() const;

 protected:
  using HostAtom::HostAtom;
  ~GeListNode() override;

 private:
  friend struct HostNodeAccess;
  friend class GeListHead;
  bool CanJoin(const GeListNode* place, const GeListNode* parent) const;
  // Remove without telling anyone: a dying node's children are gone and its
  // own derived parts are already destroyed, and a node that moves is told
  // once, by the Link that places it again.
  void Unlink();
  // Unlink for a node that lives on, in Remove and every insert: the tags
  // it takes out of a document keep the count that document kept for them.
  void Leave();
  void Link(GeListNode* up, GeListHead* head, GeListNode* pred, GeListNode* next);
  GeListNode** FirstSlot() const;
  GeListNode** LastSlot() const;

  GeListNode* up_ = nullptr;
  GeListNode* next_ = nullptr;
  GeListNode* pred_ = nullptr;
  GeListNode* down_ = nullptr;
  GeListNode* downlast_ = nullptr;
  GeListHead* head_ = nullptr;
};

// A list of top-level nodes owned by a node (a document's objects, an
// object's tags, a node's tracks). Freeing the owner frees the list.
class GeListHead {
 public:
  GeListNode* GetFirst() const { return first_; }
  GeListNode* GetLast() const { return last_; }
  // The node that owns the list, null for the host's document list.
  BaseList2D* GetMain() const { return owner_; }
  void InsertFirst(GeListNode* bl);
  void InsertLast(GeListNode* bl);
  // Frees every node of the list.
  void FlushAll();

  ~GeListHead();
  GeListHead(const GeListHead&) = delete;
  GeListHead& operator=(const GeListHead&) = delete;

 private:
  friend class GeListNode;
  friend class BaseList2D;
  friend class BaseObject;
  friend class BaseDocument;
  friend struct HostNodeAccess;
  GeListHead(BaseList2D* owner, HostNodeKind kind) : owner_(owner), kind_(kind) {}
  BaseList2D* owner_;
  HostNodeKind kind_;
  GeListNode* first_ = nullptr;
  GeListNode* last_ = nullptr;
};

class BaseList2D : public GeListNode {
 public:
  // A copy of the parameter container.
  BaseContainer GetData() const;
  // The live parameter container; every node has one.
  BaseContainer* GetDataInstance() { return &data_; }
  const BaseContainer* GetDataInstance() const { return &data_; }
  // add TRUE merges bc into the container, FALSE replaces it.
  void SetData(const BaseContainer& bc, Bool add = TRUE);

  String GetName() const;
  void SetName(const String& name);

  CTrack* GetFirstCTrack() const;
  void InsertTrackLast(CTrack* track);
  // Inserts the track among the node's tracks in the order of their
  // description IDs (first-level parameter ID), after any track of the same
  // parameter. Null is harmless.
  void InsertTrackSorted(CTrack* track);
  // The first track of that parameter, null when there is none.
  CTrack* FindCTrack(const DescID& id) const;

  // The node's bits (BIT_ACTIVE): TRUE when any bit of mask is set.
  Bool GetBit(LONG mask) const { return (bits_ & mask) != 0 ? TRUE : FALSE; }
  void SetBit(LONG mask) { bits_ |= mask; }
  void DelBit(LONG mask) { bits_ &= ~mask; }

  // Opens the node in the host's editor (the attribute manager). The stand-in
  // host has no window: it counts the request (hostctl::EditsOpened) and
  // answers TRUE.
  Bool Edit();

 protected:
  BaseList2D(LONG type, HostNodeKind kind, LONG info);
  ~BaseList2D() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;
  Bool GetParameterData(const DescID& id, GeData& t_data) override;
  Bool SetParameterData(const DescID& id, const GeData& t_data) override;

 private:
  friend struct HostNodeAccess;
  friend class BaseLink;
  friend class AliasTrans;
  // What most nodes never have (tags and generated objects are rarely named,
  // animated or linked) lives in one block made on the first need, so that
  // a plain node stays small.
  NodeExtras& Extras() const;
  // The list of tracks, made with the first track.
  GeListHead& Tracks();
  GeListHead* TracksIfAny() const;
  // What every link to this node shares; made by the first link or copy
  // record that needs it, reset when the node dies.
  const std::shared_ptr<LinkAnchor>& Anchor() const;
  BaseContainer data_;
  mutable std::unique_ptr<NodeExtras> extras_;
};
