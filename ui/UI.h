// The screen base of the widget-toolkit screens: every full screen, popup,
// dialog and curtain is a UI on the root of a template under "Prefab/UI/"
// named after its class. The class keeps, for all screens at once, the stack
// of open screens (bottom first), the focus (its top, the only screen whose
// OnFocusUpdate runs), the pool of screens hidden instead of destroyed, and
// gives every panel of the open screens a drawing depth in stack order. New
// screens go under the UI root of the current channel; a closed screen is
// destroyed one second after it closed unless it is pooled.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Int32Tool.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITweener.h"

class UI : public engine::Component {
 public:
  enum class RootChannel { _2D = 0, _3D = 1 };

  // A group of toggles read as one index.
  struct ToggleController {
    std::vector<engine::Ref<engine::UIToggle>> toggles;
    // The first toggle that is on; 0 when none is.
    int value() const;
    void set_value(int v) { Set(toggles, v); }
    static void Set(const std::vector<engine::Ref<engine::UIToggle>>& toggles, int index);
    template <class T>
    T ToEnum() const {
      return Int32Tool::ToEnum<T>(value());
    }
    template <class F>
    static void Declare(F& f) {
      f.field("toggles", &ToggleController::toggles);
    }
  };
  // A group of widget tweeners played as one.
  struct TweenersController {
    std::vector<engine::Ref<engine::UITweener>> tweeners;
    void PlayForward();
    void Stop();
    template <class F>
    static void Declare(F& f) {
      f.field("tweeners", &TweenersController::tweeners);
    }
  };
  // Tabs with one content object per tab.
  struct TabController {
    ToggleController tabs;
    std::vector<engine::Ref<engine::GameObject>> contents;
    int tabCount = 0;
    void Initialize(int tab);
    void UpdateContents(int tab);
    template <class F>
    static void Declare(F& f) {
      f.field("tabs", &TabController::tabs);
      f.field("contents", &TabController::contents);
    }
  };

  static inline const std::string ASSET_PATH = "Prefab/UI/";
  static inline const std::string ROOT_2D_NAME = "UI Root (2D)";
  static inline const std::string ROOT_3D_NAME = "UI Root (3D)";
  static inline RootChannel rootChannel = RootChannel::_2D;
  static inline engine::Ref<UI> focus;
  // The frame whose key press a screen or the box stack has handled.
  static inline int keyFrame = -1;
  static inline std::unordered_map<std::string, engine::Ref<UI>> pool;
  static inline std::vector<engine::Ref<UI>> stack;
  static inline int debugStep = 0;

  // Every panel beneath the screen's object, inactive ones included, listed
  // by the template; an embedded screen opened by code adds its own.
  std::vector<engine::Ref<engine::UIPanel>> uiPanels;
  // A screen placed in a scene with this set removes itself when it wakes.
  bool building = false;
  bool isEmbedded = false;
  bool isPool = false;
  bool isClose = false;

  // Opens the screen of class T under parent (the current UI root when
  // null): the pooled one when there is one, else a new one from its
  // template. Null, with a log line naming the path, when there is no template.
  template <class T>
  static T* Show(engine::Component* parent = nullptr) {
    engine::GameObject* go = Open(ClassName<T>(), parent, false);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The pooled screen of that class, made hidden and parked when there is none.
  static UI* PutPool(const std::string& name, engine::Component* parent);
  void Close();
  static bool IsNullOrClose(const UI* ui) { return engine::IsNull(ui) || ui->isClose; }
  // True when a screen on the stack has an object of that name.
  static bool IsNullOrClose(const std::string& name);
  // Moves an open screen in the stack (see the rules in UI.cpp).
  void set_stackIndex(int position);
  bool visible() const { return visible_; }
  void set_visible(bool v);

  static engine::Transform* root();
  static engine::Transform* root2D();
  static engine::Transform* root3D();
  // The camera on the child named "Camera" of the current root.
  static engine::Camera* camera();
  static std::string debugStepString();
  // Gives a button's colours a new alpha at once (0 to 1, or 0 to 255).
  static void SetButtonColor(engine::UIButton* button, float alpha);
  static void SetButtonColor(engine::UIButton* button, int alpha) { SetButtonColor(button, alpha / 255.0f); }

  template <class T>
  static const std::string& ClassName() {
    static const std::string none;
    const engine::TypeInfo* info = engine::TypeRegistry::Find(std::type_index(typeid(T)));
    return info ? info->name : none;
  }

  void Awake() override { BaseWakeUp(); }
  void OnEnable() override { OnActivate(); }
  void OnDisable() override { OnDeactivate(); }
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    f.field("uiPanels", &UI::uiPanels);
    f.field("building", &UI::building);
    f.method("DestroyClosed", &UI::DestroyClosed);
  }

 protected:
  virtual void OnActivate() { visible_ = gameObject()->activeSelf(); }
  virtual void OnDeactivate() { visible_ = gameObject()->activeSelf(); }
  virtual void OnFocusUpdate() {}
  virtual void OnLeave() {}
  virtual void OnReturn() {}
  virtual void OnClose() {}
  // The base wake-up: consumes the opener's parameters and registers the screen.
  void BaseWakeUp();

 private:
  static engine::GameObject* Open(const std::string& name, engine::Component* parent, bool pooled);
  static void SetPending(const std::string& name, engine::Component* parent, bool pooled, bool inHierarchy);
  static void ResetPending() { SetPending(std::string(), nullptr, false, true); }
  static void PlaceUnder(engine::GameObject* go, engine::Component* parent);
  static engine::Transform* FindOrMakeRoot(engine::Ref<engine::Transform>& cache, const std::string& name);
  static void InstallReset();
  void Regstration(bool inHierarchy);
  void PoolRegstration(const std::string& name);
  UI* FindRootUI();
  static void PanelUpdate();
  bool OnStack() const;
  void DestroyClosed();

  bool visible_ = false;
  static inline std::string pendingName_;
  static inline engine::Ref<engine::Component> pendingParent_;
  static inline bool pendingPool_ = false;
  static inline bool pendingHierarchy_ = true;
  static inline engine::Ref<engine::Transform> root2D_;
  static inline engine::Ref<engine::Transform> root3D_;
};
