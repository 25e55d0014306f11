// The title screen: a cursor over START, REPLAY, CONFIG and END over the
// title picture, and the table of the ten best runs. It moves, spins and
// draws its backdrop as the key-configuration screen does.
#pragma once

#include "game/key_config_scene.h"
#include "ranking/ranking_entry.h"

class TitleScene : public KeyConfigScene {
 public:
  enum Row : std::uint16_t { RowStart, RowReplay, RowConfig, RowEnd };

  // Opens on START and reads "ranking.dat".
  TitleScene(Actor* successor, Actor** head, const ActorState& spawn);

  int DrawOverlay(IDirect3DDevice9* device, TextureFont* font) override;

  // The file's table, or the default one without a file.
  void LoadRanking();

  RankingTable rankingTable;

 private:
  void DrawTitlePicture(IDirect3DDevice9* device) const;
  void DrawRankingTable(IDirect3DDevice9* device) const;
};
