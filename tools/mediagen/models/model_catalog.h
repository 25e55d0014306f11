// Every model of the game, one function each, and the pictures the
// models name. Sizes are in course units (a course cell is 10 across);
// models face -z; runner and walking enemies stand with their soles at
// y -0.8, where the floors are drawn.
#pragma once

#include <string>
#include <vector>

#include "tools/mediagen/common/image.h"
#include "tools/mediagen/models/model.h"

namespace mediagen {

Model RunnerHead();
Model RunnerChest();
Model RunnerLegs();
Model Swirl();
Model StrikeWand();
Model Scorpion();
Model Beetle();
Model Mantis();
Model Grub();
Model LastBoss();
Model EyeBoss();
Model BoneBoss();
Model Torii();
Model GuardianDogs();
Model Bamboo();
Model Rocks();
Model Shrine();
Model Tree();
Model Horizon();

struct NamedModel {
  const char* fileName;
  Model (*make)();
};
// In the game's slot order.
extern const NamedModel ModelBook[19];

// The pictures that the models name, by file name in ./mesh/.
struct ModelPicture {
  std::string fileName;  // .png or .jpg
  Image image;
};
std::vector<ModelPicture> ModelPictures();

}  // namespace mediagen
