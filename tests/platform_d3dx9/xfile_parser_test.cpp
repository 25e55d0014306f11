// The X-file reader on fixtures made here: the text model read field by
// field, and every other encoding and separator style read to the same model.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/xfile_fixtures.h"

namespace {

using xfile_fixtures::Describe;
using xfile_fixtures::ListStyle;
using xfile_fixtures::Parse;
using xfile_fixtures::TextModel;

// Replaces every character found in `from` by the text at the same index of `to`.
std::string MapChars(const std::string& text, std::string_view from, std::initializer_list<std::string_view> to) {
  // Built in one pass over the input, so replaced text is not looked at again. That is what lets
  // ",;" be swapped with {";", ","}: "1;2," becomes "1,2;", where two replacements in a row would
  // merge both characters into one.
  std::string out;
  for (char c : text) {
    const std::size_t at = from.find(c);
    // The index found in `from` is used on `to` unchecked, so `to` needs an entry for every
    // character of `from`.
    out += at == std::string_view::npos ? std::string(1, c) : std::string(*(to.begin() + at));
  }
  return out;
}

// Works on its own copy of the text and returns it. `from` must not be empty, since an empty
// string is found at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A failed read is recorded but does not stop the test, and the model is returned as it stands.
// Callers therefore assert sizes before they index into it.
xfile::ModelSource ParseOrFail(const std::string& file) {
  xfile::ModelSource model;
  EXPECT_EQ(Parse(file, model), S_OK);
  return model;
}

TEST(XFileText, ReadsTheFrameTree) {
  const xfile::ModelSource model = ParseOrFail(TextModel());
  // Comes from the file: without an entry the reader would give 4800.
  EXPECT_EQ(model.ticksPerSecond, 100.0);
  ASSERT_EQ(model.frames.size(), 1u);
  const xfile::FrameSource& root = model.frames[0];
  EXPECT_EQ(root.name, "Root");
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0].name, "Bone1");
  // Row 4, column 2 of a Direct3D matrix is the y part of the translation.
  EXPECT_EQ(root.children[0].transform._42, 1.0f);
  ASSERT_EQ(root.children[0].children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].name, "Bone2");
  // The frame's own transform, relative to its parent. Accumulated with Bone1's 1 it would be 3.
  EXPECT_EQ(root.children[0].children[0].transform._42, 2.0f);
  EXPECT_EQ(root.children[1].name, "Body");
  EXPECT_EQ(root.children[2].name, "Prop");
}

TEST(XFileText, ReadsTheSkinnedMesh) {
  const xfile::ModelSource model = ParseOrFail(TextModel());
  ASSERT_EQ(model.frames[0].children[1].meshes.size(), 1u);
  const xfile::MeshSource& mesh = model.frames[0].children[1].meshes[0];
  EXPECT_EQ(mesh.name, "Column");
  ASSERT_EQ(mesh.positions.size(), 6u);
  EXPECT_EQ(mesh.positions[5].y, 4.0f);
  // Two quads, each a fan of two triangles keeping its face's material.
  ASSERT_EQ(mesh.triangles.size(), 4u);
  // A fan keeps the first corner and walks the others: a face 0,2,3,1 gives 0,2,3 and 0,3,1, and a
  // face 2,4,5,3 gives 2,4,5 and 2,5,3. The order of corners matters because it decides which way
  // a triangle faces.
  const DWORD expected[4][3] = {{0, 2, 3}, {0, 3, 1}, {2, 4, 5}, {2, 5, 3}};
  for (int t = 0; t < 4; ++t) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(mesh.triangles[t].positions[c], expected[t][c]);
    EXPECT_EQ(mesh.triangles[t].material, t < 2 ? 0u : 1u);
  }
  EXPECT_TRUE(mesh.hasNormals);
  EXPECT_EQ(mesh.normals[0].z, -1.0f);
  ASSERT_EQ(mesh.textureCoords.size(), 6u);
  EXPECT_EQ(mesh.textureCoords[0].y, 1.0f);
  ASSERT_EQ(mesh.materials.size(), 2u);
  EXPECT_EQ(mesh.materials[0].material.Diffuse.r, 1.0f);  // the referenced Red
  EXPECT_EQ(mesh.materials[0].material.Power, 5.0f);
  EXPECT_EQ(mesh.materials[0].textureFile, "");
  EXPECT_EQ(mesh.materials[1].material.Diffuse.b, 1.0f);
  EXPECT_EQ(mesh.materials[1].textureFile, "./mesh/blue.png");
  EXPECT_TRUE(mesh.hasSkin);
  ASSERT_EQ(mesh.bones.size(), 2u);
  EXPECT_EQ(mesh.bones[1].frameName, "Bone2");
  // Positions and weights run in parallel, so the 0.5 checked next is the pull of this bone on
  // vertex 2.
  EXPECT_EQ(mesh.bones[1].positions, (std::vector<DWORD>{2, 3, 4, 5}));
  EXPECT_EQ(mesh.bones[1].weights[0], 0.5f);
  // Minus the sum of the 1 and 2 that the frame test reads for Bone1 and Bone2: the offset takes a
  // vertex back into the bone's own space.
  EXPECT_EQ(mesh.bones[1].offset._42, -3.0f);
}

