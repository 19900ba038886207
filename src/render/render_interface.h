// Something an owner keeps in order to draw its resources: one Draw per frame.
#pragma once

class RenderInterface {
 public:
  // Virtual so that owners may delete a renderer through this interface.
  virtual ~RenderInterface() = default;
  virtual void Draw() = 0;
};
