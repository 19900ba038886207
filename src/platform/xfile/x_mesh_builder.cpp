// Mesh, MeshNormals, MeshTextureCoords, MeshVertexColors, MeshMaterialList, Material, Frame and a
// frame's references to top-level meshes interpreted; every other object (skin weights, animation,
// unknown templates) is left unread.
#include "platform/xfile/x_mesh_builder.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <unordered_map>

namespace platform::gfx {
namespace {

// Row-major, applied to row vectors (p' = p M) as the file stores it: translation in 12..14.
using Matrix = std::array<float, 16>;
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::uint32_t kAbsentDiffuse = 0x00FFFFFF;

struct Vec3 {
  float x, y, z;
};

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) out[r * 4 + c] += a[r * 4 + k] * b[k * 4 + c];
  return out;
}

Vec3 Transform(const Vec3& v, const Matrix& m, float w) {
  return {v.x * m[0] + v.y * m[4] + v.z * m[8] + w * m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + w * m[13],
          v.x * m[2] + v.y * m[6] + v.z * m[10] + w * m[14]};
}

Vec3 UnitNormal(const Vec3& n, const Matrix& world) {
  const Vec3 t = Transform(n, world, 0);
  const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
  if (!(length > 0)) return t;
  return {t.x / length, t.y / length, t.z / length};
}

std::uint32_t PackColor(float r, float g, float b, float a) {
  auto channel = [](float x) -> std::uint32_t {
    if (x >= 1.0f) return 255;
    if (!(x > 0.0f)) return 0;
    return static_cast<std::uint32_t>(x * 255.0f + 0.5f);
  };
  return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// What the extension library gives a file none of whose meshes lists materials.
MeshMaterial DefaultMaterial() {
  MeshMaterial m{};
  m.diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
  m.specular = {0.5f, 0.5f, 0.5f, 0.0f};
  return m;
}

const XObject* FirstChild(const XObject& object, const char* type) {
  for (const XObject& child : object.children)
    if (child.Is(type)) return &child;
  return nullptr;
}

// An object's numbers read in order; every count is checked against the numbers that remain
// before anything is sized by it, and every index against what it indexes.
class Numbers {
 public:
  Numbers(const XObject& object, XPositionUnit unit) : object_(object), unit_(unit) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw XFormatError(DescribeObject(object_, unit_) + ": " + what);
  }

  float Float(const char* what) {
    const double v = Next(what);
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) Fail(std::string(what) + " out of the float range");
    return static_cast<float>(v);
  }
  Vec3 Vector(const char* what) {
    const float x = Float(what), y = Float(what);
    return {x, y, Float(what)};
  }
  ColorValue Color(const char* what, bool alpha) {
    const float r = Float(what), g = Float(what), b = Float(what);
    return {r, g, b, alpha ? Float(what) : 1.0f};
  }

  std::uint32_t Integer(const char* what) {
    const double v = Next(what);
    if (!(v >= 0 && v <= 4294967295.0 && v == std::floor(v))) Fail(std::string(what) + " is not a whole number");
    return static_cast<std::uint32_t>(v);
  }
  // A count of elements that take at least numbersEach numbers each.
  std::uint32_t Count(const char* what, std::size_t numbersEach) {
    const std::uint32_t n = Integer(what);
    if (n > Remaining() / numbersEach) {
      Fail("declares " + std::to_string(n) + " " + what + " but holds numbers for at most " +
           std::to_string(Remaining() / numbersEach));
    }
    return n;
  }
  std::uint32_t Index(const char* what, std::uint32_t limit) {
    const std::uint32_t i = Integer(what);
    if (i >= limit) Fail(std::string(what) + " " + std::to_string(i) + " is not below " + std::to_string(limit));
    return i;
  }
  void End() const {
    if (Remaining() > 0) Fail("holds " + std::to_string(Remaining()) + " numbers more than it declares");
  }

 private:
  std::size_t Remaining() const { return object_.numbers.size() - next_; }
  double Next(const char* what) {
    if (next_ == object_.numbers.size()) Fail(std::string("ends before its ") + what);
    return object_.numbers[next_++];
  }

  const XObject& object_;
  XPositionUnit unit_;
  std::size_t next_ = 0;
};

// Polygons: face f has the corners [starts[f], starts[f + 1]).
struct Faces {
  std::vector<std::uint32_t> corners;
  std::vector<std::uint32_t> starts{0};

  std::size_t Count() const { return starts.size() - 1; }
  std::uint32_t Size(std::size_t f) const { return starts[f + 1] - starts[f]; }
};

