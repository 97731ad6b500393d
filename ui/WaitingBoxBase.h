// What the two busy indicators of the canvas layer share: a status text, an
// optional cancel button, a single time-out on unscaled time and a show
// counter for overlapping users. Showing sets the box controller's escape
// lock. They never enter the box stack: showing is activating the object and
// hiding is deactivating it.
#pragma once
#include <functional>
#include <string>

#include "core/SceneObjectTool.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/core/Timer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class WaitingBoxBase : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr float DEFAULT_TIMEOUT = 40;

  Action action;
  engine::Ref<engine::Text> msgText;
  engine::Disposable _waitDispose;
  engine::Ref<engine::Button> cancelButton;
  Action onClickCancel;
  int _showQueue = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("msgText", &WaitingBoxBase::msgText).field("cancelButton", &WaitingBoxBase::cancelButton);
  }

  // Starts (or restarts) the single time-out.
  void TimeOut(float time);
  void HideWaiting(bool isLockEscape = false);
  // One more user; the box stays up until every user has hidden it.
  void HideQueue();
  void ShowCancelButton();
  void HideCancelButton();
  void SetCancelButton(Action callback) { onClickCancel = std::move(callback); }
  void OnDestroy() override;

 protected:
  // The common part of every show.
  void Show(bool useTimeout, const std::string& status, bool isShowCancelButton);
  // The look switch of the full-size box (none for the small one).
  virtual void ApplyLook() {}
  // Wires the cancel button to onClickCancel; done once, on the first set-up.
  void WireCancelButton();
  // The one box of a kind: made from its template on first use, then activated.
  template <class T>
  static T* SetupInstance(engine::Ref<T>& instance, const char* templatePath);

 private:
  static void ReportMissing(const char* templatePath);
};

template <class T>
T* WaitingBoxBase::SetupInstance(engine::Ref<T>& instance, const char* templatePath) {
  if (!instance) {
    T* box = SceneObjectTool::InstantiateResources<T>(templatePath);
    if (!box) {
      ReportMissing(templatePath);
      return nullptr;
    }
    instance = box;
    box->WireCancelButton();
    box->_showQueue = 0;
  }
  instance->gameObject()->SetActive(true);
  return instance.get();
}
