// Base of everything the engine names: game objects, components, data objects
// and templates. Each has a name, an instance id and a life token for Ref<T>.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct LifeToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return instanceId_; }
  const std::string& name() const { return name_; }
  virtual void set_name(const std::string& n) { name_ = n; }
  // True from the moment the object is destroyed (at once or at the end of the frame).
  bool destroyed() const { return destroyed_; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  static Object* FindByInstanceID(int id);

  // Data objects and templates loaded by path remember it.
  const std::string& assetPath() const { return assetPath_; }
  void set_assetPath(const std::string& p) { assetPath_ = p; }

 protected:
  void MarkDestroyed();

 private:
  friend class World;
  std::string name_;
  std::string assetPath_;
  int instanceId_;
  bool destroyed_ = false;
  std::shared_ptr<LifeToken> token_;
};

// True when the pointer is null or its object has been destroyed.
inline bool IsNull(const Object* o) { return o == nullptr || o->destroyed(); }

}  // namespace engine
