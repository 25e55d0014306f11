// A texture bank on the recording device with every group's batch made and
// no texture loaded, so batches fill and flush as in play.
#pragma once

#include "world/media_tables.h"
#include "media/texture_bank.h"
#include "tests/play_view/recording_device.h"

namespace play_view_test {

class HeadlessBank {
 public:
  HeadlessBank() {
    bank.InitGroups(TextureGroupCount, &device);
    for (const TextureGroupInfo& group : TextureGroups) {
      // No such files: each group keeps its batch and no frame.
      const int index = static_cast<int>(&group - TextureGroups.data());
      bank.LoadGroup(index, group.frameCount, group.quadCapacity, "./no-such-texture/");
    }
  }
  ~HeadlessBank() { bank.ReleaseGroups(); }

  // The vertices of one group's batch, drawn and emptied.
  std::vector<QuadVertex> Flush(int group) {
    device.Forget();
    bank.FlushGroup(group, 0);
    return device.draws.empty() ? std::vector<QuadVertex>{} : device.draws.back().vertices;
  }

  RecordingDevice device;
  TextureBank bank;
};

}  // namespace play_view_test
