// Builders of small widget toolkit trees in code, for tests and benchmarks:
// a UI root with its camera, panels, sprites from the shipped widget atlas,
// labels and buttons.
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine {

struct UIBuild {
  // A root with a child "Camera" (orthographic, above the 3D cameras) that routes touches.
  static UIRoot* Root(const std::string& name = "UI Root (2D)");
  static GameObject* Child(GameObject* parent, const std::string& name, const Vector3& position = {});
  static UIPanel* Panel(GameObject* parent, const std::string& name, int depth);
  // The shipped widget atlas ("UI/Atlas/Widgets").
  static UIAtlas* Atlas();
  static UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, int width,
                          int height, int depth, const Vector3& position = {});
  static UILabel* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                        int depth, const Vector3& position = {});
  // A sprite with a touch area of its size and a button.
  static UIButton* Button(GameObject* parent, const std::string& name, int width, int height, int depth,
                          const Vector3& position = {});
};

}  // namespace engine
