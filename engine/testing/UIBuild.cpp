/*
 * Builds small UI trees for tests out of ordinary game objects. Child makes and places each object
 * below a root, and Panel, Sprite and Label add their component to what it returns. Button goes
 * through Sprite and adds to the same object, so the picture, the touch area and the button share
 * one transform.
 */
#include "engine/testing/UIBuild.h"

#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"

namespace engine {

UIRoot* UIBuild::Root(const std::string& name) {
  auto* go = new GameObject(name);
  auto* root = go->AddComponent<UIRoot>();
  GameObject* camObject = Child(go, "Camera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 1;
  cam->nearClipPlane = -10;
  cam->farClipPlane = 10;
  // Clears only depth, so the picture of cameras drawn earlier stays beneath the UI.
  cam->clearFlags = CameraClearFlags::Depth;
  // An empty mask leaves this camera no scene layer to draw.
  cam->cullingMask = 0;
  cam->depth = 10;
  camObject->AddComponent<UICamera>();
  return root;
}

GameObject* UIBuild::Child(GameObject* parent, const std::string& name, const Vector3& position) {
  auto* go = new GameObject(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  // Set after parenting, so the position counts from the parent. Without a parent the object
  // becomes a root.
  go->transform()->set_localPosition(position);
  return go;
}

UIPanel* UIBuild::Panel(GameObject* parent, const std::string& name, int depth) {
  auto* p = Child(parent, name)->AddComponent<UIPanel>();
  p->set_depth(depth);
  return p;
}

UIAtlas* UIBuild::Atlas() { return Resources::Load<UIAtlas>("UI/Atlas/Widgets"); }

UISprite* UIBuild::Sprite(GameObject* parent, const std::string& name, const std::string& sprite, int width,
                          int height, int depth, const Vector3& position) {
  auto* s = Child(parent, name, position)->AddComponent<UISprite>();
  s->set_atlas(Atlas());
  s->set_spriteName(sprite);
  s->SetDimensions(width, height);
  s->set_depth(depth);
  return s;
}

UILabel* UIBuild::Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, int depth,
                        const Vector3& position) {
  auto* l = Child(parent, name, position)->AddComponent<UILabel>();
  l->set_overflowMethod(UILabelOverflow::ResizeFreely);
  l->set_fontSize(fontSize);
  l->set_text(text);
  l->set_depth(depth);
  return l;
}

UIButton* UIBuild::Button(GameObject* parent, const std::string& name, int width, int height, int depth,
                          const Vector3& position) {
  // The atlas must hold a sprite of this name, as every button takes it for its frame.
  UISprite* s = Sprite(parent, name, "Frame - Round Rectangle (128)", width, height, depth, position);
  s->set_type(UISpriteType::Sliced);
  auto* box = s->gameObject()->AddComponent<UIBoxCollider>();
  // Matches the sprite's dimensions, so touches land exactly where the frame shows. A later change
  // of the sprite's size must be made here too.
  box->size = {static_cast<float>(width), static_cast<float>(height), 0};
  return s->gameObject()->AddComponent<UIButton>();
}

}  // namespace engine
