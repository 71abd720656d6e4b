// The log of what a sound variation tag asks of its own steps, for tests.
#include "object/sound/tag/soundvartag_requests.h"

#include "object/sound/tag/soundvartag.h"

NothrowGrowArray<SoundVarTag_request>* svt_request_log = nullptr;

void svt_note_request(SoundVarTag_request_kind kind, const GeListNode* node, LONG mode, LONG reason) {
  if (svt_request_log) svt_request_log->Append({kind, node, mode, reason});
}

