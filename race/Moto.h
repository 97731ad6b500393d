// One racer's standings record: its name, its motorbike, its minimap icons
// and rank label, a computer rider's base top speed and its catch-up state. The race manager
// owns the records; its two standings lists point at them.
#pragma once
#include <string>

#include "engine/core/Ref.h"

class MotorbikeController;
namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

class Moto {
 public:
  bool isPlayer = false;
  std::string Name;
  engine::Ref<engine::Transform> motoTransform;
  engine::Ref<MotorbikeController> motoBikeCtr;
  int indexRank = 0;
  engine::Ref<engine::GameObject> textRankTemplate;
  engine::Ref<engine::TextMesh> txtRank;
  engine::Ref<engine::SpriteRenderer> sprIconArrow, sprIconCircle;
  float Speed = 0;
  // The catch-up boost this rider holds now, to be given back by it alone;
  // and whether the speed spread has already placed it.
  bool isBoosted = false;
  bool isSpeedSet = false;
  // The rank label's text as last written (rank, line feed, name).
  std::string rankText;
  // Declared; nothing reads or writes them.
  float topOffset1 = 0, torqueOffset1 = 0, brakeTorqueOffset1 = 0, curveResistanceOffset1 = 0;
};
