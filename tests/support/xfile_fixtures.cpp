// Fixture files for the X-file tests. The binary writer re-encodes the text
// lexer's tokens, so the binary and compressed variants carry exactly the
// values of the text model and must describe the same model.
#include "tests/support/xfile_fixtures.h"

#include <cstdio>
#include <cstring>

#include <zlib.h>

#include "platform/d3dx9/src/xfile_tokens.h"

namespace xfile_fixtures {
namespace {

// Produces one model in several encodings and reduces parsed models to comparable text. TextModel
// gives the source text, BinaryFromText runs it through the text lexer into a BinaryWriter, and
// Compress packs either form into deflate blocks. Parse then reads a file image into a
// ModelSource, and Describe prints that as a string, so two encodings can be checked against each
// other by comparing strings. The converters rely on a file header of exactly 16 bytes before the
// body.
void PutWord(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutDword(std::string& out, unsigned value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}

// Copies the value's bytes in the machine's own order, unlike PutWord and PutDword, which fix
// little-endian order themselves.
template <class T>
void PutRaw(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Turns a stream of tokens into binary records. Numbers are held back, because a list record
// states its count before its values; the other kinds are written as they arrive. Finish must come
// last, since it writes the numbers still waiting.
class BinaryWriter {
 public:
  BinaryWriter(ListStyle style, bool doubles) : style_(style), doubles_(doubles) {}

  void Add(const xfile::Token& token) {
    const bool isNumber = token.kind == xfile::TokenKind::Integer || token.kind == xfile::TokenKind::Float;
    // A token that is not a number, or a number of the other kind, ends the waiting list. After
    // the integers 1 and 2, a 0.5 first sends out the integer list and then starts a float list,
    // which keeps the records in source order.
    if (!isNumber || (token.kind == xfile::TokenKind::Integer) != pendingIntegers_) Flush();
    switch (token.kind) {
      case xfile::TokenKind::Integer:
        pendingIntegers_ = true;
        pending_.push_back(token.number);
        break;
      case xfile::TokenKind::Float: pending_.push_back(token.number); break;
      case xfile::TokenKind::Name: PutText(1, token.text); break;
      case xfile::TokenKind::String:
        PutText(2, token.text);
        PutDword(out_, 20);
        break;
      case xfile::TokenKind::Guid:
        PutWord(out_, 5);
        // Filler bytes stand where the identifier goes, so template identifiers differ from those
        // in the text.
        out_.append(16, '\x5A');
        break;
      case xfile::TokenKind::OpenBrace: PutWord(out_, 10); break;
      case xfile::TokenKind::CloseBrace: PutWord(out_, 11); break;
      case xfile::TokenKind::Template: PutWord(out_, 31); break;
      case xfile::TokenKind::Other: PutWord(out_, 14); break;
      case xfile::TokenKind::Separator:
      case xfile::TokenKind::End: break;
    }
  }

  std::string Finish() {
    Flush();
    return out_;
  }

 private:
  void PutText(unsigned code, const std::string& text) {
    PutWord(out_, code);
    PutDword(out_, static_cast<unsigned>(text.size()));
    out_ += text;
  }

  void Flush() {
    if (pending_.empty()) return;
    // Three waiting numbers make one list of three under Runs, and three lists of one under the
    // other two styles.
    const std::size_t perList = style_ == ListStyle::Runs ? pending_.size() : 1;
    for (std::size_t i = 0; i < pending_.size(); i += perList) {
      const std::vector<double> list(pending_.begin() + i, pending_.begin() + i + perList);
      if (pendingIntegers_) PutIntegers(list);
      else PutFloats(list);
    }
    pending_.clear();
    // The Float case in Add never touches this flag. Left true, it would send the next floats
    // through PutIntegers.
    pendingIntegers_ = false;
  }

  void PutIntegers(const std::vector<double>& list) {
    // Flush passes lists of one in this style, so the first element is the whole list and no count
    // is written.
    if (style_ == ListStyle::LoneIntegers) {
      PutWord(out_, 3);
      PutDword(out_, static_cast<unsigned>(list[0]));
      return;
    }
    PutWord(out_, 6);
    PutDword(out_, static_cast<unsigned>(list.size()));
    for (double v : list) PutDword(out_, static_cast<unsigned>(v));
  }

  void PutFloats(const std::vector<double>& list) {
    PutWord(out_, 7);
    PutDword(out_, static_cast<unsigned>(list.size()));
    for (double v : list) {
      // The width must agree with the 0064 or 0032 that BinaryFromText puts in the header from the
      // same flag.
      if (doubles_) PutRaw(out_, v);
      else PutRaw(out_, static_cast<float>(v));
    }
  }

  ListStyle style_;
  bool doubles_;
  std::string out_;
  // Integers wait here as doubles too; a double holds every 32-bit integer exactly.
  std::vector<double> pending_;
  bool pendingIntegers_ = false;
};

}  // namespace

// The literal starts right after its parenthesis, with no line break, so that the header fills
// bytes 0 to 15. The skin's numbers depend on each other: Bone1 sits at height 1 and Bone2 at 1 +
// 2 = 3, so their offset matrices move by -1 and -3, and vertices 2 and 3, shared by both bones,
// have weights 0.5 + 0.5 = 1. Change a bone's transform and its offset has to follow.
std::string TextModel() {
  return R"(xof 0303txt 0032
// A column of two bones with a skin, and a prop.
template Vector {
 <3D82AB5E-62DA-11cf-AB39-0020AF71E433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}
Header { 1; 0; 1; }
# Referenced from the column's material list.
Material Red {
  1.0;0.0;0.0;1.0;;
  5.0;
  1.0;1.0;1.0;;
  0.0;0.0;0.0;;
}
AnimTicksPerSecond { 100; }
Frame Root {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  Frame Bone1 {
    FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,1.0,0.0,1.0;; }
    Frame Bone2 {
      FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,2.0,0.0,1.0;; }
    }
  }
  Frame Body {
    Mesh Column {
      6;
      0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;2.0;0.0;, 1.0;2.0;0.0;, 0.0;4.0;0.0;, 1.0;4.0;0.0;;
      2;
      4;0,2,3,1;, 4;2,4,5,3;;
      MeshNormals {
        1;
        0.0;0.0;-1.0;;
        2;
        4;0,0,0,0;, 4;0,0,0,0;;
      }
      MeshTextureCoords {
        6;
        0.0;1.0;, 1.0;1.0;, 0.0;0.5;, 1.0;0.5;, 0.0;0.0;, 1.0;0.0;;
      }
      MeshMaterialList {
        2;
        2;
        0,1;;
        { Red }
        Material Blue {
          0.0;0.0;1.0;1.0;;
          1.0;
          0.0;0.0;0.0;;
          0.0;0.0;0.0;;
          TextureFilename { "./mesh/blue.png"; }
        }
      }
      XSkinMeshHeader { 2; 4; 2; }
      SkinWeights {
        "Bone1";
        4;
        0,1,2,3;
        1.0,1.0,0.5,0.5;
        1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-1.0,0.0,1.0;;
      }
      SkinWeights {
        "Bone2";
        4;
        2,3,4,5;
        0.5,0.5,1.0,1.0;
        1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-3.0,0.0,1.0;;
      }
    }
  }
  Frame Prop {
    Mesh {
      3;
      0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;
      1;
      3;0,1,2;;
    }
  }
}
AnimationSet Bend {
  Animation {
    { Bone2 }
    AnimationKey {
      0;
      2;
      0;4;1.0,0.0,0.0,0.0;;,
      100;4;0.7071068,0.0,0.0,0.7071068;;;
    }
    AnimationKey {
      2;
      2;
      0;3;0.0,2.0,0.0;;,
      100;3;0.0,2.0,0.0;;;
    }
    AnimationOptions { 1; 1; }
  }
  Animation Bone1 {
    AnimationKey {
      4;
      2;
      0;16;1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,1.0,0.0,1.0;;,
      200;16;2.0,0.0,0.0,0.0, 0.0,2.0,0.0,0.0, 0.0,0.0,2.0,0.0, 0.0,1.0,0.0,1.0;;;
    }
  }
}
)";
}

