// Reading and writing authored content: the codecs of field types, the field
// declarations of components, data objects and plain records, and the contexts
// that resolve references while a template or scene is built.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Component;
Object* LoadAsset(const std::string& path);  // Resources::Load without the type check

// Resolves references while objects are built from JSON, and reports faults
// with the file and the member path being read (see JsonReader).
class LoadContext : public JsonReader {
 public:
  explicit LoadContext(std::string source) : JsonReader(std::move(source)) {}
  // Roots that "ref" paths start from: the template root, or a scene's roots.
  std::vector<GameObject*> roots;
  bool sceneRoots = false;  // paths begin with a root's name
  GameObject* FindPath(const std::string& path) const;
  // Runs once every object exists; messages from it name the member path
  // that was being read when it was deferred.
  void Defer(std::function<void()> fn) { fixups_.push_back({path_, std::move(fn)}); }
  void RunFixups();

 private:
  std::vector<std::pair<std::string, std::function<void()>>> fixups_;
};

// Writes references of a cloned tree relative to its root.
class SaveContext {
 public:
  GameObject* root = nullptr;
  // "#i/j/k": child indices from the root; empty when outside the tree.
  std::string IndexPath(const GameObject* go) const;
};

template <class T, class Enable = void>
struct Codec;

template <class T>
struct TypedField {
  std::string name;
  std::function<void(T&, const Json&, LoadContext&)> read;
  std::function<void(const T&, Json&, SaveContext&)> write;
};

// Collects the declarations of one type: fields by name and member, and
// operations callable by name (for timed calls).
template <class T>
class Fields {
 public:
  std::vector<TypedField<T>> fields;
  std::vector<std::pair<std::string, std::function<void(T&)>>> methods;

  template <class M, class C>
  Fields& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    fields.push_back({name,
                      [member](T& obj, const Json& j, LoadContext& ctx) { Codec<M>::Read(j, obj.*member, ctx); },
                      [member](const T& obj, Json& j, SaveContext& ctx) { Codec<M>::Write(obj.*member, j, ctx); }});
    return *this;
  }
  template <class C>
  Fields& method(const char* name, void (C::*fn)()) {
    methods.push_back({name, [fn](T& obj) { (obj.*fn)(); }});
    return *this;
  }
};

template <class T>
concept Declared = requires(Fields<T>& f) { T::Declare(f); };

template <class T>
const Fields<T>& FieldsOf() {
  static const Fields<T> fields = [] {
    Fields<T> f;
    if constexpr (Declared<T>) T::Declare(f);
    return f;
  }();
  return fields;
}

// Reads each member of the object `j` with read(name, value), which returns
// false for a name the type does not declare; such names are reported unless
// `reserved`, and so are values that do not fit, each at its member path.
void ReadMembers(const Json& j, LoadContext& ctx, const std::string& typeName,
                 std::initializer_list<const char*> reserved,
                 const std::function<bool(const std::string&, const Json&)>& read);

// Reads the members of a JSON object into a declared value.
template <class T>
void ReadFields(const Json& j, T& value, LoadContext& ctx, const char* typeName,
                std::initializer_list<const char*> reserved = {}) {
  ReadMembers(j, ctx, typeName, reserved, [&](const std::string& name, const Json& member) {
    for (auto& f : FieldsOf<T>().fields)
      if (f.name == name) {
        f.read(value, member, ctx);
        return true;
      }
    return false;
  });
}

// A member of `object` read through its codec, with the path at the member;
// false when the member is missing (a value that does not fit is logged).
template <class T>
bool ReadMember(const Json& object, std::string_view name, T& out, LoadContext& ctx) {
  const Json* j = ctx.Find(object, name);
  if (!j) return false;
  auto at = ctx.Enter(name);
  Codec<T>::Read(*j, out, ctx);
  return true;
}

template <class T>
void WriteFields(const T& value, Json& j, SaveContext& ctx) {
  if (!j.is_object()) j = Json::object();
  for (auto& f : FieldsOf<T>().fields) f.write(value, j[f.name], ctx);
}

