// The cost of the frame loop and of templates: an idle scene must cost (almost) nothing, and a
// screen's template must be quick to instantiate.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/object/Object.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

struct Marker : engine::Component {
  int value = 0;
  std::string label = "cell";
  engine::Ref<engine::Node> icon;
  DESCRIBE(Marker, engine::Component, value, label, icon)
};
DEFINE_DESCRIPTION(Marker)

// 2,000 nodes, each with a component that has no update: what a few open screens hold.
void IdleSceneFrame(benchmark::State& state) {
  engine::World& world = engine::World::Main();
  engine::Scene* scene = world.NewScene("Idle");
  engine::Node* root = scene->AddRoot("Root");
  for (int i = 0; i < 40; ++i) {
    engine::Node* row = root->AddChild("Row" + std::to_string(i));
    for (int j = 0; j < 49; ++j) row->AddChild("Cell" + std::to_string(j))->AddComponent<Marker>();
  }
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  world.Clear();
}
BENCHMARK(IdleSceneFrame)->Unit(benchmark::kMicrosecond);

std::string GridTemplate(int rows, int columns) {
  std::string json = R"({"Grid": {"children": {)";
  for (int i = 0; i < rows; ++i) {
    json += (i ? "," : "") + std::string("\"Row") + std::to_string(i) + "\": {\"children\": {";
    for (int j = 0; j < columns; ++j) {
      json += (j ? "," : "") + std::string("\"Cell") + std::to_string(j) +
              R"(": {"components": {"Marker": {"value": 3, "label": "slot"}}, "children": {"icon": {}}})";
    }
    json += "}}";
  }
  return json + "}}}";
}

// A template of 300 nodes (20 rows of 7 cells, each with an icon).
void InstantiateTemplate(benchmark::State& state) {
  engine::World& world = engine::World::Main();
  engine::Scene* scene = world.NewScene("Templates");
  engine::Template grid("bench/Grid", GridTemplate(20, 7));
  grid.Prototype();
  for (auto _ : state) {
    engine::Node* made = grid.Instantiate(nullptr, scene);
    benchmark::DoNotOptimize(made);
    state.PauseTiming();
    made->DestroyNow();
    engine::Lifetime::EndFrame();
    state.ResumeTiming();
  }
  world.Clear();
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