std::string BinaryFromText(const std::string& textFile, ListStyle style, bool doubles) {
  // Lexes only the body; textFile must hold at least the 16 header bytes, or the size would wrap
  // around.
  auto lexer = xfile::MakeTextLexer(textFile.data() + 16, textFile.size() - 16);
  BinaryWriter writer(style, doubles);
  // Ends at the End token or at the first lexer error, keeping what was written up to then.
  for (xfile::Token token; SUCCEEDED(lexer->Next(token)) && token.kind != xfile::TokenKind::End;) writer.Add(token);
  return std::string("xof 0303bin ") + (doubles ? "0064" : "0032") + writer.Finish();
}

// Writes the changed header, the unpacked size, then one record per block: unpacked size, packed
// size, the letters CK and the deflate data. blockBytes must be at least 1 for the loop to
// advance, and small enough for both sizes to fit in 16 bits.
std::string Compress(const std::string& file, std::size_t blockBytes) {
  const std::string body = file.substr(16);
  std::string out = file.substr(0, 16);
  std::memcpy(&out[8], file.compare(8, 4, "txt ") == 0 ? "tzip" : "bzip", 4);
  // Counts the whole unpacked file, its 16-byte header included, not just the body.
  PutDword(out, static_cast<unsigned>(file.size()));
  z_stream z{};
  // Negative window bits make zlib emit raw deflate data, without its own header and checksum.
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  for (std::size_t at = 0; at < body.size(); at += blockBytes) {
    const std::size_t chunk = std::min(blockBytes, body.size() - at);
    deflateReset(&z);
    const std::size_t dictionary = std::min<std::size_t>(at, 32768);
    // Each block is a finished stream of its own, yet may refer back to as much as 32768 bytes of
    // the body before it. With blocks of 1000 bytes, the third starts at 2000 and takes those 2000
    // bytes as its dictionary; a reader has to supply the same bytes to unpack it. The reset must
    // come first, as it discards any dictionary set earlier.
    if (dictionary > 0) deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(body.data() + at - dictionary), dictionary);
    // Room for the worst case lets the single deflate call below finish the block.
    std::vector<Bytef> packed(deflateBound(&z, chunk) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + at));
    z.avail_in = static_cast<uInt>(chunk);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    const std::size_t packedSize = packed.size() - z.avail_out;
    PutWord(out, static_cast<unsigned>(chunk));
    // The packed size includes the two letters CK that follow it.
    PutWord(out, static_cast<unsigned>(packedSize + 2));
    out += "CK";
    out.append(reinterpret_cast<const char*>(packed.data()), packedSize);
  }
  deflateEnd(&z);
  return out;
}

