// Materials' channels, their shaders and the layer shader's layers, how often
// a material is written, and how a scene file keeps them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/material.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"

namespace {

// A material in an open document, channel 2 holding a layer shader with
// layers of strengths 0.25 and 0.75, channel 5 switched off with a plain shader.
class MaterialChannelTest : public ::testing::Test {
 protected:
  // Each step is asserted, so a failing setter stops the test before any test reads channels 2 or
  // 5. The layers are added as 0.25 and then 0.75, the order in which Strengths later reads them
  // back.
  void SetUp() override {
    doc_ = BaseDocument::Alloc();
    ASSERT_NE(doc_, nullptr);
    hostctl::OpenDocument(doc_);
    mat_ = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
    ASSERT_NE(mat_, nullptr);
    doc_->InsertMaterial(mat_);
    // SetMaterialChannel gives non-null on success. Channel 2 is switched on first and then given
    // a layer shader, whose result is cast to LayerShader because HOST_SHADER_LAYER was asked for.
    ASSERT_NE(hostctl::SetMaterialChannel(mat_, 2, true), nullptr);
    layers_ = static_cast<LayerShader*>(hostctl::SetChannelShader(mat_, 2, HOST_SHADER_LAYER));
    ASSERT_NE(layers_, nullptr);
    ASSERT_NE(hostctl::AddShaderLayer(layers_, 0.25), nullptr);
    ASSERT_NE(hostctl::AddShaderLayer(layers_, 0.75), nullptr);
    // Channel 5 is created but switched off, so it holds a shader while GetChannelState(5) reads
    // false; the tests check both.
    ASSERT_NE(hostctl::SetMaterialChannel(mat_, 5, false), nullptr);
    ASSERT_NE(hostctl::SetChannelShader(mat_, 5, HOST_SHADER_PLAIN), nullptr);
  }

  // Walks the channel's layer shader from the first layer through GetNext and collects each
  // strength. A missing channel, a channel without a shader, or a shader of another type each give
  // an empty vector, so a comparison with {0.25, 0.75} fails instead of crashing.
  static std::vector<Real> Strengths(const BaseMaterial* mat, LONG channel) {
    std::vector<Real> out;
    const BaseChannel* c = mat->GetChannel(channel);
    const BaseShader* shader = c ? c->GetShader() : nullptr;
    if (!shader || shader->GetType() != HOST_SHADER_LAYER) return out;
    for (LayerShaderLayer* l = static_cast<const LayerShader*>(shader)->GetFirstLayer(); l; l = l->GetNext()) {
      out.push_back(hostctl::LayerStrength(l));
    }
    return out;
  }

