/*
 * Tests helpers that need a live scene or a real HTTP exchange: reuse of inactive list rows, a
 * path measured by length, an object pool, and text downloads. The scene tests build small node
 * trees in a scene of their own and check parents, names and positions after each operation. The
 * download test runs a local server on a second thread while the test thread drives the HTTP
 * client and the world until each task is done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <httplib.h>

#include "core/helpers/ExList.h"
#include "core/scene_helpers/GoogleSheetUtil.h"
#include "core/scene_helpers/SimpleObjectPooling.h"
#include "core/scene_helpers/SimplePath.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace {

// Gives each test a fresh scene in the main world and unloads it afterwards, so nodes from one
// test cannot turn up in the next. The aliases below only give the suites their own names.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { scene = engine::World::Main().NewScene("PathPoolDownloadTest"); }
  void TearDown() override {
    engine::World::Main().UnloadScene(scene);
    engine::Lifetime::EndFrame();
  }
  engine::Scene* scene = nullptr;
};

using SimplePathTest = SceneTest;
using RowPoolTest = SceneTest;

// An empty component: the list helpers find and return rows by component type, so the template
// needs one.
class Row : public engine::Component {
 public:
  DESCRIBE(Row, engine::Component)
};
DEFINE_DESCRIPTION(Row)

TEST_F(RowPoolTest, InactiveRowsAreReusedAndDestroyedOnesDropped) {
  engine::Node* root = scene->AddRoot("List");
  engine::Node* templateNode = root->AddChild("RowTemplate");
  templateNode->AddComponent<Row>();
  templateNode->localPosition = {3, 4, 0};
  engine::Node* content = root->AddChild("Content");
  content->localPosition = {10, 0, 0};
  std::vector<engine::Ref<Row>> rows;
  // Each call clones the template under content, adds the clone's Row to the list and returns it.
  Row* first = ExList::initObject(rows, templateNode, content);
  Row* second = ExList::initObject(rows, templateNode, content);
  Row* third = ExList::initObject(rows, templateNode, content);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node().Parent(), content);
  // The template stands at (3, 4, 0) and content at (10, 0, 0), so keeping the world position
  // means a local x of -7 under content. Copying the local position would put the row at x = 13.
  EXPECT_EQ(first->node().WorldPosition(), templateNode->WorldPosition());  // it keeps where it was made

  Row* idle = nullptr;
  // All rows are still active, so there is none to hand out.
  EXPECT_FALSE(ExList::TryGetDisable(rows, idle));
  first->node().SetActive(false);
  third->node().SetActive(false);
  EXPECT_TRUE(ExList::TryGetDisable(rows, idle));
  EXPECT_EQ(idle, third);  // the last inactive row wins
  engine::Node* idleNode = nullptr;
  // The cast selects the overload for a const list, which here hands back the node instead of the
  // component.
  EXPECT_TRUE(ExList::TryGetDisable(static_cast<const std::vector<engine::Ref<Row>>&>(rows), idleNode));
  EXPECT_EQ(idleNode, &third->node());

  third->node().DestroyNow();
  // The first row is still inactive, so the answer stays true while the destroyed third row is
  // removed.
  EXPECT_TRUE(ExList::IsDisableExist(rows));
  EXPECT_EQ(rows.size(), 2u);  // the destroyed row is dropped from the list
  first->node().DestroyNow();
  second->node().DestroyNow();
  EXPECT_FALSE(ExList::TryGetDisable(rows, idle));
  EXPECT_TRUE(rows.empty());
}
using ObjectPoolTest = SceneTest;

TEST_F(SimplePathTest, PointsAlongTheLengthAndNodeObjectsThatFollowEdits) {
  engine::Node* root = scene->AddRoot("Path");
  // Moves the root off the origin so that local and world results differ in the checks below.
  root->localPosition = {100, 0, 0};
  auto* path = root->AddComponent<SimplePath>();
  EXPECT_EQ(path->GetPoint(0.5f, false), engine::Vector3(0));  // fewer than two nodes
  for (engine::Vector3 node : {engine::Vector3(0, 0, 0), engine::Vector3(10, 0, 0), engine::Vector3(20, 0, 0)}) {
    path->AddNodeToTail(node);
  }
  ASSERT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(root->Child(2)->Name(), "Node 2");
  EXPECT_EQ(root->Child(2)->localPosition, engine::Vector3(20, 0, 0));
  struct Case {
    float v;
    float x;
  };
  // The factor is a share of the total length, 20: 0.25 gives x = 5. Values outside 0 to 1 are
  // held at the ends.
  for (const Case& c : {Case{0, 0}, Case{1, 20}, Case{0.5f, 10}, Case{0.25f, 5}, Case{-3, 0}, Case{7, 20}}) {
    EXPECT_FLOAT_EQ(path->GetPoint(c.v, false).x, c.x) << c.v;
  }
  // GetPoint took the measurement on demand; adding the nodes alone does not.
  EXPECT_TRUE(path->IsReady());
  EXPECT_FLOAT_EQ(path->totalLength, 20);
  // With true the point comes back in world space: 100 from the root plus 10 along the path.
  EXPECT_FLOAT_EQ(path->GetPoint(0.5f, true).x, 110);

  path->AddNode(0, {30, 0, 0});   // index 0 appends
  EXPECT_FALSE(path->IsReady());  // every edit clears the measurement
  // Asking for a point measures again, so the end is now the new node at 30.
  EXPECT_FLOAT_EQ(path->GetPoint(1, false).x, 30);
  path->AddNode(1, {0, 5, 0});
  // Any index but 0 inserts at that place, and the child nodes keep the same order as nodeList.
  EXPECT_EQ(path->nodeList[1], engine::Vector3(0, 5, 0));
  EXPECT_EQ(root->Child(1)->localPosition, engine::Vector3(0, 5, 0));
  // An index out of range is ignored, so the five nodes stay.
  path->RemoveNode(-1);
  EXPECT_EQ(path->nodeList.size(), 5u);
  path->RemoveNodeAt(1);
  EXPECT_EQ(path->nodeList.size(), 4u);
  EXPECT_EQ(path->nodeTransformList.size(), 4u);
  // Children are renumbered after a removal, so names go on matching indices.
  EXPECT_EQ(root->Child(1)->Name(), "Node 1");
  root->Child(0)->localPosition = {1, 1, 1};
  // Copies the other way, from moved child nodes back into nodeList.
  path->UpdateNodePosByTransform();
  EXPECT_EQ(path->nodeList[0], engine::Vector3(1, 1, 1));
  path->ResetAll();
  EXPECT_TRUE(path->nodeList.empty());
  EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(ObjectPoolTest, HandsOutIdleObjectsBeforeCloning) {
  engine::Node* root = scene->AddRoot("Pool");
  engine::Node* parked = root->AddChild("Parked");
  for (const char* name : {"A", "B", "C"}) parked->AddChild(name);
  engine::Node* templateNode = root->AddChild("Row");
  engine::Node* list = root->AddChild("List");
  // As a template would: the fields are set before the pool wakes up.
  engine::Node* holder = scene->AddRoot("Holder");
  holder->SetActive(false);
  auto* fresh = holder->AddComponent<SimpleObjectPooling>();
  fresh->pool = parked;
  fresh->pooledObj = templateNode;
  holder->SetActive(true);

  engine::Node* first = fresh->GetObject(list);
  EXPECT_EQ(first->Name(), "C");  // the last child is handed out first
  EXPECT_EQ(first->Parent(), list);
  fresh->GetObject(list);
  fresh->GetObject(list);
  // The three parked objects are used up, so this fourth request clones the template.
  engine::Node* cloned = fresh->GetObject(list);
  EXPECT_EQ(cloned->Parent(), list);
  EXPECT_NE(cloned->GetComponent<PooledObject>(), nullptr);
  fresh->ReturnObject(cloned, true);
  // A returned object goes back under the pool's node at local zero, and the next request gets it
  // again instead of a new clone.
  EXPECT_EQ(cloned->Parent(), parked);
  EXPECT_EQ(cloned->localPosition, engine::Vector3(0));
  EXPECT_EQ(fresh->GetObject(list), cloned);

  engine::LogCapture log;
  // The template was never handed out by this pool, so it is refused with an error and keeps its
  // parent.
  fresh->ReturnObject(templateNode, false);
  EXPECT_EQ(templateNode->Parent(), root);
  EXPECT_TRUE(log.Contains("[Error] - trying to return Row to the wrong pool!"));
}

TEST(GoogleSheetUtilTest, DownloadsTextOrNothing) {
  httplib::Server server;
  // Echoes the X-Sheet header in the body, so the text shows whether the request header arrived.
  server.Get("/sheet", [](const httplib::Request& request, httplib::Response& reply) {
    reply.set_content("a,b\n1," + request.get_header_value("X-Sheet"), "text/csv");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& reply) { reply.status = 404; });
  // Takes whatever port is free, so parallel runs do not collide.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  // The server stops and its thread is joined on every way out, a failed assertion included.
  struct StopServer {
    httplib::Server& server;
    std::thread& thread;
    // The server has to stop first, because the thread sits in listen_after_bind until then and
    // join would wait forever. Declared after the thread, this object is destroyed before it; a
    // std::thread destroyed while joinable ends the program.
    ~StopServer() {
      server.stop();
      if (thread.joinable()) thread.join();
    }
  } stopServer{server, thread};
  // Waits by the clock, not by a count of steps: a loaded machine answers late, not never.
  const auto waitFor = [](const auto& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Nothing else runs a main loop here, so the wait itself polls the client and steps the
      // world.
      engine::HttpClient::Shared().Poll();
      engine::World::Main().Step(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  const auto run = [&waitFor](auto& task) { waitFor([&task] { return task.IsDone(); }); };

  auto ok = GoogleSheetUtil::DownloadDataTaskAsync(base + "/sheet",
                                                   engine::OrderedMap<std::string, std::string>{{"X-Sheet", "2"}});
  run(ok);
  // The wait can also end by its deadline, so the result is read only once the task is done.
  ASSERT_TRUE(ok.IsDone());
  EXPECT_EQ(ok.Result(), "a,b\n1,2");
  auto missing = GoogleSheetUtil::DownloadDataTaskAsync(base + "/missing", std::nullopt);
  run(missing);
  ASSERT_TRUE(missing.IsDone());
  // A 404 still completes the task, with no text instead of an error page.
  EXPECT_FALSE(missing.Result().has_value());

  // Two layers: the outer optional tells that the callback ran, the inner whether it brought text.
  std::optional<std::optional<std::string>> received;
  GoogleSheetUtil::DownloadDataTask(base + "/sheet", [&](std::optional<std::string> text) { received = text; });
  waitFor([&received] { return received.has_value(); });
  ASSERT_TRUE(received.has_value());
  // No header was sent this time, so nothing follows the last comma.
  EXPECT_EQ(**received, "a,b\n1,");

  auto done = GoogleSheetUtil::GetAwaiter(engine::HttpClient::Shared().Get(base + "/sheet"));
  run(done);
  EXPECT_TRUE(done.IsDone());
}

}  // namespace
