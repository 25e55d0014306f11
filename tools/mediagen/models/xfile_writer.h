// Writes a model as a text X file: the frame tree with its meshes,
// materials, texture names and skins, then the animation sets.
#pragma once

#include <string>

#include "tools/mediagen/models/model.h"

namespace mediagen {

std::string WriteXFile(const Model& model);

}  // namespace mediagen