// ------------------------------------------------------------------ codecs

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) { ctx.ReadValue(j, v); }
  static void Write(const T& v, Json& j, SaveContext&) { j = v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) { ctx.ReadValue(j, v); }
  static void Write(const T& v, Json& j, SaveContext&) { j = static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct Codec<Vector2> {
  static void Read(const Json& j, Vector2& v, LoadContext& ctx) {
    float f[2];
    if (ctx.ReadFloats(j, f, 2, 2)) v = {f[0], f[1]};
  }
  static void Write(const Vector2& v, Json& j, SaveContext&) { j = {v.x, v.y}; }
};
// [x, y, z]; [x, y] leaves z at 0.
template <>
struct Codec<Vector3> {
  static void Read(const Json& j, Vector3& v, LoadContext& ctx) {
    float f[3] = {0, 0, 0};
    if (ctx.ReadFloats(j, f, 2, 3)) v = {f[0], f[1], f[2]};
  }
  static void Write(const Vector3& v, Json& j, SaveContext&) { j = {v.x, v.y, v.z}; }
};
template <>
struct Codec<Vector4> {
  static void Read(const Json& j, Vector4& v, LoadContext& ctx) {
    float f[4];
    if (ctx.ReadFloats(j, f, 4, 4)) v = {f[0], f[1], f[2], f[3]};
  }
  static void Write(const Vector4& v, Json& j, SaveContext&) { j = {v.x, v.y, v.z, v.w}; }
};
// Authored as Euler angles in degrees, [x, y, z]; four numbers are a quaternion.
template <>
struct Codec<Quaternion> {
  static void Read(const Json& j, Quaternion& q, LoadContext& ctx) {
    float f[4];
    size_t n = ctx.ReadFloats(j, f, 3, 4);
    if (n == 4)
      q = {f[0], f[1], f[2], f[3]};
    else if (n == 3)
      q = Quaternion::Euler(f[0], f[1], f[2]);
  }
  static void Write(const Quaternion& q, Json& j, SaveContext&) { j = {q.x, q.y, q.z, q.w}; }
};
// Authored as [r, g, b] or [r, g, b, a] with channels from 0 to 1.
template <>
struct Codec<Color> {
  static void Read(const Json& j, Color& c, LoadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    if (ctx.ReadFloats(j, f, 3, 4)) c = {f[0], f[1], f[2], f[3]};
  }
  static void Write(const Color& c, Json& j, SaveContext&) { j = {c.r, c.g, c.b, c.a}; }
};

// null is the empty list; an element that cannot be read keeps its default.
template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!ctx.ExpectArray(j)) return;
    std::vector<T> read(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto at = ctx.Enter(i);
      Codec<T>::Read(j[i], read[i], ctx);
    }
    v = std::move(read);
  }
  static void Write(const std::vector<T>& v, Json& j, SaveContext& ctx) {
    j = Json::array();
    for (auto& e : v) {
      Json item;
      Codec<T>::Write(e, item, ctx);
      j.push_back(std::move(item));
    }
  }
};

// Fixed-size arrays: authored lists of at most N values; missing ones keep their value.
template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() > N) {
      ctx.Error("expected a list of at most " + std::to_string(N) + " values, found " +
                (j.is_array() ? std::to_string(j.size()) + " values" : JsonReader::Describe(j)));
      return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      auto at = ctx.Enter(i);
      Codec<T>::Read(j[i], v[i], ctx);
    }
  }
  static void Write(const std::array<T, N>& v, Json& j, SaveContext& ctx) {
    j = Json::array();
    for (auto& e : v) {
      Json item;
      Codec<T>::Write(e, item, ctx);
      j.push_back(std::move(item));
    }
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static void Read(const Json& j, std::map<std::string, T>& m, LoadContext& ctx) {
    if (j.is_null()) {
      m.clear();
      return;
    }
    if (!ctx.ExpectObject(j)) return;
    std::map<std::string, T> read;
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto at = ctx.Enter(it.key());
      Codec<T>::Read(it.value(), read[it.key()], ctx);
    }
    m = std::move(read);
  }
  static void Write(const std::map<std::string, T>& m, Json& j, SaveContext& ctx) {
    j = Json::object();
    for (auto& [k, v] : m) Codec<T>::Write(v, j[k], ctx);
  }
};

// Plain records with a Declare of their own.
template <class T>
struct Codec<T, std::enable_if_t<Declared<T> && !std::is_base_of_v<Object, T>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) { ReadFields(j, v, ctx, "record"); }
  static void Write(const T& v, Json& j, SaveContext& ctx) { WriteFields(v, j, ctx); }
};

