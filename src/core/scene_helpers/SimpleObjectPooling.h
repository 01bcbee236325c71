// Recycles clones of one template object instead of destroying and re-making them. Idle objects are
// parked under the pool root, which hides them; the pool never switches an object on or off.
#pragma once

#include <optional>
#include <vector>

#include "platform/object/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

class SimpleObjectPooling;

// Marks an object handed out by a pool, naming the pool.
class PooledObject : public engine::Component {
 public:
  engine::Ref<SimpleObjectPooling> pool;
  DESCRIBE(PooledObject, engine::Component, pool)
};

class SimpleObjectPooling : public engine::Component {
 public:
  // Makes `amount` clones of the template and parks them.
  void InitObject(int amount);
  // The last returned idle object (a new clone when there is none), moved under parent.
  engine::Node* GetObject(engine::Node* parent);
  template <class T>
  T* GetObject(engine::Node* parent) {
    engine::Node* object = GetObject(parent);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Parks an object that came from this pool; with isMovePosition at the root's origin. An object of
  // another pool, or of none, is refused with an error line.
  void ReturnObject(engine::Node* returnObj, bool isMovePosition);

  engine::Ref<engine::Node> pool;
  engine::Ref<engine::Node> pooledObj;

  DESCRIBE(SimpleObjectPooling, engine::Component, pool, pooledObj)

 protected:
  void Awake() override { Setup(); }

 private:
  void Setup();
  engine::Node* MakeClone();

  std::optional<std::vector<engine::Ref<engine::Node>>> poolStack;
};