TEST(XFileText, ReadsAMeshWithoutNormalsOrMaterials) {
  const xfile::ModelSource model = ParseOrFail(TextModel());
  // at() throws if the mesh is missing, which fails the test instead of reading past the end.
  const xfile::MeshSource& prop = model.frames[0].children[2].meshes.at(0);
  EXPECT_FALSE(prop.hasNormals);
  EXPECT_FALSE(prop.hasSkin);
  // The list stays empty: the reader does not make up a default material.
  EXPECT_TRUE(prop.materials.empty());
  EXPECT_EQ(prop.triangles.size(), 1u);
}

TEST(XFileText, ReadsAnimationKeys) {
  const xfile::ModelSource model = ParseOrFail(TextModel());
  ASSERT_EQ(model.animationSets.size(), 1u);
  const xfile::AnimationSetSource& set = model.animationSets[0];
  EXPECT_EQ(set.name, "Bend");
  ASSERT_EQ(set.animations.size(), 2u);
  const xfile::AnimationSource& bend = set.animations[0];
  EXPECT_EQ(bend.frameName, "Bone2");  // bound by its reference
  ASSERT_EQ(bend.rotations.size(), 2u);
  EXPECT_EQ(bend.rotations[1].ticks, 100.0);
  // Stored w first; held as x, y, z, w.
  EXPECT_FLOAT_EQ(bend.rotations[1].value.w, 0.7071068f);
  // This is the check that catches a wrong order. The quarter turn about z is stored as 0.7071, 0,
  // 0, 0.7071, so a reader that kept the stored order would still have the right w but a z of 0.
  EXPECT_FLOAT_EQ(bend.rotations[1].value.z, 0.7071068f);
  EXPECT_EQ(bend.translations.size(), 2u);
  EXPECT_TRUE(bend.scales.empty());
  // Bound by its own name; the matrix keys are split into their parts.
  const xfile::AnimationSource& grow = set.animations[1];
  EXPECT_EQ(grow.frameName, "Bone1");
  ASSERT_EQ(grow.scales.size(), 2u);
  EXPECT_FLOAT_EQ(grow.scales[1].value.y, 2.0f);
  // A w of 1 means no rotation, so the scale of 2 in the same matrix has not leaked into the
  // rotation taken from it.
  EXPECT_FLOAT_EQ(grow.rotations[1].value.w, 1.0f);
  EXPECT_FLOAT_EQ(grow.translations[1].value.y, 1.0f);
}

// Separators carry no information: damaged variants read the same.
TEST(XFileText, SeparatorVariantsReadTheSameModel) {
  const std::string text = TextModel();
  // The header has a fixed width of 16 bytes, so it is set aside and just the body is rewritten.
  const std::string body = text.substr(16);
  const std::string header = text.substr(0, 16);
  // The "none" variant puts spaces where separators were, so that "1;2" becomes "1 2" and the two
  // numbers do not run together.
  const struct {
    const char* name;
    std::string body;
  } variants[] = {
      {"none", MapChars(body, ",;", {" ", " "})},
      {"swapped", MapChars(body, ",;", {";", ","})},
      {"doubled", MapChars(body, ",;", {",,", ";;"})},
      {"tight braces", ReplaceAll(body, " {", "{")},
      {"windows lines", MapChars(body, "\n", {"\r\n"})},
  };
  // Models are compared through their descriptions, which makes one string comparison cover
  // whatever Describe writes out.
  const std::string expected = Describe(ParseOrFail(text));
  for (const auto& variant : variants) {
    SCOPED_TRACE(variant.name);
    EXPECT_EQ(Describe(ParseOrFail(header + variant.body)), expected);
  }
}