// References: {"asset": "Prefab/..."}, {"ref": "Child/Path"} inside the
// template or scene, {"id": n} to a live object (used when cloning). A
// "component" type name picks that component of the object, for references
// to a base type such as Component.
namespace detail {
GameObject* AsGameObject(Object* o);  // o when it is a GameObject
Object* AsObject(GameObject* go);
Object* FindComponent(GameObject* go, bool (*match)(Object*));
// The component of a registered type name on the object (for "component").
Object* FindComponentNamed(GameObject* go, const std::string& typeName);
void WriteRef(const Object* o, Json& j, SaveContext& ctx);
}  // namespace detail

template <class T>
struct Codec<Ref<T>> {
  // An object of type T, or the first T component of a referenced GameObject
  // (a template's root object for a template asset).
  static T* Resolve(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::AsGameObject(o);  // a template asset: its root object
    } else {
      if (GameObject* go = detail::AsGameObject(o))
        return dynamic_cast<T*>(detail::FindComponent(go, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; }));
    }
    return nullptr;
  }
  static void Read(const Json& j, Ref<T>& r, LoadContext& ctx) {
    r = nullptr;
    if (j.is_null() || !ctx.ExpectObject(j)) return;
    std::string path;
    int id = 0;
    if (j.contains("asset")) {
      if (!ctx.Read(j, "asset", path)) return;
      T* t = Resolve(LoadAsset(path));
      if (!t) ctx.Error("reference to asset \"" + path + "\" found nothing of the expected type");
      r = t;
    } else if (j.contains("id")) {
      if (ctx.Read(j, "id", id)) r = Resolve(Object::FindByInstanceID(id));
    } else if (j.contains("ref")) {
      if (!ctx.Read(j, "ref", path)) return;
      std::string component;
      ctx.Read(j, "component", component);
      Ref<T>* target = &r;
      ctx.Defer([target, path, component, &ctx] {
        GameObject* go = ctx.FindPath(path);
        Object* o = go && !component.empty() ? detail::FindComponentNamed(go, component) : detail::AsObject(go);
        T* t = go ? Resolve(o) : nullptr;
        if (!t) ctx.Error("reference \"" + path + "\" found nothing of the expected type");
        *target = t;
      });
    } else {
      ctx.Error("a reference needs \"asset\", \"ref\" or \"id\"");
    }
  }
  static void Write(const Ref<T>& r, Json& j, SaveContext& ctx) { detail::WriteRef(r.get(), j, ctx); }
};

// Registers a component or data-object type under its class name.
template <class T>
struct Registrar {
  explicit Registrar(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.kind = std::is_base_of_v<Component, T> ? TypeKind::Component : TypeKind::Data;
    if constexpr (std::is_base_of_v<Component, T>) {
      // A hook named as the base's is not overridden on the way down to T:
      // the frame loop need not call it.
      using Hook = void (Component::*)();
      info.frameHooks = (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0u : kFixedUpdateHook) |
                        (std::is_same_v<decltype(&T::Update), Hook> ? 0u : kUpdateHook) |
                        (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0u : kLateUpdateHook);
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = []() -> Object* { return new T(); };
    const Fields<T>& f = FieldsOf<T>();
    for (auto& tf : f.fields) {
      auto read = tf.read;
      auto write = tf.write;
      info.fields.push_back({tf.name,
                             [read](Object& o, const Json& j, LoadContext& c) { read(static_cast<T&>(o), j, c); },
                             [write](const Object& o, Json& j, SaveContext& c) {
                               write(static_cast<const T&>(o), j, c);
                             }});
    }
    for (auto& [n, fn] : f.methods) {
      auto call = fn;
      info.methods[n] = [call](Object& o) { call(static_cast<T&>(o)); };
    }
    TypeRegistry::Add(std::move(info));
  }
};

#define QUINDLE_CAT2(a, b) a##b
#define QUINDLE_CAT(a, b) QUINDLE_CAT2(a, b)
// In a .cpp file: makes the type known to templates, scenes and timed calls.
#define REGISTER_TYPE(Type, Name) static ::engine::Registrar<Type> QUINDLE_CAT(registrar_, __LINE__)(Name)
#define REGISTER_COMPONENT(Type) REGISTER_TYPE(Type, #Type)

}  // namespace engine
