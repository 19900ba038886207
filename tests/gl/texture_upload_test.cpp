// The OpenGL texture path on a real (offscreen) context: uploaded pixels, mip levels and sampling
// parameters read back, and the OpenGL texture class bound and released through the registry.
#include <GL/gl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <png.h>

#include <vector>

#include "render/texture_factory.h"
#include "render/texture_registry.h"
#include "render/opengl/texture_upload.h"
#include "render/opengl/texturegl_interface.h"
#include "support/png_writer.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// All tests of the suite share one hidden window and its OpenGL context, made once before the
// first test and destroyed after the last.
class TextureUploadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("textures", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    // The context is made current on this thread, so the tests' OpenGL calls reach it.
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    PinLoadedLibraries();
  }

  // Keeps the GL driver libraries SDL loaded from being unloaded at exit, so that the leak
  // checker can still name them when it applies its suppressions.
  static void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
          if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
  }
  // Resources are freed in the reverse order of their creation.
  static void TearDownTestSuite() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // Returns one mip level as tightly packed RGBA bytes.
  static Bytes Level(GLuint name, int level) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    // A level that does not exist reports a width and height of 0, so the vector is empty and
    // glGetTexImage is skipped.
    Bytes pixels(static_cast<std::size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!pixels.empty()) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Unbinding leaves texture 0 bound, which the tests' checks of BoundTexture depend on.
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
  }

  // The image is two pixels in one row, at 32 bits per pixel, stored after the 18-byte header.
  static std::string TwoPixelTga() {
    Bytes file(18, 0);
    file[2] = 2, file[12] = 2, file[14] = 1, file[16] = 32;
    file.insert(file.end(), {10, 20, 30, 40, 50, 60, 70, 80});
    return test_files::Write("gl/two.tga", file);
  }

  static SDL_Window* window_;
  static SDL_GLContext context_;
};

SDL_Window* TextureUploadTest::window_ = nullptr;
SDL_GLContext TextureUploadTest::context_ = nullptr;

// The -1 start makes a query that writes nothing stand apart from "nothing bound".
GLint BoundTexture() {
  GLint name = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  return name;
}

}  // namespace

TEST_F(TextureUploadTest, TgaAndPngArriveWithMipmapsAndRepeatingTrilinearSampling) {
  const GLuint tga = LoadTGA(TwoPixelTga().c_str());
  ASSERT_NE(tga, 0u);
  EXPECT_EQ(BoundTexture(), 0);  // the upload leaves nothing bound
  // Within each four bytes the first and third are swapped relative to the file, since the file
  // stores blue first.
  EXPECT_EQ(Level(tga, 0), (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));
  // A level 1 exists only if mipmaps were made; from 2 x 1 it is 1 x 1, so 4 bytes.
  EXPECT_EQ(Level(tga, 1).size(), 4u);  // 1 x 1

  glBindTexture(GL_TEXTURE_2D, tga);
  // Entry i of params is checked against entry i of expected, and i is printed on failure.
  const GLenum params[4] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER};
  const GLint expected[4] = {GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
  for (int i = 0; i < 4; ++i) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, params[i], &value);
    EXPECT_EQ(value, expected[i]) << i;
  }
  glBindTexture(GL_TEXTURE_2D, 0);

  const std::string png = test_files::ScratchDir() / "gl" / "column.png";
  // One pixel wide and two high: a red row, then a half-transparent blue row.
  test_files::WritePng(png, 1, 2, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 255, 0, 0, 255, 128});
  const GLuint column = LoadPNG(png.c_str());
  ASSERT_NE(column, 0u);
  EXPECT_EQ(Level(column, 0), (Bytes{255, 0, 0, 255, 0, 0, 255, 128}));  // top row first
  const GLuint names[2] = {tga, column};
  glDeleteTextures(2, names);
  // No step of the test may leave an OpenGL error behind.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureUploadTest, RegisteredOpenGLTexturesBindAndRelease) {
  // With this source the registry creates OpenGL textures through CreateTextureOfKind.
  SetTextureSource({[] { return kRendererOpenGL; }, CreateTextureOfKind});
  auto* texture = dynamic_cast<TextureGLInterface*>(FindOrLoadTexture(TwoPixelTga().c_str()));
  ASSERT_NE(texture, nullptr);
  const GLuint name = texture->GetTextureName();
  ASSERT_NE(name, 0u);
  // The test expects a lookup under another directory, with a backslash separator, to find the
  // same texture.
  EXPECT_EQ(GetTexture("elsewhere\\two.tga"), texture);

  texture->Set();
  EXPECT_EQ(BoundTexture(), static_cast<GLint>(name));
  // Release deletes the OpenGL texture and sets the kept name to 0.
  texture->Release();
  EXPECT_EQ(texture->GetTextureName(), 0u);
  EXPECT_EQ(glIsTexture(name), GL_FALSE);
  texture->Set();  // an empty texture unbinds
  EXPECT_EQ(BoundTexture(), 0);

  ReleaseAllTextures();
  // The default source is restored so later tests do not create textures through this one.
  SetTextureSource(DefaultTextureSource());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
