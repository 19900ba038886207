// Makes the sample game's assets: asset_generator DATA_DIR writes DATA_DIR/MODEL/*.x,
// DATA_DIR/TEXTURE/*.jpg, the tank under DATA_DIR/MODEL/m1_abrams/, and the OpenGL test scene's
// figure (miku_01.obj, miku_01.tga) and picture (car000.png) in DATA_DIR itself, and the demo's
// video (DATA_DIR/TEXTURE/demo.avi). Output depends only on this code (fixed seeds), so a rerun
// reproduces the committed files.
#include <SDL_image.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo_video.h"
#include "effect_textures.h"
#include "figure_model.h"
#include "model_textures.h"
#include "obj_writer.h"
#include "octopus_model.h"
#include "scallop_model.h"
#include "scene_textures.h"
#include "sprite_textures.h"
#include "tank_model.h"

namespace fs = std::filesystem;

namespace {

// Binary mode writes newlines unchanged, so reruns give the same bytes. The state after flush
// reports any failure to open or write.
bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (out.flush()) return true;
  std::fprintf(stderr, "asset_generator: cannot write %s\n", path.string().c_str());
  return false;
}

bool Finite(gen::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Refuses a mesh with a vertex that is not a finite number and prints its size.
bool CheckAndDescribe(const fs::path& path, const gen::XMesh& mesh) {
  // normals and uvs are read at the position's index, so all three arrays must be the same length.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // Adding u and v checks both at once: a NaN or infinity in either makes the sum non-finite.
    if (Finite(mesh.positions[i]) && Finite(mesh.normals[i]) && std::isfinite(mesh.uvs[i].u + mesh.uvs[i].v)) continue;
    std::fprintf(stderr, "asset_generator: %s: vertex %zu is not a finite number\n", path.string().c_str(), i);
    return false;
  }
  // The box starts inverted so the first position sets both corners.
  gen::Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const gen::Vec3& p : mesh.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  std::printf("%s: %zu vertices, %zu faces (%zu triangles), %zu materials, size %.2f x %.2f x %.2f\n",
              path.string().c_str(), mesh.positions.size(), mesh.faces.size(), gen::TriangleCount(mesh),
              mesh.materials.size(), hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
  return true;
}

bool WriteModel(const fs::path& path, const std::string& frameName, const gen::XMesh& mesh) {
  // && stops on a failed check, so a bad mesh is never written.
  return CheckAndDescribe(path, mesh) && WriteText(path, gen::FormatXFile(frameName, mesh));
}

bool WriteObj(const fs::path& path, const std::string& title, const gen::XMesh& mesh) {
  return CheckAndDescribe(path, mesh) && WriteText(path, gen::FormatObjFile(title, mesh));
}

bool WriteJpg(const fs::path& path, const gen::Image& image) {
  std::printf("%s: %dx%d\n", path.string().c_str(), image.Width(), image.Height());
  // Saved at JPEG quality 92.
  return gen::SaveJpg(image, path.string(), 92);
}

// save is the format's writer, such as gen::SaveTga or gen::SavePng, taking the image and a path
// string.
bool WritePicture(const fs::path& path, const gen::Image& image, bool (*save)(const gen::Image&, const std::string&)) {
  std::printf("%s: %dx%d\n", path.string().c_str(), image.Width(), image.Height());
  return save(image, path.string());
}

bool WriteVideo(const fs::path& path) {
  std::printf("%s: %dx%d, %d frames at %d per second\n", path.string().c_str(), gen::kDemoVideoWidth,
              gen::kDemoVideoHeight, gen::kDemoVideoFrames, gen::kDemoVideoFps);
  return gen::WriteDemoVideo(path.string());
}

// Writes the tank model and texture, the figure as OBJ with a TGA texture, and the car picture.
// Returns false if any write failed.
bool GenerateOpenGlScene(const fs::path& data) {
  // The game names the folder data\model\m1_abrams; the path resolver finds it in the one
  // model folder, so no second folder differing only in letter case is made.
  const fs::path tank = data / "MODEL" / "m1_abrams";
  // Directory errors are ignored here; a missing folder shows up as a failed write below.
  std::error_code ec;
  fs::create_directories(tank, ec);
  bool ok = WriteModel(tank / "m1abrams_all_s.x", "Tank", gen::BuildTank());
  // The write is called before && ok, so every asset is attempted even after an earlier failure,
  // while ok remembers that failure.
  ok = WriteJpg(tank / "m1abrams.jpg", gen::TankTexture()) && ok;
  ok = WriteObj(data / "miku_01.obj", "Tarkvane sample figure", gen::BuildFigure()) && ok;
  ok = WritePicture(data / "miku_01.tga", gen::FigureTexture(), gen::SaveTga) && ok;
  return WritePicture(data / "car000.png", gen::CarTexture(), gen::SavePng) && ok;
}

bool Generate(const fs::path& data) {
  const fs::path models = data / "MODEL", textures = data / "TEXTURE";
  std::error_code ec;
  fs::create_directories(models, ec);
  fs::create_directories(textures, ec);
  bool ok = WriteModel(models / "octupas.x", "Octopus", gen::BuildOctopus());
  ok = WriteModel(models / "hotate.x", "Scallop", gen::BuildScallop()) && ok;
  ok = WriteJpg(textures / "octupas.jpg", gen::OctopusSkinTexture()) && ok;
  ok = WriteJpg(textures / "octupas_eye.jpg", gen::OctopusEyeTexture()) && ok;
  ok = WriteJpg(textures / "hotate.jpg", gen::ScallopTexture()) && ok;
  ok = WriteJpg(textures / "field.jpg", gen::FieldTexture()) && ok;
  ok = WriteJpg(textures / "field001.jpg", gen::GroundTexture()) && ok;
  ok = WriteJpg(textures / "smoke.jpg", gen::SmokeTexture()) && ok;
  ok = WriteJpg(textures / "background.jpg", gen::BackgroundTexture()) && ok;
  // Names run effect000.jpg, effect001.jpg and so on, up to kEffectTextures - 1.
  for (int i = 0; i < gen::kEffectTextures; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "effect%03d.jpg", i);
    ok = WriteJpg(textures / name, gen::EffectTexture(i)) && ok;
  }
  ok = WritePicture(textures / "draw00.png", gen::MarkerTexture(), gen::SavePng) && ok;
  ok = WritePicture(textures / "demo_panel.png", gen::PanelTexture(), gen::SavePng) && ok;
  ok = WritePicture(textures / "demo_icon.png", gen::IconTexture(), gen::SavePng) && ok;
  ok = WriteVideo(textures / "demo.avi") && ok;
  // The OpenGL scene's files are written last, and their result joins the rest.
  return GenerateOpenGlScene(data) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage; 1 means a failed run.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR   (writes DATA_DIR/MODEL, DATA_DIR/TEXTURE and a few files in DATA_DIR)\n", argv[0]);
    return 2;
  }
  // IMG_Init returns the formats it managed to load, and both the JPEG and PNG bits must be set.
  if ((IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) & (IMG_INIT_JPG | IMG_INIT_PNG)) != (IMG_INIT_JPG | IMG_INIT_PNG)) {
    std::fprintf(stderr, "asset_generator: no JPEG or PNG support in SDL2_image: %s\n", IMG_GetError());
    return 1;
  }
  const bool ok = Generate(argv[1]);
  // SDL_image is shut down before returning, whether or not generation succeeded.
  IMG_Quit();
  return ok ? 0 : 1;
}
