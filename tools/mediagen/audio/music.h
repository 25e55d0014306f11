// The three music loops, written as note patterns and rendered so that
// every note's tail wraps round to the start: the loops join seamlessly.
#pragma once

#include "tools/mediagen/audio/synth.h"

namespace mediagen {

StereoSamples StageMusic();
StereoSamples BossMusic();
StereoSamples TitleMusic();

}  // namespace mediagen
