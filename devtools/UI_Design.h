// Authored layout presets of the developer tools: each resizes a scroll list
// or a popup frame built with the widget toolkit to set dimensions.
#pragma once
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class UI_Design : public EasyDataAsset<UI_Design> {
 public:
  static constexpr const char* ASSET_PATH = "Prefab/UI/UI_Design";

  class UI_DesignBase {
   public:
    std::string name;
    std::vector<engine::Ref<engine::Transform>> prefabs;  // the templates the preset belongs to
    virtual ~UI_DesignBase() = default;
    virtual void Update(engine::GameObject* targetRoot);
  };

  // A fixed scroll list: the panel, its background and its scroll bar.
  class FixList {
   public:
    std::string name;
    std::vector<std::string> gameObjectPaths;
    float YOffset = 0, width = 0, height = 0, scrollBarHeightOffset = 0;

    void UpdateAll();
    void Update(engine::GameObject* targetRoot);

    template <class F>
    static void Declare(F& f) {
      f.field("name", &FixList::name).field("gameObjectPaths", &FixList::gameObjectPaths);
      f.field("YOffset", &FixList::YOffset).field("width", &FixList::width).field("height", &FixList::height);
      f.field("scrollBarHeightOffset", &FixList::scrollBarHeightOffset);
    }
  };

  // A popup holding a scroll list: frame, inner frame, title and quit button.
  class PopupList : public UI_DesignBase {
   public:
    int viewItemCount = 0;
    float frameWidthSpace = 0, frameHeightSpace = 0, titleHeight = 0, titleYOffset = 0, quitButtonXOffset = 0;
    float innerFrameWidthSpace = 0, innerFrameHeightSpace = 0, innerFrameHeightOffset = 0;
    bool scrollBar = true;
    float scrollBarHeightOffset = 0;
    bool rootActionList = false;

    void Update(engine::GameObject* targetRoot) override;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &PopupList::name).field("prefabs", &PopupList::prefabs);
      f.field("viewItemCount", &PopupList::viewItemCount).field("frameWidthSpace", &PopupList::frameWidthSpace);
      f.field("frameHeightSpace", &PopupList::frameHeightSpace).field("titleHeight", &PopupList::titleHeight);
      f.field("titleYOffset", &PopupList::titleYOffset).field("quitButtonXOffset", &PopupList::quitButtonXOffset);
      f.field("innerFrameWidthSpace", &PopupList::innerFrameWidthSpace);
      f.field("innerFrameHeightSpace", &PopupList::innerFrameHeightSpace);
      f.field("innerFrameHeightOffset", &PopupList::innerFrameHeightOffset);
      f.field("scrollBar", &PopupList::scrollBar).field("scrollBarHeightOffset", &PopupList::scrollBarHeightOffset);
      f.field("rootActionList", &PopupList::rootActionList);
    }
  };

  std::string rootName;
  std::vector<FixList> fixLists;
  std::vector<PopupList> popupLists;

  // The presets the application root's data container holds.
  static UI_Design* instance();

  template <class F>
  static void Declare(F& f) {
    f.field("rootName", &UI_Design::rootName).field("fixLists", &UI_Design::fixLists);
    f.field("popupLists", &UI_Design::popupLists);
  }

 private:
  inline static engine::Ref<UI_Design> instance_;
};
