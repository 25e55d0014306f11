// Builds the object tree from the token stream: template declarations are
// skipped, data objects collect their values, nested objects and
// references. Separators carry no information and are skipped wherever
// they appear, so files with missing or doubled separators still parse.
#include <cstring>

#include <d3dx9_mesh.h>

#include "xfile_document.h"
#include "xfile_tokens.h"

namespace xfile {
namespace {

// Four fields of four bytes each: magic, version, format and float size, as in "xof 0303txt 0032".
constexpr std::size_t HeaderBytes = 16;

// Recursive descent with token_ as the current token and at most one token of lookahead in
// pending_. The source is held by reference and must outlive the parser.
class Parser {
 public:
  explicit Parser(TokenSource& source) : source_(source) {}

  HRESULT ParseAll(Document& out) {
    for (;;) {
      HRESULT hr = Advance();
      if (FAILED(hr)) return hr;
      switch (token_.kind) {
        case TokenKind::End: return S_OK;
        // In this switch, continue fetches the next token, while break goes on to the check of hr
        // below.
        case TokenKind::Separator: continue;
        case TokenKind::Template: hr = SkipTemplate(); break;
        case TokenKind::Name: hr = ParseObject(out.objects.emplace_back(), 1); break;
        default: return D3DXFERR_PARSEERROR;
      }
      if (FAILED(hr)) return hr;
    }
  }

 private:
  // Takes a peeked token first; otherwise the token after it would be delivered ahead of it.
  HRESULT Advance() {
    if (pending_) {
      token_ = std::move(*pending_);
      pending_.reset();
      return S_OK;
    }
    return source_.Next(token_);
  }

  // Leaves token_ untouched, and repeated calls without an Advance between them give the same
  // token. The pointer is valid only until the next Advance.
  HRESULT Peek(const Token*& out) {
    if (!pending_) {
      pending_ = std::make_unique<Token>();
      const HRESULT hr = source_.Next(*pending_);
      if (FAILED(hr)) return hr;
    }
    out = pending_.get();
    return S_OK;
  }

  // template Name { ... }, braces counted to the matching close.
  HRESULT SkipTemplate() {
    int depth = 0;
    for (;;) {
      const HRESULT hr = Advance();
      if (FAILED(hr)) return hr;
      if (token_.kind == TokenKind::End) return D3DXFERR_PARSEERROR;
      if (token_.kind == TokenKind::OpenBrace) ++depth;
      if (token_.kind == TokenKind::CloseBrace && --depth == 0) return S_OK;
    }
  }

  // The current token is the object's type name.
  HRESULT ParseObject(DataObject& object, int depth) {
    // Bounds the recursion, so deeply nested input fails instead of exhausting the stack.
    // Top-level objects count as depth 1.
    if (depth > MaxNestingDepth) return D3DXFERR_PARSEERROR;
    object.type = token_.text;
    HRESULT hr = Advance();
    if (FAILED(hr)) return hr;
    if (token_.kind == TokenKind::Name) {
      object.name = token_.text;
      if (FAILED(hr = Advance())) return hr;
    }
    if (token_.kind != TokenKind::OpenBrace) return D3DXFERR_PARSEERROR;
    return ParseBody(object, depth);
  }

  // Numbers, strings and children go into separate lists. Each list keeps file order, but how the
  // three were interleaved is lost.
  HRESULT ParseBody(DataObject& object, int depth) {
    for (;;) {
      HRESULT hr = Advance();
      if (FAILED(hr)) return hr;
      switch (token_.kind) {
        case TokenKind::CloseBrace: return S_OK;
        case TokenKind::Separator:
        case TokenKind::Guid: continue;
        case TokenKind::Integer:
        case TokenKind::Float: object.numbers.push_back(token_.number); continue;
        // The text can be moved out because the next Advance replaces the token.
        case TokenKind::String: object.strings.push_back(std::move(token_.text)); continue;
        case TokenKind::OpenBrace: hr = ParseReference(object.children.emplace_back()); break;
        case TokenKind::Name: hr = ParseChild(object, depth); break;
        // This also covers the end of the input, so an object without its closing brace is an
        // error.
        default: return D3DXFERR_PARSEERROR;
      }
      if (FAILED(hr)) return hr;
    }
  }

