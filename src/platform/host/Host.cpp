#include "platform/host/Host.h"

#include <chrono>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/Memory.h"
#include "platform/net/Http.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"

namespace engine {
namespace {
Host* current = nullptr;
int targetFrameRate = 0;
// The longest a headless frame waits for the replies of its requests.
constexpr double kRequestWait = 10;
}  // namespace

struct Host::Impl {
  HostOptions options;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::vector<std::string> pictures;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  bool quit = false;
  int exitCode = 0;
};

Host::Host(const HostOptions& options) : impl_(std::make_unique<Impl>()) {
  // The loaders, the sound and the local services run on threads of their own.
  BoundAllocator(4);
  impl_->options = options;
  WindowOptions windowOptions;
  windowOptions.title = options.title;
  windowOptions.size = options.size;
  windowOptions.headless = options.headless;
  impl_->window = std::make_unique<Window>(windowOptions);
  impl_->renderer = std::make_unique<Renderer>(*impl_->window);
  ui::UiSystem::Main().Attach(impl_->window.get(), impl_->renderer.get());
  if (options.headless) World::Main().Clock().fixedStep = options.fixedStep;
  current = this;
}

Host::~Host() {
  ui::UiSystem::Main().Attach(nullptr, nullptr);
  if (current == this) current = nullptr;
}

Host* Host::Current() {
  return current;
}
Window& Host::GetWindow() {
  return *impl_->window;
}
Renderer& Host::GetRenderer() {
  return *impl_->renderer;
}
bool Host::Headless() const {
  return impl_->options.headless;
}

void Host::Quit(int exitCode) {
  impl_->quit = true;
  impl_->exitCode = exitCode;
}

void Host::SavePicture(std::string path) {
  impl_->pictures.push_back(std::move(path));
}

void Host::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate = framesPerSecond;
}

int Host::TargetFrameRate() {
  return targetFrameRate;
}

bool Host::Frame() {
  if (impl_->quit) return false;
  // A window waits out what is left of the frame's share of a second at the target rate.
  if (!Headless() && targetFrameRate > 0) {
    const auto due = impl_->last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(1.0 / targetFrameRate));
    std::this_thread::sleep_until(due);
  }
  frameInput_ = impl_->window->TakeEvents();
  for (const InputEvent& event : frameInput_) {
    if (event.kind == InputKind::Quit) Quit(0);
  }
  const auto now = std::chrono::steady_clock::now();
  const double delta = std::chrono::duration<double>(now - impl_->last).count();
  impl_->last = now;

  // Replies land at the start of a frame; headless, a frame first waits for outstanding requests so
  // that they land on the same frame every run.
  if (Headless()) HttpClient::Shared().WaitForAll(kRequestWait);
  HttpClient::Shared().Poll();

  drawing_ = !Headless() || !impl_->pictures.empty();
  if (drawing_) impl_->renderer->BeginFrame(ui::UiSystem::Main().clearColor);
  World::Main().Step(delta);
  if (drawing_) {
    for (const std::string& path : impl_->pictures) {
      try {
        impl_->renderer->SavePng(path);
      } catch (const std::exception& error) {
        Log::Error("picture " + path + ": " + error.what());
      }
    }
    impl_->pictures.clear();
    impl_->renderer->EndFrame();
  }
  return !impl_->quit;
}

int Host::Run() {
  while (Frame()) {
  }
  return impl_->exitCode;
}

}  // namespace engine