Faces ReadFaces(Numbers& in, std::uint32_t indexLimit, const char* indexName) {
  Faces faces;
  const std::uint32_t count = in.Count("faces", 1);
  faces.starts.reserve(std::size_t{count} + 1);
  for (std::uint32_t f = 0; f < count; ++f) {
    const std::uint32_t corners = in.Count("face corners", 1);
    if (corners < 3) in.Fail("face " + std::to_string(f) + " has " + std::to_string(corners) + " corners");
    for (std::uint32_t c = 0; c < corners; ++c) faces.corners.push_back(in.Index(indexName, indexLimit));
    faces.starts.push_back(static_cast<std::uint32_t>(faces.corners.size()));
  }
  return faces;
}

// The mesh's own vertices, and for each face corner the vertex it uses.
struct SourceMesh {
  std::vector<MeshVertex> vertices;
  Faces faces;
  std::vector<std::uint32_t> cornerVertices;
};

using NamedObjects = std::unordered_map<std::string, const XObject*>;

// The file's top-level objects of one type, by name (in any case) and by "<UUID>"; the first of
// a name wins.
NamedObjects TopLevelByName(const std::vector<XObject>& objects, const char* type) {
  NamedObjects named;
  for (const XObject& object : objects) {
    if (!object.Is(type)) continue;
    if (!object.name.empty()) named.try_emplace(FoldXName(object.name), &object);
    if (!object.guid.empty()) named.try_emplace("<" + object.guid + ">", &object);
  }
  return named;
}

const XObject* Find(const NamedObjects& named, const XObject& reference) {
  auto it = named.find(FoldXName(reference.name));
  if (it == named.end() && !reference.guid.empty()) it = named.find("<" + reference.guid + ">");
  return it == named.end() ? nullptr : it->second;
}

const XObject& Resolve(const NamedObjects& named, const XObject& reference, const char* type, XPositionUnit unit) {
  if (const XObject* object = Find(named, reference)) return *object;
  throw XFormatError(DescribeObject(reference, unit) + ": names no top-level " + type);
}

class MeshBuilder {
 public:
  MeshBuilder(const XFile& file, XWorkBudget& budget)
      : unit_(file.unit), budget_(budget), namedMaterials_(TopLevelByName(file.objects, "Material")),
        namedMeshes_(TopLevelByName(file.objects, "Mesh")) {
    NoteReferencedMeshes(file.objects);
  }

  MeshData Build(const XFile& file) {
    Walk(file.objects, kIdentity);
    if (attributes_.empty()) throw XFormatError("the file holds no mesh with faces");
    if (materials_.empty()) materials_.push_back(DefaultMaterial());
    return SortedBySubset();
  }

 private:
  // A top-level mesh that frames reference is placed by each reference instead of where it
  // stands. Placing a mesh again reads it again, and a few bytes of reference may name a large
  // mesh: each placement's reads are charged to the file's work budget before any is made.
  void NoteReferencedMeshes(const std::vector<XObject>& objects) {
    for (const XObject& object : objects) {
      if (object.Is("Frame")) NoteReferencedMeshes(object.children);
      if (!object.IsReference()) continue;
      const XObject& mesh = Resolve(namedMeshes_, object, "Mesh", unit_);
      const auto [it, fresh] = referencedMeshes_.try_emplace(&mesh, 0);
      if (fresh) it->second = PlacementReads(mesh);
      if (!budget_.Spend(it->second)) throw XFormatError(DescribeObject(object, unit_) + ": " + budget_.Exhausted());
    }
  }

  // What placing an object reads: its numbers, its objects, and the materials it references.
  std::size_t PlacementReads(const XObject& object) const {
    std::size_t n = object.numbers.size() + 1;
    for (const XObject& child : object.children) {
      const XObject* material = child.IsReference() ? Find(namedMaterials_, child) : nullptr;
      n += child.IsReference() ? (material ? material->numbers.size() : 0) + 1 : PlacementReads(child);
    }
    return n;
  }

  // Meshes and frames in file order, depth first: a frame's matrix applies before its parent's.
  // Only a frame's children hold references, so each reference here places a mesh.
  void Walk(const std::vector<XObject>& objects, const Matrix& world) {
    for (const XObject& object : objects) {
      if (object.IsReference()) AddMesh(Resolve(namedMeshes_, object, "Mesh", unit_), world);
      if (object.Is("Mesh") && !referencedMeshes_.contains(&object)) AddMesh(object, world);
      if (object.Is("Frame")) Walk(object.children, Multiply(FrameMatrix(object), world));
    }
  }

  Matrix FrameMatrix(const XObject& frame) const {
    const XObject* matrix = FirstChild(frame, "FrameTransformMatrix");
    if (!matrix) return kIdentity;
    Numbers in(*matrix, unit_);
    Matrix m;
    for (float& x : m) x = in.Float("matrix");
    in.End();
    return m;
  }