TEST(XFileEncodings, BinaryAndCompressedReadTheSameModel) {
  const std::string text = TextModel();
  const std::string expected = Describe(ParseOrFail(text));
  const std::string binary = xfile_fixtures::BinaryFromText(text, ListStyle::Runs, false);
  // The block sizes 97 and 61 are small and odd, so block ends fall at arbitrary points of the
  // content, including inside a word or a number.
  const struct {
    const char* name;
    std::string file;
  } variants[] = {
      {"bin runs", binary},
      {"bin one per list", xfile_fixtures::BinaryFromText(text, ListStyle::OnePerList, false)},
      {"bin lone integers", xfile_fixtures::BinaryFromText(text, ListStyle::LoneIntegers, false)},
      {"bin doubles", xfile_fixtures::BinaryFromText(text, ListStyle::Runs, true)},
      {"tzip one block", xfile_fixtures::Compress(text, 32768)},
      {"tzip many blocks", xfile_fixtures::Compress(text, 97)},
      {"bzip many blocks", xfile_fixtures::Compress(binary, 61)},
  };
  for (const auto& variant : variants) {
    SCOPED_TRACE(variant.name);
    EXPECT_EQ(Describe(ParseOrFail(variant.file)), expected);
  }
}

TEST(XFileEncodings, AcceptsVersion0302AndSkipsUnknownObjects) {
  std::string text = TextModel();
  // The version takes bytes 4 to 7 of the header, right behind the magic.
  text.replace(4, 4, "0302");
  // The first unknown object has another nested in it, so skipping has to count braces: stopping
  // at the first closing one would leave a stray brace behind.
  text += "EffectInstance { \"shader.fx\"; Unknown { 1; 2; } }\nMeshFaceWraps { 0; }\n";
  EXPECT_EQ(Describe(ParseOrFail(text)), Describe(ParseOrFail(TextModel())));
}

TEST(XFileText, WrapsALooseMeshInAFrameAndResolvesMeshReferences) {
  // The header has to start right behind the opening parenthesis, because the reader expects it at
  // byte 0.
  const std::string file = R"(xof 0303txt 0032
Mesh Shared { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }
Frame Holder { { Shared } }
Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,2,1;; }
)";
  const xfile::ModelSource model = ParseOrFail(file);
  // Three top-level objects give two frames: Holder, and a nameless one made for the last mesh.
  // Shared gets no frame of its own because Holder refers to it.
  ASSERT_EQ(model.frames.size(), 2u);
  EXPECT_EQ(model.frames[0].name, "Holder");
  ASSERT_EQ(model.frames[0].meshes.size(), 1u);
  EXPECT_EQ(model.frames[0].meshes[0].name, "Shared");
  EXPECT_EQ(model.frames[1].name, "");
  EXPECT_EQ(model.frames[1].meshes.size(), 1u);
  EXPECT_EQ(model.ticksPerSecond, 4800.0);  // the usual default
}

TEST(XFileText, MaterialShorthandCoversEveryFace) {
  // The material list announces two materials but one face index for two faces. That single index,
  // 1, has to be spread over both.
  const std::string file = R"(xof 0303txt 0032
Frame F { Mesh { 4; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;; 2; 3;0,1,2;, 3;1,3,2;;
  MeshMaterialList { 2; 1; 1;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
    Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; } } } }
)";
  const xfile::ModelSource model = ParseOrFail(file);
  const xfile::MeshSource& mesh = model.frames.at(0).meshes.at(0);
  ASSERT_EQ(mesh.triangles.size(), 2u);
  // Material 1 and not 0, so a reader that left the faces at a zero default would be caught.
  EXPECT_EQ(mesh.triangles[0].material, 1u);
  EXPECT_EQ(mesh.triangles[1].material, 1u);
}

}  // namespace
