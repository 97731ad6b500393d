// The short cover put over the game before an app-open advert: a spinner
// that makes one full turn in 0.5 s of real time (the time scale is 0 while
// the cover is up). When it starts it hides the medium rectangle and, 0.5 s
// later, raises ShowAds; when the turn completes it raises LoadEnd and
// deactivates itself.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class FakeLoading : public engine::Component {
 public:
  static constexpr float TURN_TIME = 0.5f;
  static constexpr float SHOW_ADS_DELAY = 0.5f;

  engine::Ref<engine::Image> imgLoading;
  engine::Event<> ShowAds;
  engine::Event<> LoadEnd;

  template <class F>
  static void Declare(F& f) {
    f.field("imgLoading", &FakeLoading::imgLoading);
  }

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  float turned_ = 0;    // real seconds of the turn
  float sinceStart_ = 0;
  bool turning_ = false;
  bool showAdsDue_ = false;
};
