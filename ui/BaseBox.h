// Base of the canvas popup boxes: a box on the root of a template shows itself
// by becoming active, which pushes it onto the box stack of BoxController,
// gives it its sorting order and plays its appear animation; closing takes it
// off the stack, plays the close animation and may post the close event or
// ask the ad wrapper for an interstitial. The tweens run on unscaled time.
#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class BaseBox : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::RectTransform> mainPanel;
  engine::Ref<engine::RectTransform> contentPanel;
  bool isNotStack = false;
  bool isPopup = false;
  bool isAnim = true;
  engine::Ref<engine::Canvas> popupCanvas;
  engine::Ref<engine::CanvasGroup> canvasGroupPanel;
  bool isBoxSave = false;
  bool isShowInterOnClose = true;
  std::string iDPopup;
  Action OnCloseBox;
  Action OnCloseBoxSystem;
  std::function<void(int)> OnChangeLayer;
  Action actionOpenSaveBox;
  bool isPostEventPopupClose = false;
  engine::Ref<engine::CanvasGroup> canvasGruop;
  Action OnAppearDone;

  template <class F>
  static void Declare(F& f) {
    f.field("mainPanel", &BaseBox::mainPanel).field("contentPanel", &BaseBox::contentPanel);
    f.field("isNotStack", &BaseBox::isNotStack).field("isPopup", &BaseBox::isPopup).field("isAnim", &BaseBox::isAnim);
    f.field("canvasGroupPanel", &BaseBox::canvasGroupPanel).field("isBoxSave", &BaseBox::isBoxSave);
    f.field("isShowInterOnClose", &BaseBox::isShowInterOnClose);
    f.field("isPostEventPopupClose", &BaseBox::isPostEventPopupClose);
    f.method("Show", &BaseBox::Show).method("ReOpen", &BaseBox::ReOpen).method("Close", &BaseBox::Close);
    f.method("CloseTemp", &BaseBox::CloseTemp).method("SaveBox", &BaseBox::SaveBox);
    f.method("RemoveSaveBox", &BaseBox::RemoveSaveBox).method("DestroyBox", &BaseBox::DestroyBox);
  }

  virtual void SetIDPopup();
  template <class T>
  T* SetupBase(bool isSaveBox, Action actionOpenBoxSave) {
    InitBoxSave(isSaveBox, std::move(actionOpenBoxSave));
    return nullptr;
  }
  virtual void OnAwake() {}
  virtual void DoAppear();
  virtual void OnStart() {}
  virtual void Show();
  virtual void ReOpen();
  virtual void SaveBox();
  virtual void RemoveSaveBox();
  // Hides the box and leaves it on the stack: no event, no advert.
  virtual void CloseTemp();
  virtual void Close();
  // Closes at once, without animation; the point is not used here.
  virtual void CloseToPoint(engine::Transform* point);
  virtual void DoClose();
  virtual void DoCloseToPoint(engine::Transform* point);
  virtual bool IsActive() { return true; }

  const std::string& GetIDPopup() const { return iDPopup; }
  void InitBoxSave(bool isBoxSave, Action actionOpenSaveBox);
  // Calls OnCloseBox (it stays set) and destroys the box object.
  void DestroyBox();
  // The stack's re-layering visits each box with its running counter.
  void ChangeLayerHandle(int& indexInStack);

  // The wake-up, the activation hook and the deactivation hook.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCloseAdvert();
};
