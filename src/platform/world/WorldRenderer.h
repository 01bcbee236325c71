// What draws flat in the world, seen through the interface's world camera: sprites and lines on a sorting layer,
// in their sorting order and then in the order they were made. Each kind builds its mesh in its node's local
// x and y (y up); the drawer projects the node to the screen.
#pragma once

#include <string>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace engine {

class Renderer;

class WorldRenderer : public Component {
 public:
  WorldRenderer();
  ~WorldRenderer() override;

  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  // Draws the mesh; `toTarget` maps local units, with y turned to point down, to target pixels.
  virtual void Draw(Renderer& renderer, const Affine2& toTarget) = 0;

  DESCRIBE(WorldRenderer, Component, sortingLayer, sortingOrder)
};

}  // namespace engine
