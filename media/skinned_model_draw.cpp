// Posing and drawing a skinned model. Skinned containers use non-indexed
// vertex blending: each bone group sets one world matrix per blend slot;
// groups needing more matrices than the device blends are drawn in a
// second pass with software vertex processing.
#include "media/skinned_model.h"

#include <climits>

namespace {

// Draws in three steps: the controller writes the pose into the frames' own matrices, a walk down
// the tree turns these into world matrices, and a second walk draws the containers. Rigid
// containers use their frame's world matrix, while skinned ones reach the bones' frames through
// boneMatrixLinks. The order is fixed, because the links point at matrices that are current only
// after the first walk. The pose lives in the shared frames, so each draw computes it afresh.
constexpr DWORD NoMaterial = UINT_MAX;

// The largest slot index that holds a bone, 0 when none does.
DWORD HighestSlot(const D3DXBONECOMBINATION& group, DWORD slots) {
  // Empty slots may lie between filled ones, so this is a position and not a count: {4, UINT_MAX,
  // 9} gives 2.
  DWORD highest = 0;
  for (DWORD i = 0; i < slots; ++i) {
    if (group.BoneId[i] != UINT_MAX) highest = i;
  }
  return highest;
}

const D3DXBONECOMBINATION* Groups(const ModelMeshContainer* container) {
  return static_cast<const D3DXBONECOMBINATION*>(container->boneCombinations->GetBufferPointer());
}

}  // namespace

float SkinnedModel::DrawAnimated(const D3DXMATRIX* world, float time, DWORD setIndex) {
  if (root == nullptr) return time;
  if (controller == nullptr) {
    ComputeCombinedMatrices(root, world);
    DrawFrameTree(root);
    return time;
  }
  ID3DXAnimationSet* set = nullptr;
  if (FAILED(controller->GetAnimationSet(setIndex, &set))) return time;
  controller->SetTrackAnimationSet(0, set);
  controller->SetTrackEnable(0, TRUE);
  // The track restarts at 0 before advancing by the full time, so the pose depends on time alone
  // and not on the previous draw.
  controller->SetTrackPosition(0, 0.0);
  controller->AdvanceTime(time, nullptr);
  // Must follow AdvanceTime, which rewrites the TransformationMatrix of the animated frames.
  ComputeCombinedMatrices(root, world);
  DrawFrameTree(root);
  const double period = set->GetPeriod();
  // GetAnimationSet added a reference; it is given back only after the period has been read.
  set->Release();
  // With a period of 2 seconds, 2.5 returns 0.5, while exactly 2 returns 2. Only one period is
  // taken off, so 5 returns 3.
  return period < time ? static_cast<float>(time - period) : time;
}

void SkinnedModel::ComputeCombinedMatrices(ModelFrame* frame, const D3DXMATRIX* parent) {
  // Siblings share the parent's matrix and are walked in a loop; only the step down to children
  // recurses, with this frame's combined matrix as the parent.
  for (; frame != nullptr; frame = static_cast<ModelFrame*>(frame->pFrameSibling)) {
    if (parent != nullptr) {
      D3DXMatrixMultiply(&frame->combined, &frame->TransformationMatrix, parent);
    } else {
      frame->combined = frame->TransformationMatrix;
    }
    ComputeCombinedMatrices(static_cast<ModelFrame*>(frame->pFrameFirstChild), &frame->combined);
  }
}

// A frame's own containers, then its siblings' subtrees, then its children's:
// the order decides which container's world matrix stays set after the draw
// and in which order the translucent parts blend.
void SkinnedModel::DrawFrameTree(const ModelFrame* frame) {
  if (frame == nullptr) return;
  for (const auto* c = frame->pMeshContainer; c != nullptr; c = c->pNextMeshContainer) {
    DrawContainer(static_cast<const ModelMeshContainer*>(c), frame);
  }
  DrawFrameTree(static_cast<const ModelFrame*>(frame->pFrameSibling));
  DrawFrameTree(static_cast<const ModelFrame*>(frame->pFrameFirstChild));
}

void SkinnedModel::DrawContainer(const ModelMeshContainer* container, const ModelFrame* frame) {
  if (container->pSkinInfo != nullptr) {
    DrawSkinnedContainer(container);
    return;
  }
  device->SetTransform(D3DTS_WORLD, &frame->combined);
  for (DWORD i = 0; i < container->NumMaterials; ++i) {
    device->SetMaterial(&container->pMaterials[i].MatD3D);
    device->SetTexture(0, container->textures[i]);
    // In a rigid mesh the subset number is the material index.
    container->MeshData.pMesh->DrawSubset(i);
  }
}

void SkinnedModel::DrawSkinnedContainer(const ModelMeshContainer* container) {
  const D3DXBONECOMBINATION* groups = Groups(container);
  DWORD lastMaterial = NoMaterial;
  for (DWORD g = 0; g < container->groupCount; ++g) {
    // Slot numbers start at 0, so a highest slot of 3 needs 4 matrices. The software pass tests
    // the opposite condition, so no group is drawn twice.
    if (caps.MaxVertexBlendMatrices >= HighestSlot(groups[g], container->maxFaceInfluences) + 1) {
      DrawGroup(container, g, lastMaterial);
    }
  }
  if (container->firstSoftwareGroup < container->groupCount) {
    // Forgetting the material makes the first known group of this pass set it again.
    lastMaterial = NoMaterial;
    device->SetSoftwareVertexProcessing(TRUE);
    for (DWORD g = container->firstSoftwareGroup; g < container->groupCount; ++g) {
      if (caps.MaxVertexBlendMatrices < HighestSlot(groups[g], container->maxFaceInfluences) + 1) {
        DrawGroup(container, g, lastMaterial);
      }
    }
    device->SetSoftwareVertexProcessing(FALSE);
  }
  // Turns blending off, so that rigid containers drawn next use the single world matrix.
  device->SetRenderState(D3DRS_VERTEXBLEND, 0);
}

void SkinnedModel::DrawGroup(const ModelMeshContainer* container, DWORD g, DWORD& lastMaterial) {
  const D3DXBONECOMBINATION& group = Groups(container)[g];
  for (DWORD slot = 0; slot < container->maxFaceInfluences; ++slot) {
    const DWORD bone = group.BoneId[slot];
    if (bone == UINT_MAX) continue;
    D3DXMATRIX matrix;
    // The offset takes a vertex from the mesh's space into the bone's, and the combined matrix
    // takes it on into the world; the product must keep this order.
    D3DXMatrixMultiply(&matrix, &container->boneOffsets[bone], container->boneMatrixLinks[bone]);
    device->SetTransform(D3DTS_WORLDMATRIX(slot), &matrix);
  }
  // The state counts the weights stored per vertex, one less than the matrices, as the last weight
  // is implied. Highest slot 2 therefore means 2 weights and 3 matrices, and 0 means a single
  // matrix.
  device->SetRenderState(D3DRS_VERTEXBLEND, HighestSlot(group, container->maxFaceInfluences));
  const bool known = group.AttribId < container->NumMaterials;
  // A group whose AttribId lies outside the materials keeps the material and texture already set.
  if (known && (lastMaterial == NoMaterial || group.AttribId != lastMaterial)) {
    device->SetMaterial(&container->pMaterials[group.AttribId].MatD3D);
    device->SetTexture(0, container->textures[group.AttribId]);
    lastMaterial = group.AttribId;
  }
  // The conversion numbers the blended mesh's subsets by bone group, so the index is g and not
  // AttribId.
  container->MeshData.pMesh->DrawSubset(g);
}
