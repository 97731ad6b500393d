// The model of a rider: its root, the sub-root that carries the clip player,
// the suit whose material the game data swaps, the helmet mount and helmet,
// and the skeleton controller with the authored bone list.
#pragma once
#include <string>

#include "core/TuneUp_Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "riding/BipController.h"

class RiderModel : public TuneUp_Component {
 public:
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Transform> subRoot;
  engine::Ref<engine::GameObject> suit;
  engine::Ref<engine::Transform> helmetPosition;
  engine::Ref<engine::GameObject> helmet;
  std::string bipSceneObjectFirstWord = "Bip";
  BipController bip;
  // Authoring switches: refresh the bone list and the references.
  bool updateBip = false;
  bool update = false;

  template <class F>
  static void Declare(F& f) {
    TuneUp_Component::Declare(f);
    f.field("root", &RiderModel::root).field("subRoot", &RiderModel::subRoot).field("suit", &RiderModel::suit);
    f.field("helmetPosition", &RiderModel::helmetPosition).field("helmet", &RiderModel::helmet);
    f.field("bipSceneObjectFirstWord", &RiderModel::bipSceneObjectFirstWord).field("bip", &RiderModel::bip);
    f.field("updateBip", &RiderModel::updateBip).field("update", &RiderModel::update);
  }

  // An authored bone list of the wrong length is reported; mixing then
  // moves the bones the list has.
  void Awake() override;
};
