// The end of a run: the result panel revealed stage by stage, the name entry
// of a run that ranks, and the ranking table it goes into.
#include "play/play_scene.h"

#include <algorithm>

#include "world/input_state.h"
#include "world/media_tables.h"
#include "ranking/ranking_file.h"

namespace {

constexpr float StageSeconds = 1.0f;
constexpr char FirstLetter = 'A';
constexpr char LastLetter = 'Z';
constexpr char ExtraLetter = '[';  // after 'Z' going down; up from it gives 'Z' again

char PreviousLetter(char letter) {
  return letter == FirstLetter ? LastLetter : static_cast<char>(letter - 1);
}

char NextLetter(char letter) {
  return letter == ExtraLetter ? FirstLetter : static_cast<char>(letter + 1);
}

}  // namespace

void PlayScene::StepResult(const InputState* input, float stepSeconds, World* world, bool replay) {
  const bool shot = NewlyPressed(input->shot, input->prevShot);
  const bool jump = NewlyPressed(input->jump, input->prevJump);
  if (resultStage == ResultStageFadeIn) {
    resultTimer += stepSeconds;
    if (resultTimer > StageSeconds) {
      resultTimer = 0.0f;
      resultStage = ResultStageLines;
      PlaySound(SoundOharai);
    }
  } else if (resultStage <= ResultStageLastLine) {
    resultTimer += stepSeconds;
    if (resultTimer > StageSeconds || shot) {
      resultTimer = 0.0f;
      const bool ranked = rank <= RankingSize;
      resultStage = resultStage == ResultStageLastLine && !ranked ? ResultStageDone : resultStage + 1;
      PlaySound(SoundOharai);
    }
  } else if (resultStage <= ResultStageLastLetter) {
    if (resultStage > ResultStageNameEntry && jump) {
      --resultStage;
      PlaySound(SoundEmpty);
    }
    StepNameLetter(input);
  } else {
    if (shot) {
      world->pendingDelete = this;
      PlaySound(SoundOharai);
      if (!replay) {
        InsertRankingEntry();
        SaveRanking();
      }
    }
    if (jump) {
      resultStage = ResultStageLastLetter;
      PlaySound(SoundEmpty);
    }
  }
}

// Up and down change the letter of the current stage; SHOT moves on.
void PlayScene::StepNameLetter(const InputState* input) {
  char& letter = entryName[resultStage - ResultStageNameEntry];
  if (input->upDown > 0.0f && input->prevUpDown <= 0.0f) {
    letter = PreviousLetter(letter);
    PlaySound(SoundShot);
  } else if (input->upDown < 0.0f && input->prevUpDown >= 0.0f) {
    letter = NextLetter(letter);
    PlaySound(SoundShot);
  }
  if (NewlyPressed(input->shot, input->prevShot)) {
    ++resultStage;
    PlaySound(SoundOharai);
  }
}

void PlayScene::LoadRanking() {
  LoadRankingTable(RankingFileName, rankingTable);
}

void PlayScene::SaveRanking() {
  SaveRankingTable(RankingFileName, rankingTable);
}

int PlayScene::InsertRankingEntry() {
  return InsertRun(rankingTable, entryName, score, allTime, maxBonus);
}
