// Text .x writer: arrays separate elements with ',' and end with ';', every structure member
// (Vector, MeshFace, Coords2d, ColorRGBA) ends with its own ';', as the format documents.
#include "xfile_writer.h"


#include "number_text.h"

namespace gen {
namespace {

// Picks the separator after element i of n: ',' between elements and ';' after the last, so with n
// = 3 the indices 0 and 1 get ',' and 2 gets ';'.
const char* ArrayEnd(std::size_t i, std::size_t n) { return i + 1 == n ? ";" : ","; }

// Writes the count line, then one line per vector; each coordinate carries its own ';' as a Vector
// member, so the last line ends in ";;" (member end plus array end).
void AppendVectors(std::string& out, const std::vector<Vec3>& vs, const char* indent) {
  out += indent + std::to_string(vs.size()) + ";\n";
  for (std::size_t i = 0; i < vs.size(); ++i) {
    out += indent + Num(vs[i].x) + ";" + Num(vs[i].y) + ";" + Num(vs[i].z) + ";" + ArrayEnd(i, vs.size()) + "\n";
  }
}

// Each face is written as its index count, then indices joined by ',' with ';' after the last,
// then the array separator; a final triangle {0, 1, 2} becomes "3;0,1,2;;".
void AppendFaces(std::string& out, const std::vector<std::vector<std::uint32_t>>& faces, const char* indent) {
  out += indent + std::to_string(faces.size()) + ";\n";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out += indent + std::to_string(faces[i].size()) + ";";
    for (std::size_t k = 0; k < faces[i].size(); ++k) {
      out += std::to_string(faces[i][k]) + (k + 1 == faces[i].size() ? ";" : ",");
    }
    out += std::string(ArrayEnd(i, faces.size())) + "\n";
  }
}

void AppendMaterial(std::string& out, const XMaterial& m) {
  out += "   Material " + m.name + " {\n";
  // Diffuse is a ColorRGBA, so each of its four members ends with ';' and one more ';' closes the
  // structure.
  out += "    " + Num(m.diffuse[0]) + ";" + Num(m.diffuse[1]) + ";" + Num(m.diffuse[2]) + ";" + Num(m.diffuse[3]) + ";;\n";
  out += "    " + Num(m.power) + ";\n";
  out += "    " + Num(m.specular[0]) + ";" + Num(m.specular[1]) + ";" + Num(m.specular[2]) + ";;\n";
  out += "    " + Num(m.emissive[0]) + ";" + Num(m.emissive[1]) + ";" + Num(m.emissive[2]) + ";;\n";
  // An empty name leaves out the TextureFilename block, so faces with this material get no
  // texture.
  if (!m.texture.empty()) out += "    TextureFilename {\n     \"" + m.texture + "\";\n    }\n";
  out += "   }\n";
}

}  // namespace

std::string FormatXFile(const std::string& frameName, const XMesh& mesh) {
  std::string out = "xof 0303txt 0032\n\n";
  out += "Frame " + frameName + " {\n";
  out += " FrameTransformMatrix {\n";
  out += "  1.000000,0.000000,0.000000,0.000000,\n  0.000000,1.000000,0.000000,0.000000,\n";
  out += "  0.000000,0.000000,1.000000,0.000000,\n  0.000000,0.000000,0.000000,1.000000;;\n";
  out += " }\n\n";
  out += " Mesh " + frameName + "Mesh {\n";
  AppendVectors(out, mesh.positions, "  ");
  AppendFaces(out, mesh.faces, "  ");

  out += "\n  MeshNormals {\n";
  AppendVectors(out, mesh.normals, "   ");
  // Reusing the position faces only holds while normals has one entry per position, in the same
  // order.
  AppendFaces(out, mesh.faces, "   ");  // one normal per vertex: the same indices
  out += "  }\n";

  out += "\n  MeshTextureCoords {\n   " + std::to_string(mesh.uvs.size()) + ";\n";
  for (std::size_t i = 0; i < mesh.uvs.size(); ++i) {
    out += "   " + Num(mesh.uvs[i].u) + ";" + Num(mesh.uvs[i].v) + ";" + ArrayEnd(i, mesh.uvs.size()) + "\n";
  }
  out += "  }\n";

  // The material count comes first, then one index into materials per face; the materials
  // themselves follow inline.
  out += "\n  MeshMaterialList {\n   " + std::to_string(mesh.materials.size()) + ";\n";
  out += "   " + std::to_string(mesh.faceMaterials.size()) + ";\n";
  for (std::size_t i = 0; i < mesh.faceMaterials.size(); ++i) {
    out += "   " + std::to_string(mesh.faceMaterials[i]) + ArrayEnd(i, mesh.faceMaterials.size()) + "\n";
  }
  for (const XMaterial& m : mesh.materials) AppendMaterial(out, m);
  out += "  }\n";
  out += " }\n}\n";
  return out;
}

std::size_t TriangleCount(const XMesh& mesh) {
  std::size_t n = 0;
  // Fan triangulation turns a face of k indices into k - 2 triangles, so a quad adds 2.
  for (const auto& f : mesh.faces) n += f.size() - 2;
  return n;
}

}  // namespace gen
