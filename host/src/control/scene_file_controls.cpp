// The host controls that save documents to scene files and load them, with
// the messages the document's tags receive around it.
#include "hostctl/scene_file.h"

#include <cstdint>

#include "document_messages.h"
#include "file_state.h"
#include "hostctl/files.h"
#include "hyperfile_window.h"
#include "regular_file.h"
#include "scene_file_access.h"

namespace hostctl {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

bool WriteDocument(BaseDocument* doc, HyperFile* hf, std::string* error) {
  if (!doc || !hf) {
    SetError(error, "no document or no stream");
    return false;
  }
  hostimpl::SendDocumentInfo(*doc, MSG_DOCUMENTINFO_TYPE_SAVE_BEFORE);
  const bool ok = hostimpl::WriteScene(*doc, *hf, error);
  hostimpl::SendDocumentInfo(*doc, MSG_DOCUMENTINFO_TYPE_SAVE_AFTER);
  return ok;
}

BaseDocument* ReadDocument(HyperFile* hf, std::string* error) {
  if (!hf) {
    SetError(error, "no stream");
    return nullptr;
  }
  BaseDocument* doc = hostimpl::ReadScene(*hf, error);
  if (doc) hostimpl::SendDocumentInfo(*doc, MSG_DOCUMENTINFO_TYPE_LOAD);
  return doc;
}

bool SaveDocument(BaseDocument* doc, const Filename& name, std::string* error) {
  const std::string& file = name.GetString().str();
  // A stream for writing fails to open only for want of memory.
  HyperFile* hf = HyperFile::Alloc();
  if (!hf || !hf->Open(name, HYPERFILE_WRITE)) {
    HyperFile::Free(hf);
    SetError(error, NotWritten(file, "out of memory"));
    return false;
  }
  // A writing stream stores its bytes at Close: a failed document is never
  // closed, so nothing of it reaches the file.
  std::string reason;
  bool ok = WriteDocument(doc, hf, &reason);
  if (ok && !hf->Close()) {
    reason = SaveFailureReason(hostimpl::SaveFailureOf(*hf));
    ok = false;
  }
  HyperFile::Free(hf);
  if (!ok) SetError(error, NotWritten(file, reason));
  return ok;
}

BaseDocument* LoadDocument(const Filename& name, std::string* error) {
  int fd = -1;
  std::uint64_t size = 0;
  const hostimpl::FileRead read = hostimpl::OpenRegularFile(name.GetString().str(), &fd, &size);
  if (read.result != hostimpl::FileReadResult::kRead) {
    SetError(error, "the file " + hostimpl::DescribeFileRead(read));
    return nullptr;
  }
  // Read as the document needs it: the file is never held whole.
  HyperFile* hf = hostimpl::NewReadingHyperFileOnFile(fd, size);
  if (!hf) {
    SetError(error, "out of memory for a stream");
    return nullptr;
  }
  BaseDocument* doc = ReadDocument(hf, error);
  HyperFile::Free(hf);
  return doc;
}

}  // namespace hostctl
