// A polyline of nodes in the path object's own space that answers the point at a fraction of its length.
// One child object per node ("Node i") stands at the node's position so that it can be edited by hand.
#pragma once

#include <vector>

#include "platform/object/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Vectors.h"

class SimplePath : public engine::Component {
 public:
  // The point at fraction v (held to 0..1) of the length; with addRootLocalPos, moved by the path
  // object's own local position.
  engine::Vector3 GetPoint(float v, bool addRootLocalPos);
  bool IsReady() const { return !sectorLengthList.empty(); }
  void Analyse();
  void ResetLengthData();
  // Inserts at index when 0 < index < the number of nodes, else appends.
  void AddNode(int index, engine::Vector3 v3);
  void InsertNodeAt(int index, engine::Vector3 v3) { AddNode(index, v3); }
  void AddNodeToTail(engine::Vector3 v3) { AddNode(static_cast<int>(nodeList.size()), v3); }
  void RemoveNode(int index);
  void RemoveNodeAt(int index) { RemoveNode(index); }
  void RemoveNodeAtTail() { RemoveNode(static_cast<int>(nodeList.size()) - 1); }
  engine::Node* CreateNodeTransform();
  void RemoveNodeTransform(int index);
  void MoveNodeTransforms();
  void RefreshTransforms();
  // Copies the node objects' positions back into the nodes.
  void UpdateNodePosByTransform();
  void ResetAll();

  float totalLength = 0;
  std::vector<float> sectorLengthList;
  float radius = 1;
  std::vector<engine::Vector3> nodeList;
  std::vector<engine::Ref<engine::Node>> nodeTransformList;
  bool nodeEditMode = false;

  DESCRIBE(SimplePath, engine::Component, totalLength, sectorLengthList, radius, nodeList, nodeTransformList,
           nodeEditMode)
};
