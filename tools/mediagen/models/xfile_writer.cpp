// Text X output. Vertices that come out identical are merged on the way,
// and skin weights are gathered per bone.
#include "tools/mediagen/models/xfile_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace mediagen {
namespace {

// Turns a model into the text form of an X file. WriteXFile writes the header, then the frame tree
// by recursion from frame 0 with meshes nested in their frames, then the animation sets, which
// refer to frames by name. Each mesh first goes through Merged, and every later section, skin
// weights included, uses the merged vertex numbers. All float values taken from the model pass
// through Number, so the precision chosen there decides both what is printed and which vertices
// count as equal.
constexpr int TicksPerSecond = 4800;

std::string Number(float value) {
  // Tiny values are set to zero first, because -0.00003 would otherwise print as -0.
  if (std::fabs(value) < 0.00005f) value = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  std::string out(text);
  while (out.back() == '0') out.pop_back();
  // The format always prints a decimal point, so stripping zeros stops there: 100.0000 becomes
  // 100. and then 100, with its whole digits kept.
  if (out.back() == '.') out.pop_back();
  return out;
}

// Writes the 16 numbers row by row. The closing pair of semicolons is part of the result, and
// WriteKeys cuts those two characters off again.
std::string MatrixText(const Mat4& m) {
  std::string out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out += Number(m.m[r][c]) + (r == 3 && c == 3 ? ";;" : ",");
  }
  return out;
}

// The mesh with identical vertices merged and faces renumbered.
Mesh Merged(const Mesh& mesh) {
  // The copy brings along faces, materials and flags, so just the vertices need rebuilding.
  Mesh out = mesh;
  out.vertices.clear();
  std::map<std::string, int> seen;
  std::vector<int> remap(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    // The key is the printed text, so vertices that differ by less than the file can show become
    // one: 1.00001 and 1.00002 both read 1.
    std::string key = Number(v.position.x) + "," + Number(v.position.y) + "," + Number(v.position.z) + "," +
                      Number(v.normal.x) + "," + Number(v.normal.y) + "," + Number(v.normal.z) + "," + Number(v.u) +
                      "," + Number(v.v);
    // Weights belong to the key, so vertices at one place stay apart if they follow different
    // bones. The order of the weights counts as well.
    for (auto& [bone, weight] : v.weights) key += "," + std::to_string(bone) + ":" + Number(weight);
    // The size before the push is the index a new vertex will get. For a known key emplace changes
    // nothing and returns the earlier entry, so vertices A, B, A map to 0, 1, 0.
    auto [it, added] = seen.emplace(key, static_cast<int>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    remap[i] = it->second;
  }
  // Faces are renumbered but not removed or reordered, so the list of face materials still lines
  // up with them.
  for (auto& face : out.faces) {
    for (int& index : face) index = remap[static_cast<size_t>(index)];
  }
  return out;
}

// Positions and normals have the same layout in the format: a vector list followed by a face list.
// There is one normal per vertex, so both can use the same face indices.
void WriteVectors(std::ostringstream& out, const Mesh& mesh, bool normals) {
  out << mesh.vertices.size() << ";\n";
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = normals ? mesh.vertices[i].normal : mesh.vertices[i].position;
    out << Number(p.x) << ";" << Number(p.y) << ";" << Number(p.z) << ";" << (i + 1 < mesh.vertices.size() ? ",\n" : ";\n");
  }
  out << mesh.faces.size() << ";\n";
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    const auto& f = mesh.faces[i];
    out << "3;" << f[0] << "," << f[1] << "," << f[2] << ";" << (i + 1 < mesh.faces.size() ? ",\n" : ";\n");
  }
}

