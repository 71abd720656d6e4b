// The document a node belongs to, its times as time, frame or seconds, its
// frame rate, and animation tracks.
//
// Time selectors: 1 current time, 2 start and 3 end of the time range, 4
// start and 5 end of the preview loop; any other value is the zero time.
//
// Frames follow one rule: with fps frames per second and a time of numerator
// n and denominator d, frame = floor(fps * n) / floor(d), with the fraction
// dropped. There is no rounding to the nearest frame: a time a hair below a
// frame boundary gives the frame before it. Seconds are that whole frame
// divided by fps, so they always lie on a frame boundary.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_time.h"
#include "hostsdk/hs_track.h"

// The node's document; for a null node the active document; for a node in no
// document the active document when fallback is non-zero, else null.
BaseDocument* GetRelevantDocument(GeListNode* node, int fallback);

// Frame of the selected time; default_frame for a null doc or a time whose
// denominator is below 1.
LONG _get_doctime_frame(BaseDocument* doc, LONG default_frame, LONG selector);
LONG doc_get_doctime_frame(BaseDocument* doc, LONG default_frame, LONG selector);
// Frame of the current time.
LONG get_doctime_frame______(BaseDocument* doc, LONG default_frame);
// `frame` kept within the document's frames: from the frame of its start time
// to that of its end time (never before the start); `frame` itself for a null
// doc.
LONG doc_clamp_frame(BaseDocument* doc, LONG frame);
// The number of frames from first to last, both counted (last − first + 1,
// zero or less when last lies before first), within the LONG range.
LONG frame_count(LONG first, LONG last);
// The selected time itself; the zero time for a null doc.
BaseTime doc_get_doctime_BaseTime(BaseDocument* doc, LONG selector);
// The selected frame divided by the frame rate; 0.0 for a null doc.
double _get_doctime_LReal(BaseDocument* doc, LONG selector);
double _get_doctime_Real(BaseDocument* doc, LONG selector);
double doc_get_doctime_Real(BaseDocument* doc, LONG selector);

// The same for an object's document: the object's own, else the active one;
// the defaults apply only when there is neither.
LONG get_doctime_frame(BaseObject* object, LONG default_frame, LONG selector);
double get_doctime_LReal(BaseObject* object, LONG selector);
double get_doctime_Real(BaseObject* object, LONG selector);
// Without a document: a time of default_seconds seconds.
BaseTime get_doctime_BaseTime(BaseObject* object, LONG default_seconds, LONG selector);
// The frame rate; 1 without a document.
LONG get_doc_Fps(BaseObject* object);
// The document's current whole frame in seconds (frame -1 at rate 1 without a
// document): the time at which generators ask their sound variation tags.
double get_doc_frame_seconds(BaseObject* object);

// The node's first track whose description ID is the one level (id, type,
// creator); fallback when there is none.
CTrack* get_CTrack(GeListNode* node, LONG id, LONG type, LONG creator, void* fallback);
// The track's value at time, or the default for a null track or a value that
// is no finite number. The float form rounds to single precision (a value
// beyond its range gives the default), the LONG form truncates towards zero
// (clamped to the LONG range; a value that is not a number gives the default).
float eval_CTrack(CTrack* track, BaseTime time, BaseDocument* doc, LONG fps, float preset);
double eval_CTrack(CTrack* track, BaseTime time, BaseDocument* doc, LONG fps, double preset);
LONG eval_CTrack(CTrack* track, BaseTime time, BaseDocument* doc, LONG fps, LONG preset);
