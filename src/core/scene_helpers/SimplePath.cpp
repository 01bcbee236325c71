/*
 * Measures a polyline sector by sector and walks those lengths to find the point at a given
 * fraction. The lengths are cached: GetPoint calls Analyse when the cache is empty, and
 * MoveNodeTransforms empties it after nodes are added or removed. nodeList holds the path itself,
 * while nodeTransformList holds the child object for each index, so the two lists must keep the
 * same size and order.
 */
#include "core/scene_helpers/SimplePath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"

namespace {

const char* kTooShort = "Should have at least 2 point!";

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void SimplePath::Analyse() {
  if (nodeList.size() < 2) {
    engine::Log::Error(kTooShort);
    return;
  }
  // sectorLengthList[i] runs from node i to node i + 1, so there is one sector fewer than there
  // are nodes.
  sectorLengthList.clear();
  float sum = 0;
  for (size_t i = 1; i < nodeList.size(); ++i) {
    const float length = Distance(nodeList[i - 1], nodeList[i]);
    sectorLengthList.push_back(length);
    sum += length;
  }
  totalLength = sum;
}

void SimplePath::ResetLengthData() {
  totalLength = 0;
  sectorLengthList.clear();
}

engine::Vector3 SimplePath::GetPoint(float v, bool addRootLocalPos) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (nodeList.size() < 2) {
    engine::Log::Error(kTooShort);
    return engine::Vector3(0);
  }
  if (!IsReady()) Analyse();
  const int segments = static_cast<int>(sectorLengthList.size());
  int k = 0;
  float t = 0;
  // The end is answered directly, so rounding in the walk below cannot miss the last node.
  if (v == 1) {
    k = segments - 1;
    t = 1;
  } else if (v != 0 && segments > 0) {
    // Spends the wanted distance sector by sector. With sectors of 3 and 4 and v = 0.5, d starts
    // at 3.5, the first sector leaves 0.5, and the second gives t = 0.5 / 4 = 0.125.
    float d = v * totalLength;
    bool found = false;
    for (k = 0; k < segments; ++k) {
      if (d <= sectorLengthList[k]) {
        t = d / sectorLengthList[k];
        found = true;
        break;
      }
      d -= sectorLengthList[k];
    }
    if (!found) {
      k = segments - 1;
      t = 0;
    }
  }
  t = std::clamp(t, 0.0f, 1.0f);
  engine::Vector3 point = nodeList[k] + (nodeList[k + 1] - nodeList[k]) * t;
  if (addRootLocalPos) point += node().localPosition;
  return point;
}

void SimplePath::AddNode(int index, engine::Vector3 v3) {
  if (index > 0 && index < static_cast<int>(nodeList.size())) {
    nodeList.insert(nodeList.begin() + index, v3);
  } else {
    nodeList.push_back(v3);
  }
  // The new child joins the end of its list even when the node went into the middle;
  // MoveNodeTransforms then renames and repositions every living child by index, which restores
  // the pairing.
  CreateNodeTransform();
  MoveNodeTransforms();
}

void SimplePath::RemoveNode(int index) {
  if (index >= 0) {
    if (index < static_cast<int>(nodeList.size())) nodeList.erase(nodeList.begin() + index);
    RemoveNodeTransform(index);
  }
  // Runs for a negative index too, such as the -1 that RemoveNodeAtTail passes on an empty path;
  // nothing is removed then.
  MoveNodeTransforms();
}

engine::Node* SimplePath::CreateNodeTransform() {
  engine::Node* child = node().AddChild("Node " + std::to_string(nodeList.size()));
  child->localPosition = engine::Vector3(0);
  child->localScale = engine::Vector3(1);
  nodeTransformList.emplace_back(child);
  return child;
}

void SimplePath::RemoveNodeTransform(int index) {
  if (index < 0 || index >= static_cast<int>(nodeTransformList.size())) return;
  // The child may already be destroyed; its entry is erased regardless, to keep later indices
  // aligned.
  if (engine::Node* child = nodeTransformList[index].Get()) child->DestroyNow();
  nodeTransformList.erase(nodeTransformList.begin() + index);
}

void SimplePath::MoveNodeTransforms() {
  if (nodeTransformList.size() != nodeList.size()) RefreshTransforms();
  for (size_t i = 0; i < nodeList.size(); ++i) {
    if (engine::Node* child = nodeTransformList[i].Get()) {
      child->SetName("Node " + std::to_string(i));
      child->localPosition = nodeList[i];
    }
  }
  ResetLengthData();
}

void SimplePath::RefreshTransforms() {
  // Only the counts are compared, so a destroyed child whose entry remains is not made again here.
  if (nodeTransformList.size() == nodeList.size()) return;
  for (auto& child : nodeTransformList) {
    if (engine::Node* alive = child.Get()) alive->DestroyNow();
  }
  nodeTransformList.clear();
  for (size_t i = 0; i < nodeList.size(); ++i)
    nodeTransformList.emplace_back(node().AddChild("Node " + std::to_string(i)));
}

void SimplePath::UpdateNodePosByTransform() {
  if (nodeTransformList.size() != nodeList.size()) {
    engine::Log::Error("Node Transform Count is not matched! Please refresh!");
    return;
  }
  for (size_t i = 0; i < nodeList.size(); ++i) {
    if (engine::Node* child = nodeTransformList[i].Get()) nodeList[i] = child->localPosition;
  }
}

void SimplePath::ResetAll() {
  nodeList.clear();
  node().DestroyChildrenNow();
  nodeTransformList.clear();
}

DEFINE_DESCRIPTION(SimplePath)
