// A sprite atlas of the widget toolkit: one picture and the table of the
// sprites cut from it (rectangle in pixels from the picture's top-left
// corner, and the borders a sliced sprite keeps unstretched). Authored as a
// data object beside its PNG: {"data": {"type": "UIAtlas", "texturePath":
// "UI/Atlas/Widgets.png", "sprites": [{"name": "...", "x": 0, ...}]}}.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

namespace engine {

struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;

  bool hasBorder() const { return borderLeft || borderRight || borderTop || borderBottom; }
  template <class F>
  static void Declare(F& f) {
    f.field("name", &UISpriteData::name).field("x", &UISpriteData::x).field("y", &UISpriteData::y);
    f.field("width", &UISpriteData::width).field("height", &UISpriteData::height);
    f.field("borderLeft", &UISpriteData::borderLeft).field("borderRight", &UISpriteData::borderRight);
    f.field("borderTop", &UISpriteData::borderTop).field("borderBottom", &UISpriteData::borderBottom);
  }
};

class UIAtlas : public DataObject {
 public:
  std::string texturePath;
  std::vector<UISpriteData> sprites;

  // Null when the atlas has no sprite of that name.
  const UISpriteData* GetSprite(const std::string& name) const;
  bool HasSprite(const std::string& name) const { return GetSprite(name) != nullptr; }
  const Texture2D* texture() const { return texture_.get(); }
  // Texture coordinates (v up) of a rectangle given in pixels from the top-left.
  void UV(float x, float y, float w, float h, float& u0, float& v0, float& u1, float& v1) const;

  void OnEnable() override;

  template <class F>
  static void Declare(F& f) {
    f.field("texturePath", &UIAtlas::texturePath);
    f.field("sprites", &UIAtlas::sprites);
  }

 private:
  std::shared_ptr<Texture2D> texture_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
