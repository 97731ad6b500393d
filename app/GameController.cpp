/*
 * Starts the application root. Start publishes the instance and keeps the object across scene
 * loads, then Init brings up the segment settings, the consent flow and the boot component. A
 * missing component is logged and the others still start; the ad wrapper follows later, from the
 * consent callback.
 */
#include "app/GameController.h"

#include "core/SceneObjectTool.h"
#include "engine/scene/Content.h"
#include "engine/core/Debug.h"
#include "services/TavroUMP.h"

REGISTER_COMPONENT(GameController);

void GameController::Start() {
  // Published before Init, so whatever starts there can already reach the root through Instance().
  instance_ = this;
  SceneObjectTool::DontDestroyOnLoad(gameObject());
  Init();
}

void GameController::Init() {
  if (segmentController)
    segmentController->Init();
  else
    engine::Debug::LogError("GameController: no segment settings are attached");
  if (admobAds) {
    // The adverts start once the consent is decided, with what the player chose.
    engine::Ref<GameController> self(this);
    // Set before the form is requested, so the consent flow has its host from the start.
    TavroUMP::routineHost = this;
    // The answer can arrive frames later, so the callback holds a reference it can test instead of
    // a bare pointer to the root.
    TavroUMP::ShowConsentForm([self](bool) {
      if (self && self->admobAds) self->admobAds->Init();
    });
  } else
    engine::Debug::LogError("GameController: no ad wrapper is attached");
  if (preInitialize)
    preInitialize->Init();
  else
    engine::Debug::LogError("GameController: no boot component is attached");
}

const AdsSegmentData::InterstitialsAds& GameController::Interstitials() {
  // Static, so the reference returned for a missing root stays valid after the call.
  static const AdsSegmentData::InterstitialsAds none;
  GameController* root = Instance();
  if (!root || !root->segmentController) return none;
  return root->segmentController->GetCurrentSegment().adsData.config.interstitials;
}
