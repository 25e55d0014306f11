// Splitting faces into bone groups. A group collects faces of one attribute
// while the union of their bones stays within the largest set one face
// needs, so every group can be drawn with that many blend matrices.
#include <algorithm>
#include <map>

#include "skin_local.h"

namespace skin {
namespace {

// Weights 3 and 1 become 0.75 and 0.25. An empty list or a total that is not positive is left
// alone, which avoids dividing by zero.
void Normalise(std::vector<Influence>& influences) {
  float total = 0.0f;
  for (const Influence& i : influences) total += i.weight;
  if (!(total > 0)) return;
  for (Influence& i : influences) i.weight /= total;
}

// Lists each bone once, in the order the corners first name it. PartitionFaces carries this order
// on into the slots.
std::vector<DWORD> FaceBones(const std::vector<DWORD>& indices, std::size_t face, const VertexInfluences& influences) {
  std::vector<DWORD> bones;
  for (int corner = 0; corner < 3; ++corner) {
    for (const Influence& i : influences[indices[face * 3 + corner]]) {
      if (std::find(bones.begin(), bones.end(), i.bone) == bones.end()) bones.push_back(i.bone);
    }
  }
  return bones;
}

// Drops the face's weakest bone from its three vertices.
void DropWeakestBone(const std::vector<DWORD>& indices, std::size_t face, VertexInfluences& influences) {
  // Weakest means the smallest sum over the three corners, not the smallest single weight. The map
  // is ordered by bone, so a tie drops the lowest index. The caller has more than four bones at
  // hand, so the map is not empty.
  std::map<DWORD, float> totals;
  for (int corner = 0; corner < 3; ++corner) {
    for (const Influence& i : influences[indices[face * 3 + corner]]) totals[i.bone] += i.weight;
  }
  const auto weakest = std::min_element(totals.begin(), totals.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
  for (int corner = 0; corner < 3; ++corner) {
    auto& vertex = influences[indices[face * 3 + corner]];
    // The vertices are shared, so neighbouring faces lose the bone at these corners too.
    std::erase_if(vertex, [&](const Influence& i) { return i.bone == weakest->first; });
    Normalise(vertex);
  }
}

}  // namespace

void LimitInfluences(const std::vector<DWORD>& indices, VertexInfluences& influences) {
  for (auto& vertex : influences) {
    // Strongest first, so that the resize cuts off the weakest. Among equal weights the stable
    // sort keeps the earlier entry.
    std::stable_sort(vertex.begin(), vertex.end(), [](const Influence& a, const Influence& b) { return a.weight > b.weight; });
    if (vertex.size() > MaxBlendMatrices) vertex.resize(MaxBlendMatrices);
    Normalise(vertex);
  }
  // Three vertices of four influences can name twelve bones, so a face may need up to eight drops.
  // One pass over the faces is enough: a later drop only removes bones and cannot push an earlier
  // face back over the limit.
  for (std::size_t face = 0; face * 3 < indices.size(); ++face) {
    while (FaceBones(indices, face, influences).size() > MaxBlendMatrices) DropWeakestBone(indices, face, influences);
  }
}

// Each face goes into the first group of its attribute that has room. The largest face set must be
// known before grouping starts, because it is the limit for every group.
BlendPartition PartitionFaces(const std::vector<DWORD>& indices, const std::vector<DWORD>& attributes,
                              const VertexInfluences& influences) {
  BlendPartition partition;
  std::vector<std::vector<DWORD>> faceBones(attributes.size());
  for (std::size_t face = 0; face < attributes.size(); ++face) {
    faceBones[face] = FaceBones(indices, face, influences);
    partition.maxFaceInfluences = std::max<DWORD>(partition.maxFaceInfluences, static_cast<DWORD>(faceBones[face].size()));
  }
  std::vector<DWORD> order(attributes.size());
  for (std::size_t face = 0; face < order.size(); ++face) order[face] = static_cast<DWORD>(face);
  // Sorts face numbers, not faces; being stable, it keeps source order within an attribute.
  std::stable_sort(order.begin(), order.end(), [&](DWORD a, DWORD b) { return attributes[a] < attributes[b]; });

  std::size_t firstOfAttribute = 0;
  for (DWORD face : order) {
    // Sorted faces keep the groups of one attribute together, so the search can start at the first
    // of them.
    if (!partition.groups.empty() && partition.groups.back().attribute != attributes[face]) {
      firstOfAttribute = partition.groups.size();
    }
    BlendGroup* target = nullptr;
    for (std::size_t g = firstOfAttribute; g < partition.groups.size() && target == nullptr; ++g) {
      BlendGroup& group = partition.groups[g];
      std::size_t added = 0;
      for (DWORD bone : faceBones[face]) added += std::count(group.bones.begin(), group.bones.end(), bone) == 0;
      // With a limit of 3, a group {1, 2} takes a face {2, 5} and becomes {1, 2, 5}; a face {5, 6}
      // would then make four and is turned away.
      if (group.bones.size() + added <= partition.maxFaceInfluences) target = &group;
    }
    // A new group has room for any single face by the choice of the limit. The pointer is taken
    // from emplace_back because growing the vector may move the groups.
    if (target == nullptr) target = &partition.groups.emplace_back(BlendGroup{attributes[face], {}, {}});
    for (DWORD bone : faceBones[face]) {
      if (std::count(target->bones.begin(), target->bones.end(), bone) == 0) target->bones.push_back(bone);
    }
    target->faces.push_back(face);
  }
  return partition;
}

}  // namespace skin
