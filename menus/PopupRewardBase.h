// The reward list popup: a canvas box listing rewards (picture or animation,
// amount, unlimited mark) above one claim button. The opener's claim action
// runs once per showing, whether the player claims or closes the box.
#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "menus/RewardElement.h"
#include "services/GiftDatabase.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "ui/BaseBox.h"

class PopupRewardBase : public BaseBox {
 public:
  static constexpr int GRID_SWITCH_COUNT = 9;  // more rewards than this use the large grid
  static constexpr float LARGE_CELL = 240;
  static constexpr float LARGE_SPACING_X = 20, LARGE_SPACING_Y = 80;
  static constexpr float ICON_SCALE = 1.5f;
  static constexpr float CLAIM_DELAY = 0.8f;

  static inline engine::Ref<PopupRewardBase> instance;

  engine::Ref<RewardElement> rewardPrefab, smallRewardPrefab;
  bool smallReward = false;
  engine::Ref<engine::Transform> contentPool;
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Canvas> canvasRewardContent;
  // The particle effects over the popup, each on its own canvas.
  std::vector<engine::Ref<engine::Canvas>> parslayer;
  engine::Ref<engine::AudioClip> rewardClip;

  bool isClickedClaim = false, isClosing = false, isX2Reward = false, isAddValueItem = false;
  Action actionMoreClaim;

  template <class F>
  static void Declare(F& f) {
    BaseBox::Declare(f);
    f.field("rewardPrefab", &PopupRewardBase::rewardPrefab).field("smallRewardPrefab", &PopupRewardBase::smallRewardPrefab);
    f.field("smallReward", &PopupRewardBase::smallReward).field("contentPool", &PopupRewardBase::contentPool);
    f.field("claimBtn", &PopupRewardBase::claimBtn).field("canvasRewardContent", &PopupRewardBase::canvasRewardContent);
    f.field("parslayer", &PopupRewardBase::parslayer).field("rewardClip", &PopupRewardBase::rewardClip);
    f.method("Claim", &PopupRewardBase::Claim);
  }

  // Makes the popup from its template on first use; the arguments are not read.
  static PopupRewardBase* Setup(bool smallReward, bool isSaveBox, Action actionOpenBoxSave);

  virtual void Init() {}
  void InitState(bool _smallReward) { smallReward = _smallReward; }
  PopupRewardBase* Show(const std::vector<GiftRewardShow>& reward, Action actionClaim);
  using BaseBox::Show;

  void Claim();
  void ClaimSuccess();
  // Claims after a short wait of game time.
  void ClaimWithDelay();

  RewardElement* GetRewardElement();
  void ClearPool();
  static engine::Sprite* GetIcon(GiftType type);
  static engine::Prefab* GetAnim(GiftType type);

  const std::vector<GiftRewardShow>& rewards() const { return _reward; }
  const std::vector<engine::Ref<RewardElement>>& pool() const { return _poolReward; }

 protected:
  // Makes a box of type T from the template on first use.
  template <class T>
  static T* MakeFromTemplate(const char* path);

 private:
  void OnClosing();
  engine::Routine ClaimAfterDelay();

  std::vector<engine::Ref<RewardElement>> _poolReward;
  std::vector<GiftRewardShow> _reward;
  Action _actionClaim;
  engine::Coroutine showBtnClaimIE;
};

template <class T>
T* PopupRewardBase::MakeFromTemplate(const char* path) {
  engine::GameObject* go = SceneObjectTool::InstantiateResources(path);
  T* box = go ? go->GetComponent<T>() : nullptr;
  if (!box) {
    engine::Debug::LogError(std::string("Reward popup: the template \"") + path + "\" holds no reward box");
    if (go) engine::Destroy(go);
    return nullptr;
  }
  return box;
}
