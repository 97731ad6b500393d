// The box stack of the canvas popup boxes, one controller per scene: pushes
// and pops boxes, gives popup boxes their sorting orders (20, 60, 100, ...
// from the bottom), keeps the table of saved boxes that reopen after a scene
// load, the escape lock of the waiting box, the back-key procedure, and the
// loading of boxes from templates on demand.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/ResourceRequest.h"
#include "ui/BaseBox.h"
#include "ui/BaseScene.h"

class BoxController : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr int BASE_INDEX_LAYER = 20;

  engine::Ref<BaseScene> currentScene;
  std::vector<engine::Ref<BaseBox>> boxStack;  // bottom first
  std::map<std::string, Action> lstActionSaveBox;
  bool isLoadingShow = false;
  bool isLockEscape = false;
  Action actionStackEmty;
  Action actionOnClosedOneBox;

  // The controller of the current scene; one is made when the scene has none.
  static BoxController* Instance();
  // The controller when one exists, else null (nothing is made).
  static BoxController* Existing() { return instance_.get(); }

  // Pushes the box (once: a box already on the stack stays where it is) and re-layers.
  void AddNewBackObj(BaseBox* box);
  // Pops the top box, whichever box asks.
  void Remove();
  // Takes this box off the stack, wherever it is; nothing when it is not on it.
  void Remove(BaseBox* box);
  bool IsShowingPopup() const;
  bool IsEmptyStackBox() const { return boxStack.empty(); }
  void OnStackEmpty();
  void AddBoxSave(const std::string& id, Action callback);
  void RemoveBoxSave(const std::string& id);
  // Calls every saved box's reopen callback; true when at least one ran.
  bool OpenBoxSave();
  virtual void ProcessBackBtn();
  // Whether the top box lies above every open widget screen (or none is
  // open), so the back key is the box stack's to handle.
  bool BackKeyIsOurs() const;
  virtual void OnPressEscapeStackEmpty();
  void DebugStack() const;

  // Loads and clones a box template when no instance is given, then hands the
  // box over: OnLoadedFirst for a new clone, then OnLoaded.
  void GetBoxAsync(BaseBox* instance, std::function<void(BaseBox*)> OnLoadedFirst,
                   std::function<void(BaseBox*)> OnLoaded, const std::string& resourcePath);
  // The same without a routine, with the waiting box shown while it loads.
  template <class T>
  void GetBoxAsync(T* instance, std::function<void(T*)> OnLoadedFirst, std::function<void(T*)> OnLoaded,
                   const std::string& resourcePath);

  void Awake() override;
  // The scene is loaded and running by the controller's first frame: the back
  // key works from then on.
  void Start() override { isLoadingShow = false; }
  void OnDestroy() override;
  void Update() override;

 private:
  void SettingOderLayerPopup();
  void OnSceneLoaded();
  static void ShowLoadWaiting();
  static void HideLoadWaiting();
  engine::Routine LoadBox(engine::Ref<BaseBox> instance, std::function<void(BaseBox*)> OnLoadedFirst,
                          std::function<void(BaseBox*)> OnLoaded, std::string resourcePath);
  static inline engine::Ref<BoxController> instance_;
  int sceneLoadedHandle_ = 0;
};

template <class T>
void BoxController::GetBoxAsync(T* instance, std::function<void(T*)> OnLoadedFirst, std::function<void(T*)> OnLoaded,
                                const std::string& resourcePath) {
  if (instance) {
    if (OnLoaded) OnLoaded(instance);
    return;
  }
  ShowLoadWaiting();
  engine::Resources::LoadAsync(resourcePath, [OnLoadedFirst, OnLoaded](engine::Object* asset) {
    HideLoadWaiting();
    engine::GameObject* clone = asset ? engine::Instantiate(asset) : nullptr;
    T* box = clone ? clone->GetComponent<T>() : nullptr;
    if (OnLoadedFirst) OnLoadedFirst(box);
    if (OnLoaded) OnLoaded(box);
  });
}
