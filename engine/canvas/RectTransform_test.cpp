#include "engine/canvas/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/canvas/GridLayoutGroup.h"
#include "engine/scene/DataObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class RectTransformCloneTest : public EngineTest {
 protected:
  // A template: a canvas object with a hidden row holding a placed label spot and a hidden placed mark.
  GameObject* Build() {
    prefab.node = nlohmann::json::parse(R"({"name": "Box", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Row", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [160, 160]}],
       "children": [
        {"name": "Value", "components": [{"type": "RectTransform", "anchoredPosition": [0, -56]}]},
        {"name": "Mark", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [56, 56]}]}]}]})");
    prefab.source = "test";
    return Instantiate(static_cast<const Object*>(&prefab));
  }
  Prefab prefab;
};

// Objects under an inactive parent never woke; a clone of them must keep
// where they were authored, shown or hidden.
TEST_F(RectTransformCloneTest, AClonedNeverShownRowKeepsItsChildrensAuthoredPlaces) {
  GameObject* box = Build();
  ASSERT_NE(box, nullptr);
  GameObject* row = box->transform()->Find("Row")->gameObject();
  GameObject* clone = Instantiate(row, box->transform());
  ASSERT_NE(clone, nullptr);
  clone->SetActive(true);
  Transform* mark = clone->transform()->Find("Mark");
  mark->gameObject()->SetActive(true);
  Step();
  auto at = [](Transform* t) { return t->GetComponent<RectTransform>()->anchoredPosition(); };
  EXPECT_FLOAT_EQ(at(clone->transform()->Find("Value")).y, -56);
  EXPECT_FLOAT_EQ(at(mark).x, 56);
  EXPECT_FLOAT_EQ(at(mark).y, 56);
}

TEST_F(RectTransformCloneTest, AGridPlacesItsShownChildrenInCentredRowsOfItsCells) {
  auto* go = new GameObject("Grid");
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {500, 400};
  auto* grid = go->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {20, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) {
    auto* c = new GameObject("Cell");
    c->transform()->SetParent(go->transform(), false);
    cells.push_back(c->AddComponent<RectTransform>());
  }
  cells[5]->gameObject()->SetActive(false);  // hidden cells take no place
  EXPECT_EQ(grid->Columns(), 4);             // (500 + 20) / 120
  grid->SetLayout();
  // Four on the first row, one centred on the second.
  const float expected[5][2] = {{-180, 55}, {-60, 55}, {60, 55}, {180, 55}, {0, -55}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(cells[static_cast<size_t>(i)]->anchoredPosition().x, expected[i][0]);
    EXPECT_FLOAT_EQ(cells[static_cast<size_t>(i)]->anchoredPosition().y, expected[i][1]);
    EXPECT_FLOAT_EQ(cells[static_cast<size_t>(i)]->sizeDelta.x, 100);
  }
  grid->constraintCount = 2;
  grid->SetLayout();
  EXPECT_FLOAT_EQ(cells[4]->anchoredPosition().x, 0);  // alone on the third row
  EXPECT_FLOAT_EQ(cells[4]->anchoredPosition().y, -110);
}

}  // namespace
}  // namespace engine
