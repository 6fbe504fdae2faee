/*
 * Checks what renderers report rather than any drawn image: their sorting layer, their place in a
 * camera's draw list and their world bounds, along with the rules of the line and mesh data behind
 * them. Apart from the mesh test, each test builds an Engine first, then game objects whose
 * components it sets up and reads back. The layer table and the current render world are reached
 * through static calls, so a test counts on its own Engine to start with the default layers and an
 * empty world.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderWorld.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"

using namespace engine;

namespace {

// No sprite is assigned, so the draw order test relies on renderers being listed even without a
// picture.
SpriteRenderer* MakeSprite(const std::string& name, const Vector3& position, int layerId = 0,
                           int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sortingLayerID = layerId;
    r->sortingOrder = order;
    return r;
}

std::vector<std::string> Names(const std::vector<Renderer*>& list) {
    std::vector<std::string> out;
    for (Renderer* r : list) out.push_back(r->gameObject()->name);
    return out;
}

void ExpectBounds(const Bounds& b, const Vector3& min, const Vector3& max) {
    EXPECT_EQ(b.min(), min) << b.min().x << ", " << b.min().y << ", " << b.min().z;
    EXPECT_EQ(b.max(), max) << b.max().x << ", " << b.max().y << ", " << b.max().z;
}

}  // namespace

TEST(SortingLayersTest, TableFromDataWithLookupsAndChecks) {
    Engine engine;
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Interactable"}));
    SortingLayers::Set({{5, "Background"}, {0, "Default"}, {9, "Interactable"}});
    EXPECT_EQ(SortingLayers::NameToID("Interactable"), 9);
    EXPECT_EQ(SortingLayers::NameToID("Nope"), -1);
    EXPECT_EQ(SortingLayers::IDToName(5), "Background");
    EXPECT_EQ(SortingLayers::IDToName(77), "");
    // The value is the place in the table, not the id: 5 stands first and gives 0, 9 stands third
    // and gives 2. The unknown 77 gets 1, the place of id 0.
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(5), 0);
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(9), 2);
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(77), 1) << "unknown ids draw as Default";

    using Table = std::vector<SortingLayer>;
    // In turn: no layer with id 0, one id used twice, one name used twice, and an empty name.
    for (const Table& bad : {Table{{1, "A"}}, Table{{0, "Default"}, {0, "B"}},
                             Table{{0, "Default"}, {1, "Default"}}, Table{{0, "Default"}, {1, ""}}})
        EXPECT_THROW(SortingLayers::Set(bad), std::invalid_argument);
    EXPECT_EQ(SortingLayers::layers().size(), 3u) << "a refused table changes nothing";
}

TEST(SortingLayersTest, RendererLayerByNameAndId) {
    Engine engine;
    SpriteRenderer* r = MakeSprite("r", {});
    r->SetSortingLayerName("Interactable");
    // Interactable has id 1 in the default table. A test run earlier in the same process may have
    // set it to 9, so a new Engine has to bring the defaults back.
    EXPECT_EQ(r->sortingLayerID, 1);
    EXPECT_EQ(r->sortingLayerName(), "Interactable");
    LogCapture log;
    // An unknown name keeps the old layer and logs one warning instead of throwing.
    r->SetSortingLayerName("Missing");
    EXPECT_EQ(r->sortingLayerID, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Missing"), 1);
    r->sortingLayerID = 0;
    EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST(DrawOrderTest, LayerThenOrderThenSortAxisThenEnabling) {
    Engine engine;
    GameObject* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Camera>();
    MakeSprite("front-layer", {0, 0, 5}, 1, -10);
    MakeSprite("order2", {0, 0, 0}, 0, 2);
    MakeSprite("far", {0, 0, 3}, 0, 1);
    MakeSprite("near", {0, 0, -3}, 0, 1);
    MakeSprite("tieA", {0, 0, 1}, 0, 1);
    MakeSprite("tieB", {0, 0, 1}, 0, 1);
    SpriteRenderer* hidden = MakeSprite("hidden", {}, 0, 0);
    hidden->SetEnabled(false);
    // The layer outweighs the order, so front-layer comes last despite its -10, and order2 follows
    // the sprites of order 1. Among those, z runs 3, 1, 1, -3 from far to near, and the two ties
    // keep the order in which they were enabled. The disabled sprite is left out.
    EXPECT_EQ(Names(RenderWorld::Current().DrawList(*cam)),
              (std::vector<std::string>{"far", "tieA", "tieB", "near", "order2", "front-layer"}));

    // A top-down axis: higher up is drawn first, so lower objects cover it.
    cam->transparencySortAxis = {0, 1, 0};
    // The result is dropped on purpose: a list now exists for the new axis, and the next call must
    // still notice that the objects have moved.
    RenderWorld::Current().DrawList(*cam);
    // Only y differs after this, 9 for near and 0 for the other three, so near goes first and the
    // rest fall back to enabling order.
    for (const char* n : {"far", "near", "tieA", "tieB"})
        GameObject::Find(n)->transform()->SetPosition(
            {0, n == std::string("near") ? 9.0f : 0.0f, 0});
    EXPECT_EQ(Names(RenderWorld::Current().DrawList(*cam)),
              (std::vector<std::string>{"near", "far", "tieA", "tieB", "order2", "front-layer"}));
}

TEST(RendererBoundsTest, SpriteMeshAndLine) {
    Engine engine;
    auto tex = std::make_shared<Texture2D>(200, 100);
    SpriteRenderer* sr = MakeSprite("s", {10, 0, 2});
    // 200 by 100 pixels at 100 per unit make 2 by 1 units, and the scale turns that into 4 by 3.
    // With the pivot at the lower left, the box grows right and up from (10, 0).
    sr->sprite = Sprite::Create(tex, Rect(0, 0, 200, 100), {0, 0}, 100);
    sr->transform()->SetLocalScale({2, 3, 1});
    ExpectBounds(sr->bounds(), {10, 0, 2}, {14, 3, 2});
    // The flip mirrors around the pivot, not the middle of the picture, so x 10 to 14 becomes 6 to
    // 10.
    sr->flipX = true;
    ExpectBounds(sr->bounds(), {6, 0, 2}, {10, 3, 2});

    GameObject* m = GameObject::Create("m");
    m->transform()->SetPosition({1, 1, 0});
    auto* mf = m->AddComponent<MeshFilter>();
    auto* mr = m->AddComponent<MeshRenderer>();
    // Without a mesh the bounds shrink to a point at the object's position.
    ExpectBounds(mr->bounds(), {1, 1, 0}, {1, 1, 0});
    mf->mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v{{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
    // The bounds follow the vertices alone, as no triangles are set: a largest corner of (2, 4)
    // plus the position (1, 1) gives (3, 5).
    mf->mesh->SetVertices(v);
    ExpectBounds(mr->bounds(), {1, 1, 0}, {3, 5, 0});

    GameObject* l = GameObject::Create("l");
    l->transform()->SetPosition({5, 5, 0});
    auto* line = l->AddComponent<LineRenderer>();
    line->startWidth = 0.5f;
    line->endWidth = 1.0f;
    line->SetPositions({{0, 0, 0}, {2, 1, 0}});
    // Half of the larger width, 0.5, is added on every side in x and y but not in z. The points
    // count as world positions, so the object's place at (5, 5) plays no part.
    ExpectBounds(line->bounds(), {-0.5f, -0.5f, 0}, {2.5f, 1.5f, 0});
    line->useWorldSpace = false;
    // Now the position is added: x runs from 5 - 0.5 to 5 + 2 + 0.5.
    ExpectBounds(line->bounds(), {4.5f, 4.5f, 0}, {7.5f, 6.5f, 0});
}

TEST(LineRendererTest, PointsWidthsAndColours) {
    Engine engine;
    auto* line = GameObject::Create("l")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {3, 4, 0});
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    EXPECT_EQ(line->GetPosition(1), Vector3(3, 4, 0));
    // Valid indices run from 0 to the count less one, so 2 is already outside.
    EXPECT_THROW(line->SetPosition(2, {}), std::out_of_range);
    EXPECT_THROW(line->GetPosition(-1), std::out_of_range);
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
    line->startWidth = 1;
    line->endWidth = 3;
    line->startColor = Color::black();
    line->endColor = Color::white();
    // Halfway from 1 to 3, as width and colour are blended evenly along the line.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 2);
    EXPECT_EQ(line->ColorAt(0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(MeshTest, SettersKeepTheMeshWhole) {
    Mesh mesh;
    std::vector<Vector3> quad{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<int> tris{0, 1, 2, 0, 2, 3};
    // Vertices go in first because the later setters are checked against their number.
    mesh.SetVertices(quad);
    mesh.SetUVs(uv);
    mesh.SetTriangles(tris);
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 0));

    std::vector<int> badIndex{0, 1, 4};
    std::vector<int> notThree{0, 1};
    std::vector<Vector2> fewUv{{0, 0}};
    std::vector<Vector3> three{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Four vertices allow indices 0 to 3, triangles need indices in threes, and uvs must match the
    // vertices in number.
    EXPECT_THROW(mesh.SetTriangles(badIndex), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(notThree), std::invalid_argument);
    EXPECT_THROW(mesh.SetUVs(fewUv), std::invalid_argument);
    EXPECT_THROW(mesh.SetVertices(three), std::invalid_argument) << "triangles name vertex 3";
    // Clearing drops the old triangles, so the same three vertices that were just refused are now
    // accepted.
    mesh.Clear();
    mesh.SetVertices(three);
    EXPECT_EQ(mesh.vertexCount(), 3);
}
