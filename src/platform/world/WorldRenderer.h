// What draws flat in the world, seen through the interface's world camera: sprites and lines on a sorting layer,
// in their sorting order and then in the order they were made. Each kind builds its mesh in its node's local
// x and y (y up); the drawer projects the node to the screen.
//
// One placed inside a screen canvas belongs to the interface instead: the canvas draws it where its node stands
// among the canvas's nodes, in canvas units, under the canvas's masks and groups (a node map inside a scrolled
// panel). The world camera does not see it.
#pragma once

#include <string>

#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

namespace engine {

class Renderer;

class WorldRenderer : public Component {
 public:
  WorldRenderer();
  ~WorldRenderer() override;

  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  // Draws the mesh; `toTarget` maps local units, with y turned to point down, to target pixels. The paint
  // tints it (a canvas group's fade).
  virtual void Draw(Renderer& renderer, const Affine2& toTarget, const Paint& paint) = 0;

  DESCRIBE(WorldRenderer, Component, sortingLayer, sortingOrder)
};

}  // namespace engine