  // A name inside a body opens a nested object: "Type {" or "Type Name {".
  HRESULT ParseChild(DataObject& parent, int depth) {
    const Token* next = nullptr;
    const HRESULT hr = Peek(next);
    if (FAILED(hr)) return hr;
    // Checked by peeking because ParseObject expects the type name to be the current token still.
    // A stray name, as in "Foo 3", fails before any child is added.
    if (next->kind != TokenKind::Name && next->kind != TokenKind::OpenBrace) return D3DXFERR_PARSEERROR;
    return ParseObject(parent.children.emplace_back(), depth + 1);
  }

  // { Name }, { "Name" } or { Name <GUID> }; the opening brace is current.
  HRESULT ParseReference(DataObject& reference) {
    reference.isReference = true;
    for (;;) {
      const HRESULT hr = Advance();
      if (FAILED(hr)) return hr;
      if (token_.kind == TokenKind::CloseBrace) return reference.name.empty() ? D3DXFERR_PARSEERROR : S_OK;
      const bool nameToken = token_.kind == TokenKind::Name || token_.kind == TokenKind::String;
      // Only the first name is taken. A second one falls through to the error below, and braces
      // without a name fail at the closing brace.
      if (nameToken && reference.name.empty()) {
        reference.name = token_.text;
      } else if (token_.kind != TokenKind::Guid && token_.kind != TokenKind::Separator) {
        return D3DXFERR_PARSEERROR;
      }
    }
  }

  TokenSource& source_;
  Token token_;
  std::unique_ptr<Token> pending_;
};

// Whatever is not "txt " is read as binary, so callers must pass one of the two unpacked formats.
// The float size matters only to the binary lexer.
HRESULT ParseBody(const BYTE* body, std::size_t size, const char* format, std::size_t floatBytes, Document& out) {
  std::unique_ptr<TokenSource> source;
  if (std::memcmp(format, "txt ", 4) == 0) {
    source = MakeTextLexer(reinterpret_cast<const char*>(body), size);
  } else {
    source = MakeBinaryLexer(body, size, floatBytes);
  }
  return Parser(*source).ParseAll(out);
}

}  // namespace

HRESULT ParseDocument(const BYTE* data, std::size_t size, Document& out) {
  out.objects.clear();
  // The size test comes before the first memcmp, so that no header field is read past the end of
  // the data.
  if (data == nullptr || size < HeaderBytes || std::memcmp(data, "xof ", 4) != 0) return D3DXFERR_BADFILETYPE;
  const char* header = reinterpret_cast<const char*>(data);
  if (std::memcmp(header + 4, "0302", 4) != 0 && std::memcmp(header + 4, "0303", 4) != 0) {
    return D3DXFERR_BADFILEVERSION;
  }
  std::size_t floatBytes = 0;
  if (std::memcmp(header + 12, "0032", 4) == 0) floatBytes = 4;
  if (std::memcmp(header + 12, "0064", 4) == 0) floatBytes = 8;
  // Text files must state a valid float size too, although their lexer does not use it.
  if (floatBytes == 0) return D3DXFERR_BADFILEFLOATSIZE;

  const char* format = header + 8;
  const BYTE* body = data + HeaderBytes;
  const std::size_t bodySize = size - HeaderBytes;
  if (std::memcmp(format, "txt ", 4) == 0 || std::memcmp(format, "bin ", 4) == 0) {
    return ParseBody(body, bodySize, format, floatBytes, out);
  }
  const bool packedText = std::memcmp(format, "tzip", 4) == 0;
  if (!packedText && std::memcmp(format, "bzip", 4) != 0) return D3DXFERR_BADFILETYPE;
  // The text lexer reads from this buffer in place, so it has to live until ParseBody returns.
  std::vector<BYTE> unpacked;
  const HRESULT hr = InflateBody(body, bodySize, unpacked);
  if (FAILED(hr)) return hr;
  // Once unpacked, the body is parsed like a plain file, with "tzip" passed on as "txt " and
  // "bzip" as "bin ".
  return ParseBody(unpacked.data(), unpacked.size(), packedText ? "txt " : "bin ", floatBytes, out);
}

}  // namespace xfile
