/*
 * Plays state machines on nodes: a runner steps the active animators once per frame, and each
 * animator moves its layers through states, fires clip events, takes transitions and writes the
 * sampled curves to node properties. Play and Restart only mark a state as pending; the next Step
 * enters it. Handlers called on the way may restart the animator, change its controller or destroy
 * it, so generation_ is raised by every Restart and compared after such calls, before old layers
 * or clips are touched again.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <set>

#include "platform/animation/AnimationPhase.h"
#include "platform/base/Log.h"
#include "platform/scene/Call.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Holds the animators by Ref, so being listed does not keep one alive; entries whose animator is
// gone are erased after the loop.
class AnimatorRunner {
 public:
  static AnimatorRunner& Main() {
    static AnimatorRunner runner;
    return runner;
  }
  void Add(Animator* animator) { animators_.emplace_back(animator); }

 private:
  AnimatorRunner() {
    RegisterAnimationStage(AnimationStage::Animators, [this] { Step(); });
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    // Animators created during the loop are appended and wait for the next frame. Indexing, rather
    // than iterators, survives the vector growing.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
      Animator* animator = animators_[i].Get();
      if (!animator || !animator->IsActiveAndEnabled()) continue;
      // Keeps the object in memory while its own handlers may destroy it.
      Pin<Animator> keep(animator);
      Guarded("animator", animator,
              [&] { animator->Advance(static_cast<float>(animator->unscaledTime ? real : scaled)); });
    }
    std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
  }
  std::vector<Ref<Animator>> animators_;
};

Animator::ControllerLoader& Loader() {
  static Animator::ControllerLoader loader;
  return loader;
}

constexpr double kTimeEpsilon = 1e-5;

// Brings a time into 0 up to length, also from below: with length 2, 2.5 gives 0.5 and -0.5 gives
// 1.5.
double Wrap(double time, double length) {
  if (length <= 0) return 0;
  double wrapped = std::fmod(time, length);
  if (wrapped < 0) wrapped += length;
  return wrapped;
}

}  // namespace

Animator::Animator() {
  AnimatorRunner::Main().Add(this);
}

void Animator::SetControllerLoader(ControllerLoader loader) {
  Loader() = std::move(loader);
}

// A 32-bit FNV-1a hash of the name's bytes, so an id can be computed once and reused with any
// controller. As an int it may be negative, which is still a valid id.
int Animator::ParameterId(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

std::shared_ptr<const AnimatorController> Animator::LoadController(const std::string& address) {
  return Loader() ? Loader()(address) : nullptr;
}

void Animator::Awake() {
  // A controller that was already set in code wins over the address.
  if (!controller_ && !controller.empty() && Loader()) {
    if (auto loaded = Loader()(controller)) SetController(std::move(loaded));
  }
}

void Animator::OnEnable() {
  // Without keepStateOnDisable, each enabling resets parameters as well as states.
  if (!keepStateOnDisable) Restart();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
  controller_ = std::move(newController);
  // The writers are keyed by the addresses of the old controller's curves, which mean nothing once
  // that controller is released.
  writers_.clear();
  parameterIds_.clear();
  if (controller_) {
    const auto& parameters = controller_->Data().parameters;
    for (size_t i = 0; i < parameters.size(); ++i) parameterIds_[ParameterId(parameters[i].name)] = static_cast<int>(i);
  }
  Restart();
}

// Puts parameters and layers back to the controller's defaults. Pointers from Parameter and
// references into layers_ are invalid afterwards.
void Animator::Restart() {
  ++generation_;
  layers_.clear();
  parameters_.clear();
  if (!controller_) return;
  for (const AnimatorParameterData& parameter : controller_->Data().parameters) {
    // A trigger starts unset whatever value its data holds.
    parameters_.push_back(parameter.type == "trigger" ? 0.0f : parameter.value);
  }
  for (const AnimatorLayerData& layer : controller_->Data().layers) {
    Layer runtime;
    if (!layer.states.empty()) {
      // An empty default means the first state. It is left pending, so its enter event is raised
      // from the next Step and not from here.
      runtime.pending = layer.defaultState.empty()
                            ? 0
                            : controller_->FindState(&layer - controller_->Data().layers.data(), layer.defaultState);
    }
    layers_.push_back(runtime);
  }
}

// ---- Parameters

float* Animator::Parameter(std::string_view name) {
  if (!controller_) return nullptr;
  const int index = controller_->FindParameter(name);
  return index < 0 || static_cast<size_t>(index) >= parameters_.size() ? nullptr : &parameters_[index];
}
// Null for an unknown id or when no controller is set; the setters then do nothing and the getters
// return false or 0.
float* Animator::Parameter(int id) {
  const auto found = parameterIds_.find(id);
  if (found == parameterIds_.end() || static_cast<size_t>(found->second) >= parameters_.size()) return nullptr;
  return &parameters_[found->second];
}
const float* Animator::Parameter(int id) const {
  return const_cast<Animator*>(this)->Parameter(id);
}

void Animator::SetTrigger(std::string_view name) {
  SetTrigger(ParameterId(name));
}
void Animator::ResetTrigger(std::string_view name) {
  ResetTrigger(ParameterId(name));
}
void Animator::SetBool(std::string_view name, bool value) {
  SetBool(ParameterId(name), value);
}
bool Animator::GetBool(std::string_view name) const {
  return GetBool(ParameterId(name));
}
void Animator::SetFloat(std::string_view name, float value) {
  SetFloat(ParameterId(name), value);
}
float Animator::GetFloat(std::string_view name) const {
  return GetFloat(ParameterId(name));
}
void Animator::SetInteger(std::string_view name, int value) {
  SetInteger(ParameterId(name), value);
}
int Animator::GetInteger(std::string_view name) const {
  return GetInteger(ParameterId(name));
}
void Animator::SetTrigger(int id) {
  if (float* value = Parameter(id)) *value = 1;
}
void Animator::ResetTrigger(int id) {
  if (float* value = Parameter(id)) *value = 0;
}
void Animator::SetBool(int id, bool value) {
  if (float* parameter = Parameter(id)) *parameter = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
  const float* value = Parameter(id);
  return value && *value != 0;
}
void Animator::SetFloat(int id, float value) {
  if (float* parameter = Parameter(id)) *parameter = value;
}
float Animator::GetFloat(int id) const {
  const float* value = Parameter(id);
  return value ? *value : 0;
}
void Animator::SetInteger(int id, int value) {
  if (float* parameter = Parameter(id)) *parameter = static_cast<float>(value);
}
// Parameters of all types are stored as floats, so the value is rounded back: 2.6 set as a float
// reads as 3.
int Animator::GetInteger(int id) const {
  const float* value = Parameter(id);
  return value ? static_cast<int>(std::lround(*value)) : 0;
}

// ---- States

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) return;
  const auto& layers = controller_->Data().layers;
  // "Base Layer.Open" names the layer too.
  for (size_t l = 0; l < layers.size(); ++l) {
    // A layer named in the state text overrides the `layer` argument, and the prefix is cut off
    // before the state is looked up.
    const std::string prefix = layers[l].name + ".";
    if (state.starts_with(prefix)) {
      state.remove_prefix(prefix.size());
      layer = static_cast<int>(l);
      break;
    }
  }
  for (size_t l = 0; l < layers.size() && l < layers_.size(); ++l) {
    // A negative layer means the first layer that has the state.
    if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
    const int index = controller_->FindState(static_cast<int>(l), state);
    if (index < 0) continue;
    // Takes effect at the next Step; a second Play on the same layer before then replaces this
    // one.
    layers_[l].pending = index;
    layers_[l].pendingTime = std::isnan(normalizedTime) ? 0.0 : normalizedTime;
    return;
  }
  Log::Warning("animator has no state \"" + std::string(state) + "\"", Path());
}

// The duration is ignored: the state changes without a blend.
void Animator::CrossFade(std::string_view state, float, int layer, float normalizedTime) {
  Play(state, layer, normalizedTime);
}

bool Animator::HasState(std::string_view state, int layer) const {
  if (!controller_) return false;
  for (size_t l = 0; l < controller_->Data().layers.size(); ++l) {
    if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
    if (controller_->FindState(static_cast<int>(l), state) >= 0) return true;
  }
  return false;
}

int Animator::LayerCount() const {
  return static_cast<int>(layers_.size());
}

Animator::StateInfo Animator::CurrentState(int layer) const {
  StateInfo info;
  if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
  const Layer& runtime = layers_[layer];
  // Before the first Step, or just after Play on a layer that has no state yet, the pending state
  // is reported with its start time.
  const int state = runtime.state >= 0 ? runtime.state : runtime.pending;
  if (state < 0) return info;
  const AnimatorStateData& data = controller_->Data().layers[layer].states[state];
  info.name = data.name;
  info.normalizedTime = static_cast<float>(runtime.state >= 0 ? runtime.normalized : runtime.pendingTime);
  const AnimationClipData* clip = controller_->StateClip(layer, state);
  info.length = clip ? clip->length : 1.0f;
  // The three speeds multiply: state 2, parameter 0.5 and animator -1 give -1, which plays
  // backwards.
  info.speed = data.speed * (data.speedParameter.empty() ? 1.0f : GetFloat(data.speedParameter)) * speed;
  return info;
}

float Animator::ClipLength(std::string_view name) const {
  if (!controller_) return 0;
  const AnimationClipData* clip = controller_->FindClip(name);
  // An exact name is preferred; a clip whose name contains the text is the fallback.
  if (!clip) clip = controller_->FindClipContaining(name);
  return clip ? clip->length : 0;
}

// Leaves the current state, if there is one, and starts another at `normalized`. Callers must
// compare generation_ afterwards, since the enter handlers run last and may restart the animator.
void Animator::Enter(int layer, int state, double normalized) {
  Layer& runtime = layers_[layer];
  const auto& states = controller_->Data().layers[layer].states;
  const uint64_t generation = generation_;
  if (runtime.state >= 0) {
    // Copied, because a handler that changes the controller could free the original text during
    // the call.
    const std::string exited = states[runtime.state].name;
    // Cleared first, so that a handler asking for the current state does not get the one being
    // left.
    runtime.state = -1;
    onStateExit.Raise(exited, layer);
    if (generation != generation_ || layers_.size() <= static_cast<size_t>(layer)) return;
  }
  runtime.state = state;
  runtime.normalized = normalized;
  runtime.fresh = true;
  onStateEnter.Raise(states[state].name, layer);
}

// An unknown mode does not hold. A missing parameter reads as 0, so "ifnot" holds for it.
bool Animator::Holds(const AnimatorConditionData& condition) const {
  const float value = GetFloat(condition.parameter);
  const std::string& mode = condition.mode;
  if (mode == "if") return value != 0;
  if (mode == "ifnot") return value == 0;
  if (mode == "greater") return value > condition.threshold;
  if (mode == "less") return value < condition.threshold;
  if (mode == "equals") return value == condition.threshold;
  if (mode == "notequal") return value != condition.threshold;
  return false;
}

// Takes the first transition that qualifies, in data order, and at most one per call; transitions
// out of the new state wait for the next Step.
bool Animator::TryTransitions(int layer) {
  Layer& runtime = layers_[layer];
  const AnimatorLayerData& data = controller_->Data().layers[layer];
  const std::string& current = data.states[runtime.state].name;
  const StateInfo info = CurrentState(layer);
  for (int pass = 0; pass < 2; ++pass) {  // transitions from any state first
    for (const AnimatorTransitionData& transition : data.transitions) {
      if ((pass == 0) != (transition.from == "Any")) continue;
      if (pass == 1 && transition.from != current) continue;
      if (!transition.hasExitTime && transition.conditions.empty()) continue;
      const int target = controller_->FindState(layer, transition.to);
      // Without this, a condition that stays true would restart the same state on every Step.
      if (pass == 0 && target == runtime.state) continue;
      if (transition.hasExitTime) {
        // Progress is not wrapped, so an exit time of 0.9 stays reached on later loops. Played
        // backwards it counts from the end: 0.9 is reached at 0.1 or below.
        const bool reached = info.speed >= 0 ? runtime.normalized >= transition.exitTime - kTimeEpsilon
                                             : runtime.normalized <= 1 - transition.exitTime + kTimeEpsilon;
        if (!reached) continue;
      }
      bool holds = true;
      for (const AnimatorConditionData& condition : transition.conditions) holds = holds && Holds(condition);
      if (!holds) continue;
      // Only the transition that is taken uses up its triggers; otherwise a trigger stays set
      // until a transition wants it. This precedes Enter, whose handlers may replace parameters_.
      for (const AnimatorConditionData& condition : transition.conditions) {
        const int index = controller_->FindParameter(condition.parameter);
        if (index >= 0 && controller_->Data().parameters[index].type == "trigger") parameters_[index] = 0;
      }
      Enter(layer, target, 0);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float delta) {
  if (!controller_) return;
  Pin<Animator> keep(this);
  Step(delta);
}

// For each layer: enter the pending state, move the clock, fire events, try transitions, then
// sample. Events come before transitions so that those near a clip's end are not lost when the
// state changes.
void Animator::Step(double delta) {
  const uint64_t generation = generation_;
  for (size_t l = 0; l < layers_.size(); ++l) {
    const int layer = static_cast<int>(l);
    if (layers_[l].pending >= 0) {
      const int state = std::exchange(layers_[l].pending, -1);
      Enter(layer, state, layers_[l].pendingTime);
      if (generation != generation_) return;
    }
    if (layers_[l].state < 0) continue;
    const AnimationClipData* clip = controller_->StateClip(layer, layers_[l].state);
    // A state without a usable length counts as one second long, so its exit times are in seconds.
    const double length = clip && clip->length > 0 ? clip->length : 1.0;
    const double previous = layers_[l].normalized;
    // Progress is counted in clip lengths and keeps growing over loops: 0.5 s at speed 1 on a 2 s
    // clip adds 0.25.
    layers_[l].normalized += delta * CurrentState(layer).speed / length;
    if (clip && !clip->events.empty()) {
      const bool fresh = std::exchange(layers_[l].fresh, false);
      FireClipEvents(*clip, previous * length, layers_[l].normalized * length, fresh);
      if (generation != generation_ || IsDestroyed() || l >= layers_.size()) return;
    }
    // Must come before the transitions: Enter sets the flag again for a new state, whose key at
    // time 0 is then still due on the next Step.
    layers_[l].fresh = false;
    if (TryTransitions(layer) && generation != generation_) return;
    // After a transition this already shows the new state at its start. Layers are written in
    // order, so a later layer wins on a shared property.
    Sample(layer);
  }
}

void Animator::Sample(int layer) {
  const Layer& runtime = layers_[layer];
  const AnimationClipData* clip = controller_->StateClip(layer, runtime.state);
  if (!clip) return;
  // A looping clip at progress 1.25 with length 2 is sampled at 0.5; one that does not loop holds
  // its last value past the end.
  const double time = clip->loop ? Wrap(runtime.normalized * clip->length, clip->length)
                                 : std::clamp(runtime.normalized, 0.0, 1.0) * clip->length;
  SampleClip(*clip, static_cast<float>(time));
}

void Animator::SampleClip(const AnimationClipData& clip, float time) {
  Node* node = GetNode();
  if (!node) return;
  for (const AnimatedCurve& curve : clip.curves) {
    PropertyWriter& writer = writers_[&curve];
    // A curve whose target cannot be bound is skipped and tried again at the next sample, so a
    // node added later can still be picked up.
    if (!writer.IsBound() && !writer.Bind(node, curve.path, curve.component, curve.property)) continue;
    writer.Write(curve.curve.Evaluate(time));
  }
}

// Fires the events between two clock readings in playing order. The start is left out except on
// the first move of a state, so an event exactly on a reading does not fire in both steps;
// kTimeEpsilon absorbs rounding.
void Animator::FireClipEvents(const AnimationClipData& clip, double from, double to, bool includeFrom) {
  const double length = clip.length;
  const uint64_t generation = generation_;
  const auto fire = [&](const ClipEvent& event) {
    CallEvent(event);
    // False stops the loops at once, because the clip may belong to a controller that the handler
    // replaced.
    return generation == generation_ && !IsDestroyed();
  };
  if (!clip.loop || length <= 0) {
    // Once past the end both readings clamp to the length, so the last event does not fire again
    // on later frames.
    from = std::clamp(from, 0.0, static_cast<double>(std::max(0.0, length)));
    to = std::clamp(to, 0.0, static_cast<double>(std::max(0.0, length)));
    if (to >= from) {
      for (const ClipEvent& event : clip.events) {
        const bool after = includeFrom ? event.time >= from - kTimeEpsilon : event.time > from + kTimeEpsilon / 2;
        if (after && event.time <= to + kTimeEpsilon / 2 && !fire(event)) return;
      }
    } else {
      for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it) {
        const bool before = includeFrom ? it->time <= from + kTimeEpsilon : it->time < from - kTimeEpsilon / 2;
        if (before && it->time >= to - kTimeEpsilon / 2 && !fire(*it)) return;
      }
    }
    return;
  }
  // Times here run on over the loops: with length 2, going from 1.5 to 2.5 visits pass 0 for keys
  // after 1.5 and pass 1 for keys up to 0.5.
  if (to >= from) {
    const int first = static_cast<int>(std::floor(from / length));
    const int last = static_cast<int>(std::floor(to / length + kTimeEpsilon));
    for (int pass = first; pass <= last; ++pass) {
      for (const ClipEvent& event : clip.events) {
        const double at = pass * length + event.time;
        // A key at 0 of a later pass belongs to that pass's start: due once the clock is past the end of
        // the pass before, so that it never fires twice at the turn.
        const bool passStart = pass > 0 && event.time <= 0;
        const bool due = passStart ? at >= from - kTimeEpsilon / 2 && at < to - kTimeEpsilon / 2
                                   : (includeFrom ? at >= from - kTimeEpsilon : at > from + kTimeEpsilon / 2) &&
                                         at <= to + kTimeEpsilon / 2;
        if (due && !fire(event)) return;
      }
    }
  } else {
    // Backwards, passes and keys are both walked in reverse: from 2.5 to 1.5 with length 2, pass 1
    // gives its early keys and then pass 0 its late ones.
    const int first = static_cast<int>(std::floor(from / length + kTimeEpsilon));
    const int last = static_cast<int>(std::floor(to / length));
    for (int pass = first; pass >= last; --pass) {
      for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it) {
        const double at = pass * length + it->time;
        const bool before = includeFrom ? at <= from + kTimeEpsilon : at < from - kTimeEpsilon / 2;
        if (before && at >= to - kTimeEpsilon / 2 && !fire(*it)) return;
      }
    }
  }
}

// Raises onEvent for listeners, then invokes the named operation on every component of the node
// that has it.
void Animator::CallEvent(const ClipEvent& event) {
  onEvent.Raise(event);
  Node* node = GetNode();
  if (!node || event.function.empty()) return;
  CallArgument argument;
  // One argument is passed: a text if there is one, else a nonzero integer, else the float, so an
  // integer 0 arrives as the float parameter.
  if (!event.stringParameter.empty())
    argument = event.stringParameter;
  else if (event.intParameter != 0)
    argument = event.intParameter;
  else
    argument = event.floatParameter;
  bool received = false;
  const auto components = node->Components();  // an operation may add or remove components
  for (const Pin<Component>& component : components) {
    if (component->IsDestroyed()) continue;
    const Operation* operation = FindOperation(component->GetType(), event.function);
    if (!operation) continue;
    received = true;
    Guarded("animation event " + event.function, component.get(),
            [&] { operation->invoke(component.get(), argument); });
  }
  // Shared by all animators, so each function name is warned about once per run, and only if
  // neither a component nor a listener took the event.
  static std::set<std::string, std::less<>> reported;
  if (!received && onEvent.Empty() && reported.insert(event.function).second) {
    Log::Warning("animation event \"" + event.function + "\" has no receiver", Path());
  }
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::Animator)
