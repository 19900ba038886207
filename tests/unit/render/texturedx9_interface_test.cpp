// The Direct3D 9 texture on a recording device: which extensions load, which failures show the
// box, binding and release, and the texture registry making it for the manager's renderer kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/manager.h"
#include "render/render_context.h"
#include "render/texture_factory.h"
#include "render/texture_registry.h"
#include "render/device/texturedx9_interface.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"
#include "support/test_files.h"

namespace {

// Registry textures are released before the base TearDown runs.
class TextureDX9Test : public RecordingManagerTest {
 protected:
  void TearDown() override {
    ReleaseAllTextures();
    RecordingManagerTest::TearDown();
  }
};

// Counts the boxes that carry the Direct3D 9 texture's failure caption and mention the given file
// name.
int Boxes(const BoxRecorder& boxes, const char* name) { return boxes.Count(TextureDX9Interface::kFailureCaption, name); }

}  // namespace

TEST_F(TextureDX9Test, LoadsTheImageExtensionsAndNamesFailuresInABox) {
  StartManagerWithoutScene();
  // The file has an image extension, but its contents are not an image.
  const std::string kUndecodable = test_files::Write("undecodable.jpg", std::string("not an image"));
  struct Case {
    const char* path;
    bool loads;
    const char* boxName;  // null: no box
  } cases[] = {
      {"data\\texture\\field.jpg", true, nullptr},
      {"data/TEXTURE/effect003.jpg", true, nullptr},
      {"data/TEXTURE/missing.png", false, "missing.png"},
      {"data/TEXTURE/missing.tga", false, "missing.tga"},
      {"data/TEXTURE/missing.bmp", false, "missing.bmp"},
      {"data/TEXTURE/missing.dds", false, "missing.dds"},
      {kUndecodable.c_str(), false, "undecodable.jpg"},
      // Videos are handed to the video texture; a missing one fails like a missing image.
      {"data\\movie\\intro.avi", false, "intro.avi"},
      // Extensions are compared exactly: upper case and other kinds fail silently.
      {"data/TEXTURE/field.JPG", false, nullptr},
      {"data/TEXTURE/field.gif", false, nullptr},
      {"data/TEXTURE/field", false, nullptr},
  };
  for (const Case& c : cases) {
    TextureDX9Interface texture;
    const BoxRecorder boxes;
    // The result of Load and whether a device texture exists must agree in every case.
    EXPECT_EQ(texture.Load(c.path), c.loads) << c.path;
    EXPECT_EQ(texture.GetTexture() != nullptr, c.loads) << c.path;
    // Recognised extensions that fail show exactly one box naming the file; every other case shows
    // no box.
    if (c.boxName) EXPECT_EQ(Boxes(boxes, c.boxName), 1) << c.path;
    else EXPECT_TRUE(boxes.boxes().empty()) << c.path;
    // Each case releases its own texture before the next one starts.
    texture.Release();
  }
}

TEST_F(TextureDX9Test, BindsStageZeroAndReleasesItsTexture) {
  StartManagerWithoutScene();
  // Restarting the labels makes this test's first texture show up as tex1, and clearing the log
  // leaves only this test's calls.
  device_->RestartLabels();
  log_->clear();
  TextureDX9Interface texture;
  // With nothing loaded, Set binds null to stage 0.
  texture.Set();  // empty: unbinds
  ASSERT_TRUE(texture.Load("data/TEXTURE/field.jpg"));
  texture.Set();
  texture.Release();
  // The second Release logs nothing, so only one "tex1.Release()" appears.
  texture.Release();  // nothing left to release
  // After release, Set binds null again.
  texture.Set();
  std::vector<std::string> binds;
  for (const std::string& line : *log_) {
    // Only stage bindings and releases are kept; the other device calls made during the load are
    // dropped.
    if (line.rfind("SetTexture(", 0) == 0 || line.find(".Release()") != std::string::npos) binds.push_back(line);
  }
  EXPECT_EQ(binds, (std::vector<std::string>{"SetTexture(0,null)", "SetTexture(0,tex1)", "tex1.Release()",
                                             "SetTexture(0,null)"}));
}

TEST_F(TextureDX9Test, RegistryMakesDirect3DTexturesForKindZero) {
  StartManagerWithoutScene();
  // Once the manager has started, the published kind is the Direct3D 9 device.
  EXPECT_EQ(RenderContext::CurrentKind(), kRendererDX9);
  ASSERT_TRUE(LoadTexture("data\\texture\\field.jpg"));
  auto* field = dynamic_cast<TextureDX9Interface*>(GetTexture("field.jpg"));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->GetTexture(), nullptr);
  for (const char* other : {"data/TEXTURE/field.jpg", "elsewhere\\deep/field.jpg", "field.jpg"})
    EXPECT_EQ(GetTexture(other), field) << other;
  EXPECT_EQ(GetTexture("data\\texture\\field.JPG"), nullptr);

  struct Case {
    const char* path;
    const char* name;
    int boxes;
  } failing[] = {{"data/TEXTURE/absent.jpg", "absent.jpg", 1}, {"data/TEXTURE/field.JPG", "field.JPG", 0}};
  for (const Case& c : failing) {
    const BoxRecorder boxes;
    // The entry is taken although the load fails; its file name finds nothing.
    EXPECT_TRUE(LoadTexture(c.path)) << c.path;
    EXPECT_EQ(Boxes(boxes, c.name), c.boxes) << c.path;
    EXPECT_EQ(GetTexture(c.name), nullptr) << c.path;
  }
  // FindOrLoadTexture matches by file name, so it returns the existing entry and loads nothing.
  EXPECT_EQ(FindOrLoadTexture("other/field.jpg"), field);
  platform::gfx::Texture* device = field->GetTexture();
  // The extra reference means Release here returns 0 only if the registry dropped its own
  // reference.
  device->AddRef();
  ReleaseAllTextures();
  EXPECT_EQ(device->Release(), 0u) << "the registry released its texture";
}

TEST(TextureFactory, WithoutAManagerThereIsNoKindAndNoTexture) {
  ASSERT_EQ(Manager::Get(), nullptr);
  // With no manager, no kind is published, so the registry has no texture to make.
  EXPECT_EQ(RenderContext::CurrentKind(), kNoRenderer);
  EXPECT_FALSE(LoadTexture("data/TEXTURE/field.jpg"));
}
