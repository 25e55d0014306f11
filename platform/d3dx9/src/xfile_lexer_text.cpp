// The text encoding's lexer: words, numbers, strings, GUIDs, punctuation,
// and comments from # or // to the end of the line.
#include <charconv>
#include <cmath>

#include <d3dx9_mesh.h>

#include "xfile_tokens.h"

namespace xfile {
namespace {

// Explicit comparisons keep the result independent of the locale and accept negative char values,
// which std::isspace does not.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// These characters end a word even without a space before them. The quote and '<' are listed for
// that reason, although Next sends them to their own readers first.
bool IsPunctuation(char c) {
  return c == '{' || c == '}' || c == ',' || c == ';' || c == '[' || c == ']' || c == '(' || c == ')' ||
         c == '<' || c == '"';
}

bool IsDigits(const std::string& word) {
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return !word.empty();
}

// A word counts as a number only when it starts like one, so that names
// such as "inf" or "nan" stay names.
bool ParseReal(const std::string& word, double& out) {
  const char first = word.empty() ? '\0' : word[0];
  if (!((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.')) return false;
  // from_chars does not accept a leading plus, so "+1.5" is parsed from the "1".
  const char* begin = word.data() + (first == '+' ? 1 : 0);
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(begin, end, out);
  // The whole word must be used up, so "1.5abc" is no number. The finite check catches "-inf",
  // which passes the first-character test and which from_chars would accept.
  return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// Keeps only pointers into the caller's buffer, which therefore has to outlive the lexer.
class TextLexer final : public TokenSource {
 public:
  TextLexer(const char* body, std::size_t size) : cursor_(body), end_(body + size) {}

  HRESULT Next(Token& out) override {
    SkipSpaceAndComments();
    out = Token{};
    // The end of the input is no error here: the freshly reset token goes back with S_OK.
    if (cursor_ == end_) return S_OK;
    const char c = *cursor_;
    if (c == '"') return ReadString(out);
    if (c == '<') return ReadGuid(out);
    if (IsPunctuation(c)) return ReadPunctuation(out);
    return ReadWord(out);
  }

 private:
  // Loops because spaces and comments may alternate. A comment stops at its newline, which the
  // next round skips as a space.
  void SkipSpaceAndComments() {
    while (cursor_ != end_) {
      if (IsSpace(*cursor_)) {
        ++cursor_;
      } else if (*cursor_ == '#' || StartsComment()) {
        while (cursor_ != end_ && *cursor_ != '\n') ++cursor_;
      } else {
        return;
      }
    }
  }

  bool StartsComment() const { return *cursor_ == '/' && cursor_ + 1 != end_ && cursor_[1] == '/'; }

  // There are no escapes, so a backslash is an ordinary character, and # or // inside the quotes
  // stays text. A string still open at the end of the input fails.
  HRESULT ReadString(Token& out) {
    const char* start = ++cursor_;
    while (cursor_ != end_ && *cursor_ != '"') ++cursor_;
    if (cursor_ == end_) return D3DXFERR_PARSEERROR;
    out.kind = TokenKind::String;
    out.text.assign(start, cursor_);
    ++cursor_;
    return S_OK;
  }

  HRESULT ReadGuid(Token& out) {
    while (cursor_ != end_ && *cursor_ != '>') ++cursor_;
    if (cursor_ == end_) return D3DXFERR_PARSEERROR;
    ++cursor_;
    out.kind = TokenKind::Guid;
    return S_OK;
  }

  HRESULT ReadPunctuation(Token& out) {
    const char c = *cursor_++;
    if (c == '{') out.kind = TokenKind::OpenBrace;
    else if (c == '}') out.kind = TokenKind::CloseBrace;
    else if (c == ',' || c == ';') out.kind = TokenKind::Separator;
    else out.kind = TokenKind::Other;
    return S_OK;
  }

  // Next has ruled out spaces, punctuation and comments, so at least one character is taken. A
  // single slash stays in the word: "a/b" is one name, while "a//b" ends after "a".
  HRESULT ReadWord(Token& out) {
    const char* start = cursor_;
    while (cursor_ != end_ && !IsSpace(*cursor_) && !IsPunctuation(*cursor_) && *cursor_ != '#' && !StartsComment()) {
      ++cursor_;
    }
    out.text.assign(start, cursor_);
    if (out.text == "template") {
      out.kind = TokenKind::Template;
    } else if (IsDigits(out.text)) {
      out.kind = TokenKind::Integer;
      ParseReal(out.text, out.number);
    } else if (ParseReal(out.text, out.number)) {
      out.kind = TokenKind::Float;
    } else {
      out.kind = TokenKind::Name;
    }
    return S_OK;
  }

  const char* cursor_;
  const char* end_;
};

}  // namespace

std::unique_ptr<TokenSource> MakeTextLexer(const char* body, std::size_t size) {
  return std::make_unique<TextLexer>(body, size);
}

}  // namespace xfile
