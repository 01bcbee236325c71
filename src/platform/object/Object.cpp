#include "platform/object/Object.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/base/Log.h"
#include "platform/object/FailureReporter.h"

namespace engine {
namespace {

std::vector<Object*>& DestroyQueue() {
  static std::vector<Object*> queue;
  return queue;
}

// Objects whose last pin has gone, freed at the end of the frame (and what is left, at exit).
struct Graves {
  std::vector<Object*> objects;
  ~Graves() {
    while (!objects.empty()) {
      std::vector<Object*> batch;
      batch.swap(objects);
      for (Object* object : batch) delete object;
    }
  }
};

std::vector<Object*>& Graveyard() {
  static Graves graves;
  return graves.objects;
}

FailureHandler& Handler() {
  static FailureHandler handler;
  return handler;
}

struct Reporter {
  const void* owner = nullptr;
  FailureHandler report;
};

Reporter& TheReporter() {
  static Reporter reporter;
  return reporter;
}

// A service may take the reporter on from a thread of its own (a readiness check that answers off the main
// thread); the failures themselves are reported on the main thread.
std::mutex& ReporterMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

Object::Object() : life_(new detail::LifeBlock{.object = this}) {}

Object::~Object() {
  life_->object = nullptr;
  life_->destroyed = true;
  life_->DropHandle();
}

void Object::Destroy() {
  if (destroyRequested_ || life_->destroyed) return;
  destroyRequested_ = true;
  Lifetime::Request(this);
}

void Object::DestroyNow() {
  if (life_->destroyed) return;
  destroyRequested_ = true;
  // Keep the memory through the hooks, whoever else lets go meanwhile.
  Pin<Object> keep(this);
  Lifetime::Finish(this);
}

std::string Object::Path() const {
  return std::string(GetType().name);
}

void Lifetime::Request(Object* object) {
  Pin(object);  // the queue pins what it holds
  DestroyQueue().push_back(object);
}

void Lifetime::Finish(Object* object) {
  object->life_->destroyed = true;
  object->destroyRequested_ = true;
  Guarded("destroy", object, [&] { object->BeforeDestroy(); });
  Guarded("OnDestroy", object, [&] { object->OnDestroy(); });
  Guarded("destroy", object, [&] { object->AfterDestroy(); });
}

void Lifetime::Unpin(Object* object) {
  auto* life = object->life_;
  if (--life->pins > 0) return;
  if (!life->destroyed) {
    // The last owner let go without destroying it: destruction takes effect now.
    ++life->pins;
    Finish(object);
    if (--life->pins > 0) return;
  }
  life->object = nullptr;
  Graveyard().push_back(object);
}

void Lifetime::EndFrame() {
  // Destroy hooks may destroy more; everything asked for in this frame goes in this frame.
  while (!DestroyQueue().empty()) {
    std::vector<Object*> batch;
    batch.swap(DestroyQueue());
    for (Object* object : batch) {
      if (!object->life_->destroyed) Finish(object);
      Unpin(object);
    }
  }
  Collect();
}

void Lifetime::Collect() {
  while (!Graveyard().empty()) {
    std::vector<Object*> batch;
    batch.swap(Graveyard());
    for (Object* object : batch) delete object;
  }
}

void SetFailureHandler(FailureHandler handler) {
  Handler() = std::move(handler);
}

void SetFailureReporter(const void* owner, FailureHandler reporter) {
  std::lock_guard lock(ReporterMutex());
  TheReporter() = {reporter ? owner : nullptr, std::move(reporter)};
}

void ClearFailureReporter(const void* owner) {
  std::lock_guard lock(ReporterMutex());
  if (TheReporter().owner == owner) TheReporter() = {};
}

void ReportCurrentException(std::string_view where, const Object* object) {
  std::string what;
  try {
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
    what = "unknown exception";
  }
  std::string place(where);
  if (object) {
    try {
      place += " in " + object->Path();
    } catch (...) {
    }
  }
  FailureHandler report;
  {
    std::lock_guard lock(ReporterMutex());
    report = TheReporter().report;
  }
  if (report) {
    try {
      report(place, what);
    } catch (...) {  // a reporter that fails must not take the failure's own handling with it
    }
  }
  if (Handler()) {
    Handler()(place, what);
  } else {
    Log::Error(place + ": " + what);
  }
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::Object)
