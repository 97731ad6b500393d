// The distance level of detail of a model: groups of renderers, nearest
// first, of which one is shown by the model's distance from one shared
// target (the race camera, set by the race manager). The distance is the
// average of the last five frames, between world positions, so a model
// nested in a moving rig is measured where it is. Levels below beginLevel
// (the graphics level's choice) are never chosen; beyond every bound the
// last level shows.
#pragma once
#include <vector>

#include "core/Average.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class DistanceLOD : public engine::Component {
 public:
  class Data {
   public:
    float distance = 0;  // the level's upper bound
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    bool enabled() const { return _enabled; }
    // A different value switches every renderer of the level; the same does nothing.
    void set_enabled(bool value);
    // Applies the value to every renderer whatever was shown before.
    void Initialize(bool value);

    template <class F>
    static void Declare(F& f) {
      f.field("distance", &Data::distance).field("renderers", &Data::renderers);
    }

   private:
    bool _enabled = true;
    size_t _f = 0;
  };

  // What distances are measured from; while it is absent nothing switches.
  static inline engine::Ref<engine::Transform> target;
  // The first level that may be chosen; the user settings set it by graphics level.
  static inline int beginLevel = 0;

  std::vector<Data> datas;
  int datasLength = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("datas", &DistanceLOD::datas);
  }

  // One level per distance, all shown, without renderers.
  void Initialize(const std::vector<float>& distances);
  // Appends a renderer to a level; a missing renderer or level is ignored.
  void Add(int level, engine::MeshRenderer* renderer);
  int level() const { return _level; }
  float distance() const { return _distance; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _transform;
  floatAverage _distanceAverage{5};
  float _distance = 0;
  int _level = 0;
};
