// Where the build put the generated media, for the tests that load them.
#pragma once

#include <string>

namespace generated_media {

// The run folder (mesh/, texture/, bgm/), as the game sees it.
std::string RunFolder();
// The sounds and the icon before they are compiled into the program.
std::string ResourceMediaFolder();
// Makes the run folder the working folder, as the game's start script does.
void EnterRunFolder();
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace generated_media
