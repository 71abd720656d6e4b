// The take-over every sound variation tag variant offers: one of its buttons
// copies one group of its generator's own values (never sound-blended ones)
// into the tag's container as targets.
#pragma once

#include <utility>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"

// Stores a copy of `curve` under `id` in place of the curve there; a curve
// the generator could not hand over leaves the old one alone.
void svt_store_curve(BaseContainer& bc, LONG id, const SplineData* curve);

// Frees the curve copies a generator put into a take-over record.
template <class Record, class... Fields>
void svt_free_curves(Record& rec, Fields... fields) {
  (SplineData::Free(rec.*fields), ...);
}

// The steps the variants share. The tag must sit on an object (else FALSE)
// of type `generator_id` (else TRUE, nothing written) whose node data is
// that generator (else `without_data`, nothing written). The generator fills
// a fresh record with `group`, `store` writes it into the tag's container,
// its curve copies are freed by `free_curves`, and the caller's record gets
// what was handed over. TRUE.
template <class Generator, class Record, class Store, class FreeCurves>
Bool svt_take_over(GeListNode* node, LONG generator_id, Record& rec, LONG group, Bool without_data, Store store,
                   FreeCurves free_curves) {
  auto* tag = static_cast<BaseTag*>(node);
  BaseObject* op = tag ? tag->GetObject() : nullptr;
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!op || !bc) return FALSE;
  if (op->GetType() != generator_id) return TRUE;
  auto* generator = dynamic_cast<Generator*>(op->GetNodeData());
  if (!generator) return without_data;
  Record fresh;
  generator->call_fromtag_get_varidaten(op, fresh, group);
  store(*bc, fresh, group);
  free_curves(fresh);
  rec = std::move(fresh);
  return TRUE;
}
