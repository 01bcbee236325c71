/*
 * Keeps idle clones in poolStack, a last-in, first-out list whose objects sit under pool.
 * GetObject takes from its end or clones the template, and ReturnObject checks the PooledObject
 * mark before parking. An unset poolStack means Setup has not run, which lets the public methods
 * work before Awake.
 */
#include "core/scene_helpers/SimpleObjectPooling.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Template.h"

void SimpleObjectPooling::Setup() {
  // Replaces any earlier list, so clones parked before Awake are gathered again from pool's
  // children, not listed twice.
  poolStack.emplace();
  if (!pool) return;
  for (const auto& child : pool->Children()) {
    poolStack->emplace_back(child.get());
    PooledObject* mark = child->GetComponent<PooledObject>();
    if (!mark) mark = child->AddComponent<PooledObject>();
    mark->pool = this;
  }
}

engine::Node* SimpleObjectPooling::MakeClone() {
  engine::Scene* scene = GetNode() ? node().GetScene() : nullptr;
  engine::Pin<engine::Node> clone = engine::Clone(pooledObj.Get(), nullptr, scene);
  PooledObject* mark = clone->GetComponent<PooledObject>();
  // The template may already carry a mark, which its clone then brings along.
  if (!mark) mark = clone->AddComponent<PooledObject>();
  mark->pool = this;
  return clone.get();
}

void SimpleObjectPooling::InitObject(int amount) {
  if (!poolStack) Setup();
  for (int i = 0; i < amount; ++i) {
    engine::Node* clone = MakeClone();
    poolStack->emplace_back(clone);
    clone->SetParent(pool.Get(), true);
  }
}

engine::Node* SimpleObjectPooling::GetObject(engine::Node* parent) {
  if (!poolStack) Setup();
  engine::Node* object = nullptr;
  if (poolStack->empty()) {
    object = MakeClone();
    // A new clone starts at the pool component's position, and the reparenting below keeps that
    // world position.
    object->SetWorldPosition(node().WorldPosition());
  } else {
    const engine::Ref<engine::Node> top = poolStack->back();
    poolStack->pop_back();
    object = &*top;
  }
  object->SetParent(parent, true);
  return object;
}

void SimpleObjectPooling::ReturnObject(engine::Node* returnObj, bool isMovePosition) {
  PooledObject* mark = returnObj ? returnObj->GetComponent<PooledObject>() : nullptr;
  if (!mark || !mark->pool.Is(this)) {
    engine::Log::Error(engine::Format("[Error] - trying to return {0} to the wrong pool!",
                                      returnObj ? returnObj->Name() : std::string("null")));
    return;
  }
  returnObj->SetParent(pool.Get(), true);
  // Must follow the reparenting, so that zero means the pool root's origin.
  if (isMovePosition) returnObj->localPosition = engine::Vector3(0);
  if (!poolStack) Setup();
  poolStack->emplace_back(returnObj);
}

DEFINE_DESCRIPTION(PooledObject)
DEFINE_DESCRIPTION(SimpleObjectPooling)