std::vector<unsigned char> Bytes(const std::string& file) { return {file.begin(), file.end()}; }

HRESULT Parse(const std::string& file, xfile::ModelSource& out) {
  xfile::Document document;
  const HRESULT hr = xfile::ParseDocument(reinterpret_cast<const BYTE*>(file.data()), file.size(), document);
  // On a syntax error, out is left untouched, because ReadModel has not run.
  if (FAILED(hr)) return hr;
  return xfile::ReadModel(document, out);
}

namespace {

// Reads count floats in a row from values, so callers pass the address of a structure's first
// float and rely on the rest following it.
void AppendNumbers(std::string& out, const float* values, int count) {
  char text[32];
  for (int i = 0; i < count; ++i) {
    // Four significant digits hide small rounding differences: 0.7071068 prints as 0.7071. The
    // comparison also holds for negative zero, which would otherwise print as -0.
    std::snprintf(text, sizeof text, " %.4g", values[i] == 0 ? 0.0 : values[i]);
    out += text;
  }
}

// Prints a selection: for a triangle just its first normal index, and for a material its texture,
// diffuse colour and power. Models that differ elsewhere, such as in specular colour, give the
// same text.
void DescribeMesh(const xfile::MeshSource& mesh, std::string& out) {
  out += "mesh '" + mesh.name + "' normals=" + std::to_string(mesh.hasNormals) + "\n";
  for (const D3DXVECTOR3& p : mesh.positions) AppendNumbers(out, &p.x, 3);
  out += "\n";
  for (const xfile::TriangleSource& t : mesh.triangles) {
    out += " [" + std::to_string(t.positions[0]) + "," + std::to_string(t.positions[1]) + "," +
           std::to_string(t.positions[2]) + " n" + std::to_string(t.normals[0]) + " m" + std::to_string(t.material) + "]";
  }
  out += "\n";
  for (const D3DXVECTOR2& uv : mesh.textureCoords) AppendNumbers(out, &uv.x, 2);
  for (const xfile::MaterialSource& m : mesh.materials) {
    out += "\nmaterial '" + m.textureFile + "'";
    AppendNumbers(out, &m.material.Diffuse.r, 4);
    AppendNumbers(out, &m.material.Power, 1);
  }
  for (const xfile::BoneSource& b : mesh.bones) {
    out += "\nbone " + b.frameName;
    for (DWORD v : b.positions) out += " " + std::to_string(v);
    AppendNumbers(out, b.weights.data(), static_cast<int>(b.weights.size()));
    AppendNumbers(out, &b.offset._11, 16);
  }
  out += "\n";
}

// Writes a frame before its meshes and those before its children, indenting the frame's line by
// its depth: Root by none, Bone1 by one space, Bone2 by two.
void DescribeFrame(const xfile::FrameSource& frame, int depth, std::string& out) {
  out += std::string(depth, ' ') + "frame '" + frame.name + "'";
  AppendNumbers(out, &frame.transform._11, 16);
  out += "\n";
  for (const xfile::MeshSource& mesh : frame.meshes) DescribeMesh(mesh, out);
  for (const xfile::FrameSource& child : frame.children) DescribeFrame(child, depth + 1, out);
}

// Count must match the floats in the key's value, 3 for a vector and 4 for a rotation, as they are
// read onward from x.
template <class Key, int Count>
void DescribeKeys(const char* label, const std::vector<Key>& keys, std::string& out) {
  for (const Key& key : keys) {
    out += std::string(" ") + label + std::to_string(static_cast<int>(key.ticks));
    AppendNumbers(out, &key.value.x, Count);
  }
}

}  // namespace

// Keeps the order in which the model stores its parts, so the same frames or keys in another order
// give a different text. Tick values lose any fraction.
std::string Describe(const xfile::ModelSource& model) {
  std::string out = "ticks " + std::to_string(static_cast<int>(model.ticksPerSecond)) + "\n";
  for (const xfile::FrameSource& frame : model.frames) DescribeFrame(frame, 0, out);
  for (const xfile::AnimationSetSource& set : model.animationSets) {
    out += "set '" + set.name + "'\n";
    for (const xfile::AnimationSource& animation : set.animations) {
      out += " animation " + animation.frameName;
      DescribeKeys<xfile::VectorKey, 3>("s", animation.scales, out);
      DescribeKeys<xfile::RotationKey, 4>("r", animation.rotations, out);
      DescribeKeys<xfile::VectorKey, 3>("t", animation.translations, out);
      out += "\n";
    }
  }
  return out;
}

}  // namespace xfile_fixtures
