// The slots by which the game names every model, texture group, sound and
// music track, the files and resources behind them, and the order in which
// the game application loads each table. Slot numbers are fixed.
#pragma once

#include <array>
#include <cstddef>

class SkinnedModel;
class SoundClip;

enum MeshSlot : int {
  MeshNekoHead,
  MeshNekoMune,
  MeshNekoLeg,
  MeshNaruto,
  MeshOharai,
  MeshSasori,
  MeshEnemy2,
  MeshTourou,
  MeshImo,
  MeshBekura,
  MeshEye,
  MeshBone,
  MeshTorii,
  MeshKomainu,
  MeshTake,
  MeshIwa,
  MeshYasiro,
  MeshWood,
  MeshSuiheisen,
  MeshSlotCount  // also the course cells' "no piece"
};

enum TextureGroup : int {
  TexShot,
  TexBom,
  TexBullet,
  TexPhoton,
  TexField,
  TexNumber,
  TexShadow,
  TexFlooar,
  TexIshidatami,
  TexItemG,
  TexSiba,
  TexTaki,
  TextureGroupCount  // also the course cells' "no floor"
};

enum SoundSlot : int {
  SoundShot,
  SoundOharai,
  SoundBreak,
  SoundBreak2,
  SoundGet,
  SoundCrash,
  SoundEmpty,
  SoundBonus,
  SoundPose,
  SoundCount,
  SoundDash,
  SoundDown,
  SoundExtend,
  SoundTitle,
  SoundSpeedup,
  SoundAita,
  SoundHa,
  SoundYa,
  SoundHai,
  SoundBekura,
  SoundBekura2,
  SoundGomirun,
  SoundOrenobanana,
  SoundNanja,
  SoundOtaku,
  SoundFinish,
  SoundTimeup,
  SoundLose,
  SoundSlotCount
};

enum MusicSlot : int { MusicStage, MusicBoss, MusicTitle, MusicSlotCount };

// The loaded models; a slot whose file did not load holds an empty model.
struct MeshTable {
  SkinnedModel* models[MeshSlotCount] = {};
};

// The sound effects and voices; a slot whose clip did not load is null.
struct SoundTable {
  SoundClip* clips[SoundSlotCount] = {};
};

// The music tracks; a slot whose clip did not load is null.
struct MusicTable {
  SoundClip* clips[MusicSlotCount] = {};
};

// One texture group: frame files "<basePath>NNN.dds" from frame 0, and how
// many quads its batch holds per frame.
struct TextureGroupInfo {
  const char* basePath;
  int frameCount;
  int quadCapacity;
};

// Model files, in slot order.
inline constexpr auto MeshFiles = std::to_array<const char*>({
    "./mesh/nekoHead.x", "./mesh/nekoMune.x", "./mesh/nekoLeg.x", "./mesh/naruto.x",
    "./mesh/oharai.x",   "./mesh/sasori.x",   "./mesh/enemy2.x",  "./mesh/tourou.x",
    "./mesh/imo.x",      "./mesh/bekura.x",   "./mesh/eye.x",     "./mesh/bone.x",
    "./mesh/torii.x",    "./mesh/komainu.x",  "./mesh/take.x",    "./mesh/iwa.x",
    "./mesh/yasiro.x",   "./mesh/wood.x",     "./mesh/suiheisen.x",
});

// The runner's legs first, then its chest and head; the course pieces last.
inline constexpr auto MeshLoadOrder = std::to_array<MeshSlot>({
    MeshNekoLeg, MeshNekoMune, MeshNekoHead, MeshNaruto, MeshOharai, MeshSasori, MeshEnemy2,
    MeshTourou, MeshImo, MeshBekura, MeshEye, MeshBone, MeshTorii, MeshIwa, MeshKomainu,
    MeshYasiro, MeshWood, MeshTake, MeshSuiheisen,
});

// Texture groups, in group order.
inline constexpr auto TextureGroups = std::to_array<TextureGroupInfo>({
    {"./texture/shot", 1, 50},
    {"./texture/bom", 1, 100},
    {"./texture/bullet", 1, 1000},
    {"./texture/photon", 1, 1000},
    {"./texture/field", 7, 1},
    {"./texture/number", 2, 1},
    {"./texture/shadow", 1, 70},
    {"./texture/flooar", 1, 10000},
    {"./texture/ishidatami", 1, 10000},
    {"./texture/itemG", 1, 1000},
    {"./texture/siba", 1, 10000},
    {"./texture/taki", 1, 10000},
});

// Group order, except that the shadow comes before the numbers.
inline constexpr auto TextureLoadOrder = std::to_array<TextureGroup>({
    TexShot, TexBom, TexBullet, TexPhoton, TexField, TexShadow, TexNumber, TexFlooar, TexIshidatami, TexItemG,
    TexSiba, TexTaki,
});

// Names of the program's "WAVE" resources, in slot order.
inline constexpr auto SoundResourceNames = std::to_array<const char*>({
    "SHOT",    "OHARAI",  "BREAK",       "BREAK2", "GET",    "CRASH",  "EMPTY",
    "BONUS",   "POSE",    "COUNT",       "DASH",   "DOWN",   "EXTEND", "TITLE",
    "SPEEDUP", "AITA",    "HA",          "YA",     "HAI",    "BEKURA", "BEKURA2",
    "GOMIRUN", "ORENOBANANA", "NANJA",   "OTAKU",  "FINISH", "TIMEUP", "LOSE",
});

// Slot order, except that OTAKU comes before NANJA.
inline constexpr auto SoundLoadOrder = std::to_array<SoundSlot>({
    SoundShot,    SoundOharai, SoundBreak,  SoundBreak2, SoundGet,    SoundCrash,  SoundEmpty,
    SoundBonus,   SoundPose,   SoundCount,  SoundDash,   SoundDown,   SoundExtend, SoundTitle,
    SoundSpeedup, SoundAita,   SoundHa,     SoundYa,     SoundHai,    SoundBekura, SoundBekura2,
    SoundGomirun, SoundOrenobanana, SoundOtaku, SoundNanja, SoundFinish, SoundTimeup, SoundLose,
});

// Music files, in slot order, which is also their load order.
inline constexpr auto MusicFiles = std::to_array<const char*>({
    "./bgm/karnoby_stage1EX.wav",
    "./bgm/karnoby_boss1.wav",
    "./bgm/kivalo2.wav",
});

// True when order names every slot below count exactly once.
template <class Slot, std::size_t N>
constexpr bool IsLoadOrder(const std::array<Slot, N>& order, int count) {
  if (static_cast<int>(N) != count) return false;
  std::array<bool, N> seen{};
  for (Slot slot : order) {
    if (slot < 0 || slot >= count || seen[slot]) return false;
    seen[slot] = true;
  }
  return true;
}

static_assert(MeshFiles.size() == MeshSlotCount);
static_assert(TextureGroups.size() == TextureGroupCount);
static_assert(SoundResourceNames.size() == SoundSlotCount);
static_assert(MusicFiles.size() == MusicSlotCount);
static_assert(IsLoadOrder(MeshLoadOrder, MeshSlotCount));
static_assert(IsLoadOrder(TextureLoadOrder, TextureGroupCount));
static_assert(IsLoadOrder(SoundLoadOrder, SoundSlotCount));