  // Held for the whole test, and destroyed after the members declared below it.
  hostctl::SceneGuard guard_;
  BaseDocument* doc_ = nullptr;
  BaseMaterial* mat_ = nullptr;
  LayerShader* layers_ = nullptr;
};

// Only channels 2 and 5 were set up, so every other index, including -1 and 13, gives a null
// channel and a false state. The last check shows that channel 13 also cannot be set.
TEST_F(MaterialChannelTest, ChannelsAnswerOnlyWhereTheyExist) {
  for (LONG i : {-1, 0, 1, 3, 12, 13}) {
    EXPECT_EQ(mat_->GetChannel(i), nullptr) << i;
    EXPECT_FALSE(mat_->GetChannelState(i)) << i;
  }
  EXPECT_TRUE(mat_->GetChannelState(2));
  EXPECT_NE(mat_->GetChannel(5), nullptr);
  EXPECT_FALSE(mat_->GetChannelState(5));
  EXPECT_EQ(mat_->GetChannel(5)->GetShader()->GetType(), HOST_SHADER_PLAIN);
  EXPECT_EQ(hostctl::SetMaterialChannel(mat_, 13, true), nullptr);
}

TEST_F(MaterialChannelTest, LayersHoldOnlyTheirStrength) {
  LayerShaderLayer* first = layers_->GetFirstLayer();
  ASSERT_NE(first, nullptr);
  GeData value;
  // The first layer reads back the 0.25 it was given; an id the layer does not hold cannot be
  // read.
  ASSERT_TRUE(first->GetParameter(LAYER_SHADER_LAYER_STRENGTH, value));
  EXPECT_EQ(value.GetReal(), 0.25);
  EXPECT_FALSE(first->GetParameter(2002, value));
  // A LONG value is refused for the strength and a Real is taken, so only the first layer changes,
  // from 0.25 to 0.5.
  EXPECT_FALSE(first->SetParameter(LAYER_SHADER_LAYER_STRENGTH, GeData(LONG{1})));
  EXPECT_TRUE(first->SetParameter(LAYER_SHADER_LAYER_STRENGTH, GeData(0.5)));
  EXPECT_EQ(Strengths(mat_, 2), (std::vector<Real>{0.5, 0.75}));
}

TEST_F(MaterialChannelTest, EveryWriteToTheMaterialOrItsLayersCounts) {
  // The count does not start at zero after SetUp, so each check is relative: SetData, a material
  // parameter and a layer's strength each add one (start+1, +2, +3).
  const std::int64_t start = hostctl::MaterialWrites(mat_);
  mat_->SetData(mat_->GetData(), TRUE);
  EXPECT_EQ(hostctl::MaterialWrites(mat_), start + 1);
  mat_->SetParameter(DescID(DescLevel(1000)), GeData(1.0), DESCFLAGS_0);
  EXPECT_EQ(hostctl::MaterialWrites(mat_), start + 2);
  // Setting the strength to the 0.25 it already holds still counts as a write.
  layers_->GetFirstLayer()->SetParameter(LAYER_SHADER_LAYER_STRENGTH, GeData(0.25));
  EXPECT_EQ(hostctl::MaterialWrites(mat_), start + 3);
  // A write to an id the layer does not hold adds nothing, so the count stays at start+3.
  layers_->GetFirstLayer()->SetParameter(2002, GeData(0.25));
  EXPECT_EQ(hostctl::MaterialWrites(mat_), start + 3);
}

TEST_F(MaterialChannelTest, CopyKeepsChannelsShadersAndLayers) {
  // A clone with flags 0 carries channel 2's layers in order, channel 5's off state and its plain
  // shader.
  BaseMaterial* copy = mat_->GetClone(0, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Strengths(copy, 2), (std::vector<Real>{0.25, 0.75}));
  EXPECT_FALSE(copy->GetChannelState(5));
  ASSERT_NE(copy->GetChannel(5), nullptr);
  EXPECT_EQ(copy->GetChannel(5)->GetShader()->GetType(), HOST_SHADER_PLAIN);
  // The copy's layers are its own.
  const std::int64_t writes = hostctl::MaterialWrites(mat_);
  // Changing the copy's first layer leaves both the original's write count and its strengths as
  // they were, so the two materials do not share layers.
  static_cast<LayerShader*>(copy->GetChannel(2)->GetShader())
      ->GetFirstLayer()
      ->SetParameter(LAYER_SHADER_LAYER_STRENGTH, GeData(0.0));
  EXPECT_EQ(hostctl::MaterialWrites(mat_), writes);
  EXPECT_EQ(Strengths(mat_, 2), (std::vector<Real>{0.25, 0.75}));
  BaseMaterial::Free(copy);
}

TEST_F(MaterialChannelTest, SceneFileKeepsChannelsShadersAndLayers) {
  // Round trip in memory: the document is written, its bytes are taken, and a new reading file is
  // built from them. error carries the reason on failure and is printed with the failed assertion.
  HyperFile* out = hostctl::NewWritingHyperFile();
  ASSERT_NE(out, nullptr);
  std::string error;
  ASSERT_TRUE(hostctl::WriteDocument(doc_, out, &error)) << error;
  const std::vector<std::uint8_t> bytes = hostctl::HyperFileBytes(out);
  HyperFile::Free(out);
  HyperFile* in = hostctl::NewReadingHyperFile(bytes);
  ASSERT_NE(in, nullptr);
  // The loaded document is new and is freed by the test.
  BaseDocument* loaded = hostctl::ReadDocument(in, &error);
  HyperFile::Free(in);
  ASSERT_NE(loaded, nullptr) << error;
  const BaseMaterial* mat = loaded->GetFirstMaterial();
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(Strengths(mat, 2), (std::vector<Real>{0.25, 0.75}));
  EXPECT_TRUE(mat->GetChannelState(2));
  EXPECT_FALSE(mat->GetChannelState(5));
  ASSERT_NE(mat->GetChannel(5), nullptr);
  EXPECT_EQ(mat->GetChannel(5)->GetShader()->GetType(), HOST_SHADER_PLAIN);
  // Channel 0 was never set and still gives null after loading.
  EXPECT_EQ(mat->GetChannel(0), nullptr);
  BaseDocument::Free(loaded);
}

// A file of the first version: a document of one material with a real
// parameter and no objects, written value by value; its materials have no
// channels, and it still loads.
TEST(MaterialChannelFileTest, FirstVersionFilesLoadWithoutChannels) {
  hostctl::SceneGuard guard;
  HyperFile* hf = hostctl::NewWritingHyperFile();
  ASSERT_NE(hf, nullptr);
  // Every node written here starts with an empty string, container ID 0 and the number of
  // parameter entries that follow.
  auto write_node_start = [hf](LONG parameters) {
    hf->WriteString(String(""));
    hf->WriteLong(0);           // container ID
    hf->WriteLong(parameters);  // entries
  };
  // The values are read back in exactly this order, so an extra or missing value shifts every
  // value after it.
  hf->WriteString(String("vantrel scene"));
  hf->WriteLong(hostctl::kSceneFileVersionWithoutChannels);
  hf->WriteLong(1);  // materials
  hf->WriteLong(HOST_MATERIAL_STANDARD);
  hf->WriteLong(0);  // objects
  write_node_start(0);
  hf->WriteLong(0);  // tracks
  // After the document node with no entries and its zero tracks come the number 30, five times and
  // a false flag.
  hf->WriteLong(30);
  for (int k = 0; k < 5; ++k) hf->WriteTime(BaseTime(0.0));
  hf->WriteBool(FALSE);
  // The material's node holds one entry: id 1000, type DA_REAL and value 0.5, which the test reads
  // back after loading.
  write_node_start(1);
  hf->WriteLong(1000);
  hf->WriteLong(DA_REAL);
  hf->WriteReal(0.5);
  hf->WriteLong(0);  // tracks
  hf->WriteBool(FALSE);
  const std::vector<std::uint8_t> bytes = hostctl::HyperFileBytes(hf);
  HyperFile::Free(hf);
  HyperFile* in = hostctl::NewReadingHyperFile(bytes);
  ASSERT_NE(in, nullptr);
  std::string error;
  BaseDocument* loaded = hostctl::ReadDocument(in, &error);
  HyperFile::Free(in);
  ASSERT_NE(loaded, nullptr) << error;
  const BaseMaterial* mat = loaded->GetFirstMaterial();
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->GetDataInstance()->GetReal(1000), 0.5);
  // Each index from 0 up to MATERIAL_CHANNEL_COUNT - 1 is null, because a first-version file
  // carries no channels.
  for (LONG i = 0; i < MATERIAL_CHANNEL_COUNT; ++i) EXPECT_EQ(mat->GetChannel(i), nullptr) << i;
  BaseDocument::Free(loaded);
}

}  // namespace
