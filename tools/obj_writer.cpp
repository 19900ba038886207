// OBJ text: one vertex record per mesh vertex in each of the three lists, so a corner's three
// indices are the same number.
#include "obj_writer.h"

#include "number_text.h"

namespace gen {
namespace {

std::string Corner(std::uint32_t vertex) {
  const std::string n = std::to_string(vertex + 1);
  return n + "/" + n + "/" + n;
}

}  // namespace

std::string FormatObjFile(const std::string& title, const XMesh& mesh) {
  std::string out = "# " + title + "\n";
  for (const Vec3& p : mesh.positions) out += "v " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + "\n";
  for (const XUv& t : mesh.uvs) out += "vt " + Num(t.u) + " " + Num(1 - t.v) + "\n";
  for (const Vec3& n : mesh.normals) out += "vn " + Num(n.x) + " " + Num(n.y) + " " + Num(n.z) + "\n";
  for (const auto& face : mesh.faces) {
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      out += "f " + Corner(face[0]) + " " + Corner(face[k]) + " " + Corner(face[k + 1]) + "\n";
    }
  }
  return out;
}

}  // namespace gen