  void AddMesh(const XObject& object, const Matrix& world) {
    SourceMesh mesh = ReadMesh(object, world);
    if (const XObject* uv = FirstChild(object, "MeshTextureCoords")) ReadTexCoords(*uv, &mesh.vertices);
    if (const XObject* colors = FirstChild(object, "MeshVertexColors")) ReadColors(*colors, &mesh.vertices);
    if (const XObject* normals = FirstChild(object, "MeshNormals")) ReadNormals(*normals, world, &mesh);
    // A mesh without a material list adds no material and its faces take material 0, as the
    // extension library leaves them: the file's first listed material, or the single default grey
    // Build adds when no mesh of the file lists any.
    std::vector<std::uint32_t> faceMaterials(mesh.faces.Count(), 0);
    std::uint32_t materialBase = 0;
    if (const XObject* list = FirstChild(object, "MeshMaterialList")) {
      materialBase = static_cast<std::uint32_t>(materials_.size());
      ReadMaterialList(*list, &faceMaterials);
    }

    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (std::size_t f = 0; f < mesh.faces.Count(); ++f) {
      const std::uint32_t* corner = &mesh.cornerVertices[mesh.faces.starts[f]];
      for (std::uint32_t k = 2; k < mesh.faces.Size(f); ++k) {
        triangles_.insert(triangles_.end(), {base + corner[0], base + corner[k - 1], base + corner[k]});
        attributes_.push_back(materialBase + faceMaterials[f]);
      }
    }
  }

  SourceMesh ReadMesh(const XObject& object, const Matrix& world) const {
    Numbers in(object, unit_);
    SourceMesh mesh;
    mesh.vertices.resize(in.Count("vertices", 3));
    for (MeshVertex& v : mesh.vertices) {
      const Vec3 p = Transform(in.Vector("vertices"), world, 1);
      v = {p.x, p.y, p.z, 0, 0, 0, kAbsentDiffuse, 0, 0};
    }
    mesh.faces = ReadFaces(in, static_cast<std::uint32_t>(mesh.vertices.size()), "vertex index");
    in.End();
    mesh.cornerVertices = mesh.faces.corners;
    return mesh;
  }

  void ReadTexCoords(const XObject& object, std::vector<MeshVertex>* vertices) {
    Numbers in(object, unit_);
    const std::uint32_t count = in.Count("texture coordinates", 2);
    if (count != vertices->size()) in.Fail("has " + std::to_string(count) + " texture coordinates for " + std::to_string(vertices->size()) + " vertices");
    for (MeshVertex& v : *vertices) v.u = in.Float("texture coordinates"), v.v = in.Float("texture coordinates");
    in.End();
    fvf_ |= kFvfTex1;
  }

  // A partial list colours only the vertices it names; the rest keep the absent colour.
  void ReadColors(const XObject& object, std::vector<MeshVertex>* vertices) {
    Numbers in(object, unit_);
    const std::uint32_t count = in.Count("vertex colours", 5);
    for (std::uint32_t i = 0; i < count; ++i) {
      MeshVertex& v = (*vertices)[in.Index("colour's vertex index", static_cast<std::uint32_t>(vertices->size()))];
      const ColorValue c = in.Color("colour", true);
      v.diffuse = PackColor(c.r, c.g, c.b, c.a);
    }
    in.End();
    fvf_ |= kFvfDiffuse;
  }

  // Each corner takes the normal its MeshNormals face names. A vertex keeps its place with the
  // first normal it meets and is copied (after the file's vertices) once per different one, so
  // vertices stay shared wherever their normals agree.
  void ReadNormals(const XObject& object, const Matrix& world, SourceMesh* mesh) {
    Numbers in(object, unit_);
    std::vector<Vec3> normals(in.Count("normals", 3));
    for (Vec3& n : normals) n = UnitNormal(in.Vector("normals"), world);
    const Faces faces = ReadFaces(in, static_cast<std::uint32_t>(normals.size()), "normal index");
    in.End();
    if (faces.Count() != mesh->faces.Count()) {
      in.Fail("has " + std::to_string(faces.Count()) + " faces for the mesh's " + std::to_string(mesh->faces.Count()));
    }
    for (std::size_t f = 0; f < faces.Count(); ++f) {
      if (faces.Size(f) != mesh->faces.Size(f)) in.Fail("face " + std::to_string(f) + " has a different corner count from the mesh's");
    }
    std::vector<bool> placed(mesh->vertices.size(), false);
    std::map<std::array<std::uint32_t, 4>, std::uint32_t> made;
    for (std::size_t i = 0; i < faces.corners.size(); ++i) {
      const std::uint32_t vertex = mesh->faces.corners[i];
      const Vec3& n = normals[faces.corners[i]];
      const auto [it, fresh] = made.try_emplace({vertex, Bits(n.x), Bits(n.y), Bits(n.z)}, vertex);
      if (fresh && placed[vertex]) {
        it->second = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.push_back(mesh->vertices[vertex]);
      }
      if (fresh) SetNormal(&mesh->vertices[it->second], n);
      placed[vertex] = true;
      mesh->cornerVertices[i] = it->second;
    }
    fvf_ |= kFvfNormal;
  }

