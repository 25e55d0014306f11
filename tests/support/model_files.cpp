// The model files of the skinned-model tests.
#include "tests/support/model_files.h"

#include <filesystem>
#include <fstream>

namespace model_tests {

// The middle pair of vertices, at y 2, is weighted half to each bone, so it shows whether blending
// works. Bone2's offset matrix moves by -2 in y and its frame by +2, so the two cancel at rest: a
// vertex at y 4 goes to 2 in bone space and back to 4. At 100 ticks per second, keys 0, 100 and
// 200 fall at 0, 1 and 2 seconds. Rotation keys hold w first, so 0.7071068,0,0,0.7071068 is a
// quarter turn about z.
const char* const ColumnModel = R"(xof 0303txt 0032
AnimTicksPerSecond { 100; }
Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
Frame Root {
  Frame Bone1 {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
    Frame Bone2 { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,2,0,1;; } }
  }
  Frame Body {
    Mesh Column {
      6;
      -0.5;0;0;, 0.5;0;0;, -0.5;2;0;, 0.5;2;0;, -0.5;4;0;, 0.5;4;0;;
      2;
      4;0,2,3,1;, 4;2,4,5,3;;
      MeshNormals { 1; 0;0;-1;; 2; 4;0,0,0,0;, 4;0,0,0,0;; }
      MeshMaterialList { 2; 2; 0,1;; { Red } Material Blue { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } }
      XSkinMeshHeader { 2; 4; 2; }
      SkinWeights { "Bone1"; 4; 0,1,2,3; 1,1,0.5,0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
      SkinWeights { "Bone2"; 4; 2,3,4,5; 0.5,0.5,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1;; }
    }
    Mesh Cap {
      3;
      -0.5;4;0;, 0;5;0;, 0.5;4;0;;
      1;
      3;0,1,2;;
      MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
      MeshMaterialList { 1; 1; 0;; { Red } }
      SkinWeights { "Bone2"; 3; 0,1,2; 1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1;; }
    }
  }
  Frame Prop {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 3,0,0,1;; }
    Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }
  }
}
AnimationSet Bend {
  Animation { { Bone2 }
    AnimationKey { 0; 3; 0;4;1,0,0,0;;, 100;4;0.7071068,0,0,0.7071068;;, 200;4;0.7071068,0,0,0.7071068;;; }
    AnimationKey { 2; 2; 0;3;0,2,0;;, 200;3;0,2,0;;; } }
  Animation { { Bone1 } AnimationKey { 2; 2; 0;3;0,0,0;;, 200;3;0,0,0;;; } }
}
AnimationSet Lean {
  Animation { { Bone1 } AnimationKey { 0; 2; 0;4;1,0,0,0;;, 200;4;0.7071068,0,0,0.7071068;;; } }
}
)";

// The material also names a texture file, so loading this model reaches the texture path as well
// as the plain colour.
const char* const StillModel = R"(xof 0303txt 0032
Frame Stone {
  Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;
    MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
    MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "missing_texture.png"; } } } }
}
)";

// All three triangles have the same corners, so only colour and matrix tell them apart. Child
// combines its own offset with its parent's and lands at (1, 5, 0). Sibling must land at (2, 0,
// 0); an x of 3 would mean that Parent's matrix was still applied after its subtree was done.
const char* const BranchingModel = R"(xof 0303txt 0032
Frame Top {
  Frame Parent {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 1,0,0,1;; }
    Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;
      MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
      MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; } } }
    Frame Child {
      FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1;; }
      Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;
        MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
        MeshMaterialList { 1; 1; 0;; Material { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } } }
    }
  }
  Frame Sibling {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 2,0,0,1;; }
    Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;
      MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
      MeshMaterialList { 1; 1; 0;; Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; } } }
  }
}
)";

// Bone1 alone already gives all three vertices full weight; the unmatched bone adds 0.5 on vertex
// 0.
const char* const OrphanBoneModel = R"(xof 0303txt 0032
Frame Root {
  Frame Bone1 { }
  Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;
    MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
    SkinWeights { "Bone1"; 3; 0,1,2; 1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
    SkinWeights { "Nobody"; 1; 0; 0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; } }
}
)";

// The quads span x -2 to 0 and 0.5 to 2.5, leaving a gap between them. Texture v is 0 at the top
// edge (y 2) and 1 at the bottom, so the image stands upright.
const char* const TexturedModel = R"(xof 0303txt 0032
Frame Sign {
  Mesh {
    8;
    -2;0;0;, -2;2;0;, 0;2;0;, 0;0;0;, 0.5;0;0;, 0.5;2;0;, 2.5;2;0;, 2.5;0;0;;
    2;
    4;0,1,2,3;, 4;4,5,6,7;;
    MeshNormals { 1; 0;0;-1;; 2; 4;0,0,0,0;, 4;0,0,0,0;; }
    MeshTextureCoords { 8; 0;1;, 0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;; }
    MeshMaterialList { 2; 2; 0,1;;
      Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "models/green.png"; } }
      Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "models/absent.png"; } } }
  }
}
)";

// The temporary stream closes at the end of its statement, so the file is complete before the path
// is returned. Binary mode keeps the line ends as written.
std::string WriteModel(const std::string& path, const char* text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace model_tests
