/*
 * Fills a reward popup from a pool of entries and funnels each way of finishing it into one claim.
 * Show resets the state, stores the opener's action and sets the close hook; the button, the
 * delayed claim and the hook then all end in ClaimSuccess. The flags isClickedClaim and isClosing
 * keep claiming and closing from starting each other again.
 */
#include "menus/PopupRewardBase.h"

#include "app/GameController.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

REGISTER_COMPONENT(PopupRewardBase);

PopupRewardBase* PopupRewardBase::Setup(bool, bool, Action) {
  if (!instance) instance = MakeFromTemplate<PopupRewardBase>("UI/Popups/PopupRewardBase");
  return instance.get();
}

// Clears all listeners of the claim button, including those added elsewhere, so a listener of
// one's own must be added after this call.
PopupRewardBase* PopupRewardBase::Show(const std::vector<GiftRewardShow>& reward, Action actionClaim) {
  if (claimBtn) {
    claimBtn->onClick.RemoveAllListeners();
    claimBtn->onClick.AddListener(this, &PopupRewardBase::Claim);
    claimBtn->interactable = true;
  }
  if (isAnim && mainPanel) {
    Transform* panel = mainPanel->transform();
    panel->set_localScale(Vector3::zero());
    DOScale(panel, 1, 0.5f)->SetEase(Ease::OutBack)->SetUpdate(true);
  }
  BaseBox::Show();
  _actionClaim = std::move(actionClaim);
  // Hides the entries of the last showing first; GetRewardElement reuses only hidden ones, and
  // leftovers would stay in the list.
  ClearPool();
  if (canvasRewardContent) {
    canvasRewardContent->set_sortingLayerName("Popup");
    // With the popup at order 10 the list gets 12 and the particle canvases get 11, between the
    // two.
    canvasRewardContent->sortingOrder = (popupCanvas ? popupCanvas->sortingOrder : 0) + 2;
    if (reward.size() > GRID_SWITCH_COUNT)
      if (auto* grid = canvasRewardContent->GetComponent<GridLayoutGroup>()) {
        grid->cellSize = Vector2(LARGE_CELL, LARGE_CELL);
        grid->spacing = Vector2(LARGE_SPACING_X, LARGE_SPACING_Y);
      }
  }
  for (const GiftRewardShow& r : reward) {
    RewardElement* element = GetRewardElement();
    // Without an entry the rest of the list is not drawn, but the claim still works.
    if (!element) break;
    Sprite* picture = r.icon ? r.icon : GetIcon(r.type);
    Prefab* anim = r.rewardAnim ? r.rewardAnim : GetAnim(r.type);
    element->Init(picture, r.amount, anim, true, r.isUnlimited, false);
    if (element->iconImg) element->iconImg->transform()->set_localScale(Vector3(ICON_SCALE, ICON_SCALE, ICON_SCALE));
  }
  if (canvasRewardContent)
    if (auto* grid = canvasRewardContent->GetComponent<GridLayoutGroup>()) grid->SetLayout();
  _reward = reward;
  // The last showing leaves these set; Claim would ignore the button if this one stayed true.
  isClickedClaim = false;
  isClosing = false;
  Ref<PopupRewardBase> self(this);
  OnCloseBox = [self] {
    if (self) self->OnClosing();
  };
  if (claimBtn) {
    claimBtn->gameObject()->SetActive(true);
    claimBtn->transform()->set_localScale(Vector3::one());
  }
  isX2Reward = false;
  for (const Ref<Canvas>& layer : parslayer)
    if (layer) layer->sortingOrder = (popupCanvas ? popupCanvas->sortingOrder : 0) + 1;
  return this;
}

void PopupRewardBase::Claim() {
  if (!isClickedClaim) ClaimSuccess();
}

void PopupRewardBase::ClaimSuccess() {
  // Set before closing, so that OnClosing finds the claim taken and does not enter here again.
  isClickedClaim = true;
  if (!isClosing) BaseBox::Close();
  // Taken before it runs: a second path to the claim (the close hook, a
  // delayed claim, an action that reopens the box) finds nothing to run.
  if (Action claim = std::move(_actionClaim)) {
    // Cleared before the call: clearing afterwards would wipe a new action stored by a claim that
    // reopens the box.
    _actionClaim = nullptr;
    claim();
  }
  if (claimBtn) claimBtn->interactable = false;
}

void PopupRewardBase::OnClosing() {
  // Tells ClaimSuccess that the box is already on its way out and needs no second Close.
  isClosing = true;
  if (!isClickedClaim) ClaimSuccess();
  if (Action more = std::move(actionMoreClaim)) {
    // Used up by one closing, so it has to be set anew for each showing.
    actionMoreClaim = nullptr;
    more();
  }
}

void PopupRewardBase::ClaimWithDelay() { showBtnClaimIE = StartCoroutine(ClaimAfterDelay()); }

Routine PopupRewardBase::ClaimAfterDelay() {
  co_await Seconds(CLAIM_DELAY);
  ClaimSuccess();
}

// Takes the first hidden entry and makes a new one only when none is left, so the pool grows to
// the longest list shown.
RewardElement* PopupRewardBase::GetRewardElement() {
  for (const Ref<RewardElement>& e : _poolReward)
    if (e && !e->gameObject()->activeSelf()) {
      e->gameObject()->SetActive(true);
      // Pooled entries come back in the order they are asked for.
      e->transform()->SetAsLastSibling();
      return e.get();
    }
  if (!rewardPrefab) {
    Debug::LogError("Reward popup: no entry template");
    return nullptr;
  }
  RewardElement* made = Instantiate(rewardPrefab.get(), contentPool ? contentPool.get() : transform());
  if (!made) return nullptr;
  made->gameObject()->SetActive(true);
  _poolReward.emplace_back(made);
  return made;
}

void PopupRewardBase::ClearPool() {
  for (const Ref<RewardElement>& e : _poolReward)
    if (e) {
      e->ReleaseAnim();
      e->gameObject()->SetActive(false);
    }
}

Sprite* PopupRewardBase::GetIcon(GiftType type) {
  GameController* root = GameController::Instance();
  if (!root || !root->dataContains || !root->dataContains->giftDatabase) return nullptr;
  return root->dataContains->giftDatabase->GetIconItem(type);
}

Prefab* PopupRewardBase::GetAnim(GiftType type) {
  GameController* root = GameController::Instance();
  if (!root || !root->dataContains || !root->dataContains->giftDatabase) return nullptr;
  return root->dataContains->giftDatabase->GetAnimItem(type);
}