void WriteMaterials(std::ostringstream& out, const Mesh& mesh) {
  // The counts are materials and then faces, and the list that follows gives one material index
  // per face.
  out << "MeshMaterialList {\n" << mesh.materials.size() << ";\n" << mesh.faceMaterials.size() << ";\n";
  for (size_t i = 0; i < mesh.faceMaterials.size(); ++i) {
    out << mesh.faceMaterials[i] << (i + 1 < mesh.faceMaterials.size() ? "," : ";\n");
  }
  for (const Material& m : mesh.materials) {
    // The order is fixed by the format: face colour with alpha, power, specular colour, emissive
    // colour. Power and specular are the same for all materials.
    out << "Material {\n"
        << Number(m.diffuse.r) << ";" << Number(m.diffuse.g) << ";" << Number(m.diffuse.b) << ";" << Number(m.diffuse.a)
        << ";;\n8;\n0.1;0.1;0.1;;\n"
        << Number(m.emissive.r) << ";" << Number(m.emissive.g) << ";" << Number(m.emissive.b) << ";;\n";
    if (!m.texture.empty()) out << "TextureFilename { \"" << m.texture << "\"; }\n";
    out << "}\n";
  }
  out << "}\n";
}

// The mesh passed in must be the merged one, since the vertex numbers gathered here are written as
// they are.
void WriteSkin(std::ostringstream& out, const Model& model, const Mesh& mesh, const Mat4& meshCombined) {
  // The weights are stored per vertex but written per bone, so they are regrouped here. The map
  // also puts the bones in frame order.
  std::map<int, std::vector<std::pair<int, float>>> perBone;
  size_t mostPerVertex = 0;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    mostPerVertex = std::max(mostPerVertex, mesh.vertices[i].weights.size());
    for (auto& [bone, weight] : mesh.vertices[i].weights) perBone[bone].push_back({static_cast<int>(i), weight});
  }
  size_t mostPerFace = 0;
  for (const auto& face : mesh.faces) {
    // The set counts a bone shared by several corners once: corners on bones 2, 2 and 3, 3 and 4
    // give 3.
    std::set<int> bones;
    for (int index : face) {
      for (auto& weight : mesh.vertices[static_cast<size_t>(index)].weights) bones.insert(weight.first);
    }
    mostPerFace = std::max(mostPerFace, bones.size());
  }
  // The header holds the most weights on a vertex, the most bones on a face and the number of
  // bones, so all three must be known before any weights are written.
  out << "XSkinMeshHeader {\n" << mostPerVertex << ";\n" << mostPerFace << ";\n" << perBone.size() << ";\n}\n";
  for (const auto& [bone, weights] : perBone) {
    // A bone is tied to its frame by name, so frame names must be unique within a model.
    out << "SkinWeights {\n\"" << model.frames[static_cast<size_t>(bone)].name << "\";\n" << weights.size() << ";\n";
    // Vertex numbers and weights are two separate lists that match by position, hence two loops in
    // the same order.
    for (size_t i = 0; i < weights.size(); ++i) out << weights[i].first << (i + 1 < weights.size() ? "," : ";\n");
    for (size_t i = 0; i < weights.size(); ++i) out << Number(weights[i].second) << (i + 1 < weights.size() ? "," : ";\n");
    // Mesh space into the bone's space at rest.
    out << MatrixText(meshCombined * InverseAffine(model.RestCombined(bone))) << "\n}\n";
  }
}

void WriteMesh(std::ostringstream& out, const Model& model, const Mesh& source, const Mat4& meshCombined) {
  const Mesh mesh = Merged(source);
  out << "Mesh " << mesh.name << " {\n";
  WriteVectors(out, mesh, false);
  if (mesh.writeNormals) {
    out << "MeshNormals {\n";
    WriteVectors(out, mesh, true);
    out << "}\n";
  }
  if (mesh.writeTextureCoords) {
    out << "MeshTextureCoords {\n" << mesh.vertices.size() << ";\n";
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      out << Number(mesh.vertices[i].u) << ";" << Number(mesh.vertices[i].v) << ";"
          << (i + 1 < mesh.vertices.size() ? ",\n" : ";\n");
    }
    out << "}\n";
  }
  WriteMaterials(out, mesh);
  // The skin sections belong inside the mesh's braces, before the closing one.
  if (mesh.skinned) WriteSkin(out, model, mesh, meshCombined);
  out << "}\n";
}

