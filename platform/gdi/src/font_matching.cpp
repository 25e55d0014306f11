// Finding a font file for a face name, weight and slant through fontconfig,
// which also answers with a similar face when the named one is missing
// ("Arial" finds a metric-compatible sans).
#include <fontconfig/fontconfig.h>

#include "gdi_local.h"

namespace gdi {

namespace {

// Fontconfig's pattern with its own default rules applied, or null.
FcPattern* RequestPattern(FcConfig* config, const char* face, int weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  if (face != nullptr && face[0] != '\0') {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

void ReadSynthesis(FcPattern* found, FontMatch* out) {
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) out->embolden = embolden == FcTrue;
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(found, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix != nullptr) {
    out->hasMatrix = true;
    out->matrix.xx = static_cast<FT_Fixed>(matrix->xx * 65536.0);
    out->matrix.xy = static_cast<FT_Fixed>(matrix->xy * 65536.0);
    out->matrix.yx = static_cast<FT_Fixed>(matrix->yx * 65536.0);
    out->matrix.yy = static_cast<FT_Fixed>(matrix->yy * 65536.0);
  }
}

// A configuration of our own, from the first match to the end of the
// process, handed back then so that nothing of it outlives us. Fontconfig's
// default configuration is left alone: the dialog toolkit shares it, and still
// holds its caches while static objects are destroyed.
FcConfig* OwnConfig() {
  struct Session {
    Session() : config(FcInitLoadConfigAndFonts()) {}
    ~Session() {
      if (config != nullptr) FcConfigDestroy(config);
    }
    FcConfig* config;
  };
  static const Session session;
  return session.config;
}

}  // namespace

bool MatchFont(const char* face, int weight, bool italic, FontMatch* out) {
  FcConfig* config = OwnConfig();
  if (config == nullptr) return false;
  FcPattern* pattern = RequestPattern(config, face, weight, italic);
  if (pattern == nullptr) return false;
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return false;
  FcChar8* file = nullptr;
  const bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
  if (ok) {
    out->file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(found, FC_INDEX, 0, &out->index) != FcResultMatch) out->index = 0;
    ReadSynthesis(found, out);
  }
  FcPatternDestroy(found);
  return ok;
}

}  // namespace gdi