  // Equal normals share a vertex whatever the sign of their zeros.
  static std::uint32_t Bits(float x) {
    const float canonical = x + 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &canonical, sizeof bits);
    return bits;
  }
  static void SetNormal(MeshVertex* v, const Vec3& n) { v->nx = n.x, v->ny = n.y, v->nz = n.z; }

  // The listed materials, inline or referenced, appended in list order.
  void ReadMaterialList(const XObject& object, std::vector<std::uint32_t>* faceMaterials) {
    Numbers in(object, unit_);
    const std::uint32_t count = in.Integer("material count");
    std::vector<const XObject*> materials;
    for (const XObject& child : object.children) {
      if (child.IsReference()) materials.push_back(&Resolve(namedMaterials_, child, "Material", unit_));
      else if (child.Is("Material")) materials.push_back(&child);
    }
    if (count != materials.size()) in.Fail("declares " + std::to_string(count) + " materials but holds " + std::to_string(materials.size()));
    const std::uint32_t indexes = in.Count("face indexes", 1);
    if (indexes != faceMaterials->size()) {
      in.Fail("has " + std::to_string(indexes) + " face indexes for the mesh's " + std::to_string(faceMaterials->size()) + " faces");
    }
    for (std::uint32_t& m : *faceMaterials) m = in.Index("material index", count);
    in.End();
    for (const XObject* material : materials) materials_.push_back(ReadMaterial(*material));
  }

  MeshMaterial ReadMaterial(const XObject& object) const {
    Numbers in(object, unit_);
    MeshMaterial m;
    m.diffuse = in.Color("face colour", true);
    m.ambient = {0, 0, 0, 1};  // .x materials carry no ambient colour
    m.power = in.Float("power");
    m.specular = in.Color("specular colour", false);
    m.emissive = in.Color("emissive colour", false);
    in.End();
    if (const XObject* texture = FirstChild(object, "TextureFilename")) {
      if (texture->strings.empty()) Numbers(*texture, unit_).Fail("names no file");
      m.textureFilename = texture->strings.front();
    }
    return m;
  }

  // Triangles stably sorted by material; subset m covers material m's triangles and the range of
  // vertices they use.
  MeshData SortedBySubset() {
    MeshData mesh;
    mesh.fvf = fvf_;
    std::vector<std::uint32_t> order(attributes_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return attributes_[a] < attributes_[b]; });
    for (std::uint32_t t : order) {
      mesh.indices.insert(mesh.indices.end(), triangles_.begin() + t * 3, triangles_.begin() + t * 3 + 3);
      mesh.attributes.push_back(attributes_[t]);
    }
    std::uint32_t face = 0;
    for (std::uint32_t m = 0; m < materials_.size(); ++m) {
      MeshSubset subset{m, face, 0, 0, 0};
      while (face < mesh.attributes.size() && mesh.attributes[face] == m) ++face;
      subset.faceCount = face - subset.faceStart;
      if (subset.faceCount > 0) {
        const auto first = mesh.indices.begin() + subset.faceStart * 3, last = mesh.indices.begin() + face * 3;
        const auto [low, high] = std::minmax_element(first, last);
        subset.vertexStart = *low;
        subset.vertexCount = *high - *low + 1;
      }
      mesh.subsets.push_back(subset);
    }
    mesh.vertices = std::move(vertices_);
    mesh.materials = std::move(materials_);
    return mesh;
  }

  XPositionUnit unit_;
  XWorkBudget& budget_;
  NamedObjects namedMaterials_;
  NamedObjects namedMeshes_;
  std::unordered_map<const XObject*, std::size_t> referencedMeshes_;  // with what each placement reads
  std::uint32_t fvf_ = kFvfXyz;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> triangles_;  // three vertex indices per triangle, in file order
  std::vector<std::uint32_t> attributes_;
  std::vector<MeshMaterial> materials_;
};

}  // namespace

MeshData BuildXMesh(const XFile& file, XWorkBudget& budget) { return MeshBuilder(file, budget).Build(file); }

}  // namespace platform::gfx
