// The runner's skeleton and its six animation sets, shared by the head,
// chest and legs files so that the three parts always move together.
#pragma once

#include "tools/mediagen/models/model.h"

namespace mediagen {

// A model holding only the runner's frames and animation; the part files
// add their meshes. "Body" is the identity frame the skins hang on.
Model RunnerSkeleton();

}  // namespace mediagen
