// One racer's standings record: its name, its motorbike, its minimap icons
// and rank label, and a computer rider's base top speed. The race manager
// owns the records; its two standings lists point at them.
#pragma once
#include <string>

#include "engine/core/Ref.h"

class MotorbikeController;
namespace engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace engine

class Moto {
 public:
  bool isPlayer = false;
  std::string Name;
  engine::Ref<engine::Transform> motoTransform;
  engine::Ref<MotorbikeController> motoBikeCtr;
  int indexRank = 0;
  engine::Ref<engine::GameObject> textRankTemplate;
  engine::Ref<engine::UILabel> txtRank;
  engine::Ref<engine::GameObject> sprIconArrow, sprIconCircle;
  float Speed = 0;
  // Declared; nothing reads or writes them.
  float topOffset1 = 0, torqueOffset1 = 0, brakeTorqueOffset1 = 0, curveResistanceOffset1 = 0;
};
