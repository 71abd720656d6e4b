// The document's playback settings, kept in scene files, and the selection
// bit the active object carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"

namespace {

// The document a stream of these bytes holds; null with *error set.
BaseDocument* Loaded(const std::vector<std::uint8_t>& bytes, std::string* error) {
  HyperFile* in = hostctl::NewReadingHyperFile(bytes);
  BaseDocument* loaded = in ? hostctl::ReadDocument(in, error) : nullptr;
  HyperFile::Free(in);
  return loaded;
}

// The bytes written so far, the stream freed.
std::vector<std::uint8_t> Written(HyperFile*& out) {
  std::vector<std::uint8_t> bytes = hostctl::HyperFileBytes(out);
  HyperFile::Free(out);
  return bytes;
}

BaseDocument* SavedAndLoaded(BaseDocument* doc) {
  HyperFile* out = hostctl::NewWritingHyperFile();
  std::string error;
  const bool saved = out && hostctl::WriteDocument(doc, out, &error);
  const std::vector<std::uint8_t> bytes = Written(out);
  return saved ? Loaded(bytes, &error) : nullptr;
}

Bool ScrubsSounds(const BaseDocument& doc) {
  return doc.GetData(DOCUMENT_SETTINGS_PLAYBACK).GetBool(DOCUMENT_PLAYBACK_SCRUB_SOUND, FALSE);
}

TEST(DocumentSettingsTest, ANewDocumentScrubsSounds) {
  hostctl::SceneGuard scene;
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(ScrubsSounds(*doc));
  EXPECT_EQ(doc->GetData(1).GetCount(), 0);  // a group the document does not keep
  BaseDocument::Free(doc);
}

TEST(DocumentSettingsTest, TheSwitchIsSavedWithTheDocument) {
  hostctl::SceneGuard scene;
  for (const Bool on : {FALSE, TRUE}) {
    SCOPED_TRACE(on);
    BaseDocument* doc = BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    BaseContainer settings;
    settings.SetBool(DOCUMENT_PLAYBACK_SCRUB_SOUND, on);
    doc->SetData(DOCUMENT_SETTINGS_PLAYBACK, settings);
    BaseDocument* loaded = SavedAndLoaded(doc);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ScrubsSounds(*loaded), on);
    BaseDocument::Free(loaded);
    BaseDocument::Free(doc);
  }
}

// A file of the second version, without settings: an empty document written
// value by value, which loads with the settings of a new document.
TEST(DocumentSettingsTest, OlderFilesLoadWithTheDefaults) {
  hostctl::SceneGuard scene;
  HyperFile* hf = hostctl::NewWritingHyperFile();
  ASSERT_NE(hf, nullptr);
  hf->WriteString(String("vantrel scene"));
  hf->WriteLong(hostctl::kSceneFileVersionWithoutSettings);
  hf->WriteLong(0);  // materials
  hf->WriteLong(0);  // objects
  hf->WriteString(String(""));
  hf->WriteLong(0);  // container ID
  hf->WriteLong(0);  // entries
  hf->WriteLong(0);  // tracks
  hf->WriteLong(30);
  for (int k = 0; k < 5; ++k) hf->WriteTime(BaseTime(0.0));
  hf->WriteBool(FALSE);
  std::string error;
  BaseDocument* loaded = Loaded(Written(hf), &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_TRUE(ScrubsSounds(*loaded));
  BaseDocument::Free(loaded);
}

TEST(DocumentSettingsTest, TheActiveObjectIsTheOneSelected) {
  hostctl::SceneGuard scene;
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  BaseObject* a = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* b = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_TRUE(a && b);
  doc->InsertObject(a, nullptr, nullptr);
  doc->InsertObject(b, a, nullptr);  // below a: every object counts, not only the top level
  EXPECT_FALSE(a->GetBit(BIT_ACTIVE));
  doc->SetActiveObject(b);
  EXPECT_FALSE(a->GetBit(BIT_ACTIVE));
  EXPECT_TRUE(b->GetBit(BIT_ACTIVE));
  doc->SetActiveObject(a);
  EXPECT_TRUE(a->GetBit(BIT_ACTIVE));
  EXPECT_FALSE(b->GetBit(BIT_ACTIVE));
  doc->SetActiveObject(nullptr);
  EXPECT_FALSE(a->GetBit(BIT_ACTIVE));
  b->SetBit(BIT_ACTIVE);
  EXPECT_TRUE(b->GetBit(BIT_ACTIVE));
  b->DelBit(BIT_ACTIVE);
  EXPECT_FALSE(b->GetBit(BIT_ACTIVE));
  BaseDocument::Free(doc);
}

}  // namespace
