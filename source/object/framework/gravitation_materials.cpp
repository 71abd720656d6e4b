/*
 * Gives copied objects the materials of their originals, reusing equal materials the document
 * already holds. Texture tags are walked with cursors: one over the source's tags reads materials
 * and one over the target's tags writes them, pair by pair in tag order. replace_hierarchy pairs
 * the objects of the two hierarchies, and makecopy runs it on a fresh clone.
 */
#include "object/framework/gravitation_materials.h"

#include "hostsdk/hs_node.h"
#include "hostsdk/hs_string.h"

namespace {

constexpr LONG kAllMaterials = -1;
constexpr const char* kPlaceholderName = "Dummy4Mat";

// A cursor set back to null after a walk ran out makes the next call start at the first tag again.
BaseTag* tag_after(BaseObject* object, BaseTag** cursor) {
  return (cursor && *cursor) ? (*cursor)->GetNext() : object->GetFirstTag();
}

void store(BaseTag** cursor, BaseTag* tag) {
  if (cursor) *cursor = tag;
}

// The document's equal material, else a new copy inserted into the document.
BaseMaterial* material_for_copy(BaseMaterial* original, BaseDocument* doc) {
  // The copy is made before the search because materialexist compares a material against the
  // document's materials. When an equal one exists, the copy is freed.
  BaseMaterial* copy = BaseMaterial::Alloc(original->GetType());
  if (!copy) return nullptr;
  if (!original->CopyTo(copy, COPYFLAGS_0, nullptr)) {
    BaseMaterial::Free(copy);
    return nullptr;
  }
  BaseMaterial* found = nullptr;
  if (materialexist(doc, copy, found)) {
    BaseMaterial::Free(copy);
    return found;
  }
  doc->InsertMaterial(copy, nullptr, TRUE);
  return copy;
}

void replace_object_materials(BaseObject* source, BaseObject* target, BaseDocument* doc, LONG limit) {
  if (!source || !target || !doc) return;
  BaseTag* read = nullptr;
  BaseTag* write = nullptr;
  // A negative limit reads every material, and limit 1 replaces only the first. When a copy fails,
  // that material is skipped without using a target tag, so later materials land one tag earlier.
  for (LONG done = 0; limit < 0 || done < limit; ++done) {
    BaseMaterial* original = getmaterialfromobj(source, &read);
    if (!original) return;
    if (BaseMaterial* chosen = material_for_copy(original, doc)) putmaterialtoobj(target, chosen, &write);
  }
}

BaseObject* new_placeholder() {
  BaseObject* placeholder = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (placeholder) placeholder->SetName(String(kPlaceholderName));
  return placeholder;
}

BaseObject* first_child_or_placeholder(BaseObject* target) {
  if (BaseObject* child = target->GetDown()) return child;
  BaseObject* placeholder = new_placeholder();
  if (placeholder) placeholder->InsertUnder(target);
  return placeholder;
}

// A placeholder sibling only within a parent: beside a loose top object it
// would belong to nobody.
BaseObject* next_or_placeholder(BaseObject* target) {
  if (BaseObject* next = target->GetNext()) return next;
  // A top-level target without a next sibling returns null, which stops the sibling loop in
  // replace_hierarchy.
  if (!target->GetUp()) return nullptr;
  BaseObject* placeholder = new_placeholder();
  if (placeholder) placeholder->InsertAfter(target);
  return placeholder;
}

// Siblings are a loop; recursion follows the depth of the tree only.
void replace_hierarchy(BaseObject* source, BaseObject* target, BaseDocument* doc, bool single, LONG limit) {
  while (source && target) {
    replace_object_materials(source, target, doc, limit);
    // Children are paired with single false, so even a single call covers the source's whole
    // subtree. For example, a source with three children and a target with one child gets two
    // placeholders after that child.
    if (BaseObject* child = source->GetDown()) {
      replace_hierarchy(child, first_child_or_placeholder(target), doc, false, limit);
    }
    if (single || !source->GetNext()) return;
    source = source->GetNext();
    target = next_or_placeholder(target);
  }
}

BaseObject* copy_with_materials(BaseObject* source, BaseDocument* doc, LONG limit) {
  BaseObject* clone = source ? source->GetClone(COPYFLAGS_0, nullptr) : nullptr;
  // single is TRUE because the clone sits in no list and has no siblings to pair with the source's
  // siblings. The source is only read, so its own materials stay as they were.
  if (clone) replace_hierarchy(source, clone, doc, true, limit);
  return clone;
}

}  // namespace

Bool materialexist(BaseDocument* doc, BaseMaterial* material, BaseMaterial*& found) {
  if (!doc) return FALSE;
  // The first equal material in document order wins.
  for (BaseMaterial* m = doc->GetFirstMaterial(); m; m = m->GetNext()) {
    if (m->Compare(material)) {
      found = m;
      return TRUE;
    }
  }
  return FALSE;
}

BaseMaterial* getmaterialfromobj(BaseObject* object, BaseTag** cursor) {
  if (!object) return nullptr;
  for (BaseTag* tag = tag_after(object, cursor); tag; tag = tag->GetNext()) {
    if (tag->GetType() != HOST_TAG_TEXTURE) continue;
    if (BaseMaterial* material = static_cast<TextureTag*>(tag)->GetMaterial()) {
      store(cursor, tag);
      return material;
    }
  }
  store(cursor, nullptr);
  return nullptr;
}

Bool putmaterialtoobj(BaseObject* object, BaseMaterial* material, BaseTag** cursor) {
  if (!object) return FALSE;
  for (BaseTag* tag = tag_after(object, cursor); tag; tag = tag->GetNext()) {
    if (tag->GetType() != HOST_TAG_TEXTURE) continue;
    static_cast<TextureTag*>(tag)->SetMaterial(material);
    store(cursor, tag);
    return TRUE;
  }
  store(cursor, nullptr);
  return FALSE;
}

void do_replacematerials(BaseObject* source, BaseObject* target, BaseDocument* doc) {
  replace_object_materials(source, target, doc, kAllMaterials);
}

void replacematerials(BaseObject* source, BaseObject* target, BaseDocument* doc, Bool single) {
  replace_hierarchy(source, target, doc, single != FALSE, kAllMaterials);
}

BaseObject* makecopy(BaseObject* source, BaseDocument* doc) { return copy_with_materials(source, doc, kAllMaterials); }

BaseObject* makecopy_alt_aber_tuend(BaseObject* source, BaseDocument* doc) { return copy_with_materials(source, doc, 1); }
