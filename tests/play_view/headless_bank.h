// A texture bank on the recording device with every group's batch made and
// no texture loaded, so batches fill and flush as in play.
#pragma once

#include "world/media_tables.h"
#include "media/texture_bank.h"
#include "tests/support/recording_device.h"

namespace play_view_test {

using karnoby_test::RecordingDevice;

class HeadlessBank {
 public:
  HeadlessBank() {
    // The states the game sets at start, which the play view relies on where it sets none itself.
    device.states[karnoby_test::Render(D3DRS_ZWRITEENABLE)] = TRUE;
    device.states[karnoby_test::Render(D3DRS_DESTBLEND)] = D3DBLEND_INVSRCALPHA;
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
    if (device.draws.empty()) return {};
    const std::span<const QuadVertex> vertices = device.draws.back().Vertices<QuadVertex>();
    return {vertices.begin(), vertices.end()};
  }

  RecordingDevice device;
  TextureBank bank;
};

}  // namespace play_view_test