// Children are written before the frame's closing brace, and this nesting is what records the
// parent in the file. A frame that does not descend from the starting one is left out.
void WriteFrame(std::ostringstream& out, const Model& model, int index) {
  const Frame& frame = model.frames[static_cast<size_t>(index)];
  out << "Frame " << frame.name << " {\nFrameTransformMatrix {\n" << MatrixText(frame.local) << "\n}\n";
  for (const Mesh& mesh : frame.meshes) WriteMesh(out, model, mesh, model.RestCombined(index));
  for (size_t child = 0; child < model.frames.size(); ++child) {
    if (model.frames[child].parent == index) WriteFrame(out, model, static_cast<int>(child));
  }
  out << "}\n";
}

void WriteKeys(std::ostringstream& out, const Model& model, const AnimationSet& set, int setIndex, int frame) {
  std::vector<std::pair<int, Pose>> keys;
  for (int k = 0; k < set.keyCount; ++k) {
    // The last key falls exactly on the period, which needs at least two keys, as one would divide
    // by zero. With 9 keys over 1.2 seconds, key 4 is at 0.6, which is tick 2880.
    const float seconds = set.period * static_cast<float>(k) / static_cast<float>(set.keyCount - 1);
    keys.push_back({static_cast<int>(std::lround(seconds * TicksPerSecond)), model.pose(frame, setIndex, seconds)});
  }
  // Writes one key section: its type, the number of keys, then for each key the time, the number
  // of values and the values. The callback writes the values without a trailing separator, because
  // the block adds it.
  auto block = [&](int type, int values, auto&& write) {
    out << "AnimationKey {\n" << type << ";\n" << keys.size() << ";\n";
    for (size_t k = 0; k < keys.size(); ++k) {
      out << keys[k].first << ";" << values << ";";
      write(keys[k].second);
      out << ";;" << (k + 1 < keys.size() ? ",\n" : ";\n");
    }
    out << "}\n";
  };
  if (set.style == KeyStyle::Matrix) {
    // Type 4 is a whole matrix per key, which replaces the three separate sections below.
    block(4, 16, [&](const Pose& p) {
      const std::string m = MatrixText(PoseMatrix(p));
      out << m.substr(0, m.size() - 2);
    });
    return;
  }
  // Types 0, 1 and 2 are rotation, scale and position. The quaternion is written with w first, as
  // the format expects.
  block(0, 4, [&](const Pose& p) {
    const Quat q = QuatFromMatrix(p.rotation);
    out << Number(q.w) << "," << Number(q.x) << "," << Number(q.y) << "," << Number(q.z);
  });
  block(1, 3, [&](const Pose& p) { out << Number(p.scale.x) << "," << Number(p.scale.y) << "," << Number(p.scale.z); });
  block(2, 3, [&](const Pose& p) { out << Number(p.position.x) << "," << Number(p.position.y) << "," << Number(p.position.z); });
}

}  // namespace

std::string WriteXFile(const Model& model) {
  std::ostringstream out;
  out << "xof 0303txt 0032\n\nAnimTicksPerSecond {\n" << TicksPerSecond << ";\n}\n\n";
  // The tree starts at frame 0, so the model needs at least a root.
  WriteFrame(out, model, 0);
  for (size_t s = 0; s < model.sets.size(); ++s) {
    out << "\nAnimationSet " << model.sets[s].name << " {\n";
    for (int frame : model.animatedFrames) {
      out << "Animation {\n{ " << model.frames[static_cast<size_t>(frame)].name << " }\n";
      // The set's index goes along because the pose function picks the motion by number, not by
      // name.
      WriteKeys(out, model, model.sets[s], static_cast<int>(s), frame);
      out << "}\n";
    }
    out << "}\n";
  }
  return out.str();
}

}  // namespace mediagen
