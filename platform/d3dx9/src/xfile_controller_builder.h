// Makes the animation controller of a loaded file: one output per animated
// frame and one keyframed set per animation set, in file order.
#pragma once

#include <d3dx9_anim.h>

#include "xfile_model.h"

namespace xfile {

// Animations of frames the tree does not have are left out.
HRESULT BuildController(const ModelSource& model, D3DXFRAME* root, ID3DXAnimationController** out);

}  // namespace xfile
