// One fly effect of the screen-space effect layer: an item icon that pops up
// and flies (or jumps) to a destination, or a label (a signed amount with the
// item's icon, or a free text) that pops up, rises and fades. Its world
// position is a screen position in pixels. All of it moves on unscaled time,
// so it plays on while the game is paused.
#pragma once
#include <functional>
#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/GiftDatabase.h"

class MoneyEffect : public engine::Component {
 public:
  using Action = std::function<void()>;
  enum class TypeMoveEffect { MoveToCome = 0, FlyUp = 1 };

  TypeMoveEffect typeMoveEffect = TypeMoveEffect::MoveToCome;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> iconItem;
  engine::Ref<engine::Text> addValueTxt;
  bool isFollowObject = false;
  engine::Ref<engine::GameObject> objectFollow;
  engine::Vector3 offsetFollow;
  engine::Ref<engine::Text> textContent;
  engine::Ref<engine::Transform> childObj;
  engine::Ref<engine::GameObject> unlimitedObj;

  template <class F>
  static void Declare(F& f) {
    f.field("typeMoveEffect", &MoneyEffect::typeMoveEffect).field("canvasGroup", &MoneyEffect::canvasGroup);
    f.field("iconItem", &MoneyEffect::iconItem).field("addValueTxt", &MoneyEffect::addValueTxt);
    f.field("textContent", &MoneyEffect::textContent).field("childObj", &MoneyEffect::childObj);
    f.field("unlimitedObj", &MoneyEffect::unlimitedObj);
  }

  // The icon pops up, then flies to the screen point of a world point; on arrival
  // the widget goes and actionCome runs.
  void SetUpMoveCome(const engine::Vector3& posCome, GiftType itemType, int value, Action actionCome,
                     bool isFollowObject = false, engine::GameObject* objectFollow = nullptr,
                     bool isUnlimitedItem = false);
  // The same pop, then a jump to the destination while the icon swells and shrinks back.
  void SetUpMoveComeScale(const engine::Vector3& posCome, GiftType itemType, int value, Action actionCome,
                          bool isFollowObject = false, engine::GameObject* objectFollow = nullptr,
                          bool isUnlimitedItem = false, float maxScale = 1.5f, float minScale = 1,
                          float timeMove = 0.5f, float jumpPower = 5);
  void SetMoveFlyUp(GiftType itemType, int value, const engine::Color& colorText, bool isFollowObject = false,
                    engine::GameObject* objectFollow = nullptr, bool isUnlimitedItem = false);
  void SetMoveFlyUpCoinPlayer(GiftType itemType, int value, const engine::Color& colorText,
                              bool isFollowObject = false, engine::GameObject* objectFollow = nullptr,
                              bool isUnlimitedItem = false);
  void SetMoveTextFlyUp(const std::string& value, const engine::Color& colorText, bool isFollowObject = false,
                        engine::GameObject* objectFollow = nullptr, bool isUnlimitedItem = false);
  void SetMoveTextFlyUpTypePlayer(const std::string& value, const engine::Color& colorText,
                                  bool isFollowObject = false, engine::GameObject* objectFollow = nullptr,
                                  bool isUnlimitedItem = false);
  // The icon takes the gift record's sprite; with no record it is hidden.
  void SetSpriteIcon(GiftType itemType);
  static engine::Vector3 GetPointDistanceFromObject(float distance, const engine::Vector3& direction,
                                                    const engine::Vector3& fromPoint);
  // The screen point of a world point through the main camera (the point itself without one).
  static engine::Vector3 ToScreen(const engine::Vector3& world);

  void LateUpdate() override;

  // The four rising labels.
  struct FlyUpStyle {
    bool playerStyle;  // starts at full size and fades after the rise
    float popTime;
    float rise;
    float riseTime;
    float fadeTime;
  };
  static const FlyUpStyle AMOUNT, AMOUNT_PLAYER, TEXT, TEXT_PLAYER;

 private:
  void Follow(bool isFollowObject, engine::GameObject* objectFollow);
  void ResetChild(bool fullSize, bool flyUp);
  void SetShown(engine::Component* c, bool shown);
  // What both icon flights do first: the icon alone, the follow, the child at rest.
  void PrepareMoveCome(bool isFollowObject, engine::GameObject* objectFollow, bool isUnlimitedItem);
  void ShowAmount(GiftType itemType, int value, const engine::Color& colorText, bool isUnlimitedItem);
  void ShowText(const std::string& value, const engine::Color& colorText);
  void FlyUp(const FlyUpStyle& style);
  void Pop(float time, Action then);
};
