/*
 * Runs a UI box from opening to closing through its GameObject's active state. Awake sets up the
 * canvas and picks the animation; OnEnable puts the box on BoxController's stack and plays the
 * appearance. Close takes it off the stack and starts the closing, and OnDisable runs the close
 * callbacks. With the scale animation those callbacks come when the half-second shrink ends, not
 * when Close is called.
 */
#include "ui/BaseBox.h"

#include "app/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/BoxController.h"

using namespace engine;

void BaseBox::Awake() {
  popupCanvas = GetComponent<Canvas>();
  if (popupCanvas && isPopup) {
    popupCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    popupCanvas->worldCamera = Camera::main();
    popupCanvas->set_sortingLayerName("Popup");
  }
  // A box of the stack lies above what was shown before it, whatever canvases the scene's screens use.
  if (popupCanvas && !isNotStack) popupCanvas->stacked = true;
  if (mainPanel)
    if (auto* anim = mainPanel->GetComponent<TweenAnimation>()) {
      // The authored animation gives the look; it must move while time is held.
      anim->SetIndependentUpdate(true);
      // Turns off the scale and fade tweens of DoAppear and DoClose, so they don't fight the
      // authored animation. OnAppearDone then runs at once, and closing hides the box without a
      // shrink.
      isAnim = false;
    }
  canvasGruop = GetComponent<CanvasGroup>();
  OnAwake();
}

// Runs on each activation, so a reused box joins the stack and calls OnStart again every time it
// is shown.
void BaseBox::OnEnable() {
  if (!isNotStack) {
    if (!isPopup && canvasGroupPanel) canvasGroupPanel->blocksRaycasts = false;
    BoxController::Instance()->AddNewBackObj(this);
  }
  SetIDPopup();
  DoAppear();
  OnStart();
}

void BaseBox::OnDisable() {
  // Moved out and cleared before the call, so it runs once for each time it is set, and the
  // callback may set a new one for the next closing.
  if (Action cb = std::move(OnCloseBox)) {
    OnCloseBox = nullptr;
    cb();
  }
  if (Action cb = std::move(OnCloseBoxSystem)) {
    OnCloseBoxSystem = nullptr;
    cb();
  }
  if (BoxController* c = BoxController::Existing(); c && c->actionOnClosedOneBox) c->actionOnClosedOneBox();
  Debug::Log("Box closed: " + gameObject()->name());
}

void BaseBox::SetIDPopup() {
  const TypeInfo* info = TypeRegistry::Of(*this);
  iDPopup = info ? info->name : std::string();
}

void BaseBox::DoAppear() {
  if (isAnim) {
    if (RectTransform* panel = mainPanel.get()) {
      DOKill(panel->transform());
      panel->transform()->set_localScale(Vector3::zero());
      // The box may be destroyed during the half second, so the callback holds a Ref and tests it.
      Ref<BaseBox> self(this);
      DOScale(panel->transform(), 1, 0.5f)->SetEase(Ease::OutBack)->SetUpdate(true)->OnComplete([self] {
        if (self && self->OnAppearDone) self->OnAppearDone();
      });
    }
    if (CanvasGroup* group = canvasGruop.get()) {
      DOKill(group);
      group->alpha = 0;
      // Unscaled like the panel: a box never sits invisible yet touchable while time is held.
      DOFade(group, 1, 0.25f)->SetUpdate(true);
    }
  } else if (OnAppearDone) {
    OnAppearDone();
  }
  // Undoes what DoClose switched off, for a box that is shown again.
  if (canvasGruop) canvasGruop->interactable = true;
}

void BaseBox::Show() { gameObject()->SetActive(true); }
void BaseBox::ReOpen() { gameObject()->SetActive(true); }

void BaseBox::SaveBox() {
  // Uses the id set by SetIDPopup in OnEnable, and the flag and action from InitBoxSave, so both
  // must have run before.
  if (isBoxSave) BoxController::Instance()->AddBoxSave(iDPopup, actionOpenSaveBox);
}

void BaseBox::RemoveSaveBox() { BoxController::Instance()->RemoveBoxSave(iDPopup); }

void BaseBox::InitBoxSave(bool isBoxSave_, Action actionOpenSaveBox_) {
  isBoxSave = isBoxSave_;
  actionOpenSaveBox = std::move(actionOpenSaveBox_);
}

// Hides the box but leaves it on the stack, with no event and no advert.
void BaseBox::CloseTemp() { DoClose(); }

void BaseBox::Close() {
  if (!isNotStack) BoxController::Instance()->Remove(this);
  DoClose();
  if (isPostEventPopupClose) EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::CLOSE_POPUP);
  ShowCloseAdvert();
}

// A box that posts CLOSE_POPUP shows no advert from here. For the others the box's own flag and
// the current segment's setting must both allow it.
void BaseBox::ShowCloseAdvert() {
  if (!isShowInterOnClose || isPostEventPopupClose) return;
  GameController* root = GameController::Instance();
  if (!root || !root->segmentController || !root->admobAds) return;
  if (!root->segmentController->GetCurrentSegment().adsData.config.interstitials.isShowInterOnCloseAllPopup) return;
  Ref<AdmobAds> ads(root->admobAds.get());
  ads->ShowInterstitialBack(false, "close_box", [ads] {
    if (ads) ads->ShowInterstitialAd(true, [] {}, "", "");
  });
}

// Leaves the stack like Close, but hides at once and skips the event and the advert.
void BaseBox::CloseToPoint(Transform* point) {
  if (!isNotStack) BoxController::Instance()->Remove(this);
  DoCloseToPoint(point);
}

void BaseBox::DoClose() {
  RectTransform* panel = mainPanel.get();
  if (isAnim && panel) {
    DOKill(panel->transform());
    Ref<GameObject> go(gameObject());
    DOScale(panel->transform(), 0, 0.5f)->SetEase(Ease::InBack)->SetUpdate(true)->OnComplete([go] {
      if (go) go->SetActive(false);
    });
  } else {
    gameObject()->SetActive(false);
  }
  // Takes effect at once, while the panel may still be shrinking, so its controls cannot be used
  // during the closing.
  if (canvasGruop) canvasGruop->interactable = false;
  if (!isPopup && canvasGroupPanel) canvasGroupPanel->blocksRaycasts = true;
}

void BaseBox::DoCloseToPoint(Transform*) {
  gameObject()->SetActive(false);
  if (!isPopup && canvasGroupPanel) canvasGroupPanel->blocksRaycasts = true;
}

void BaseBox::DestroyBox() {
  if (OnCloseBox) OnCloseBox();
  engine::Destroy(gameObject());
}

// The caller's index is advanced by 40 for each popup with a canvas: from 0, the first gets
// BASE_INDEX_LAYER and the next BASE_INDEX_LAYER + 40. Other boxes leave the index alone and are
// ordered by the sequence of calls, each becoming the last sibling.
void BaseBox::ChangeLayerHandle(int& indexInStack) {
  if (isPopup) {
    Canvas* canvas = popupCanvas.get();
    if (!canvas) return;
    canvas->sortingOrder = indexInStack + BoxController::BASE_INDEX_LAYER;
    canvas->planeDistance = 5;
    if (OnChangeLayer) OnChangeLayer(canvas->sortingLayerID());
    indexInStack += 40;
  } else if (contentPanel) {
    transform()->SetAsLastSibling();
  }
}
