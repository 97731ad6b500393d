// Shared set-up of the canvas popup tests: an application root with the ad
// wrapper, the segment settings and the reward table, and touches on screen
// points. Test code only.
#pragma once
#include "app/GameController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

class UITest : public engine::EngineTest {
 protected:
  // A root that has started (its Start publishes it), with the segment rule set or not.
  GameController* MakeRoot(bool isShowInterOnCloseAllPopup) {
    auto* go = new engine::GameObject("GameController");
    go->SetActive(false);
    auto* root = go->AddComponent<GameController>();
    auto* segments = go->AddComponent<SegmentController>();
    segments->segments.resize(1);
    segments->segments[0].adsData.config.interstitials.isShowInterOnCloseAllPopup = isShowInterOnCloseAllPopup;
    root->segmentController = segments;
    root->admobAds = go->AddComponent<AdmobAds>();
    auto* data = go->AddComponent<DataContains>();
    data->giftDatabase = engine::Resources::Load<GiftDatabase>("Prefab/Manager/GiftDatabase");
    root->dataContains = data;
    go->SetActive(true);
    Step();
    return GameController::Instance();
  }
  engine::Canvas* MakeCanvas(const std::string& name) {
    auto* go = new engine::GameObject(name);
    go->AddComponent<engine::RectTransform>();
    auto* c = go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::GraphicRaycaster>();
    return c;
  }
  // The screen point at the middle of an object's rectangle.
  static engine::Vector2 Centre(engine::Component* c) {
    engine::Vector3 corners[4];
    c->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  using EngineTest::Tap;
  void Tap(const engine::Vector2& p) { Tap(p.x, p.y); }
  // Steps frames of dt until the condition holds (at most `limit` seconds); the seconds it took.
  template <class Fn>
  double StepUntil(Fn&& done, double limit, double dt = 1.0 / 60) {
    double t = 0;
    while (!done() && t < limit) {
      Step(1, dt);
      t += dt;
    }
    return t;
  }
};
