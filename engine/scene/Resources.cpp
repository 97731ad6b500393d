#include "engine/scene/Resources.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/File.h"

namespace engine {
namespace {

std::string& ContentRootRef() {
  static std::string root = [] {
    const char* env = std::getenv("QUINDLE_CONTENT_DIR");
    return std::string(env && *env ? env : QUINDLE_CONTENT_DIR);
  }();
  return root;
}

std::unordered_map<std::string, std::unique_ptr<Object>>& Cache() {
  static std::unordered_map<std::string, std::unique_ptr<Object>> cache;
  return cache;
}

// The built objects of templates, and the template each was built from.
struct TemplateRootEntry {
  const Prefab* prefab;
  Ref<GameObject> root;
};
std::vector<TemplateRootEntry>& TemplateRoots() {
  static std::vector<TemplateRootEntry> roots;
  return roots;
}

const Prefab* TemplateOfRoot(const GameObject* go) {
  for (const TemplateRootEntry& e : TemplateRoots())
    if (e.root.get() == go) return e.prefab;
  return nullptr;
}

GameObject* FindByPath(GameObject* root, const std::string& path) {
  if (path.empty() || path == ".") return root;
  if (path[0] == '#') {
    Transform* t = root->transform();
    std::stringstream ss(path.substr(1));
    std::string part;
    while (std::getline(ss, part, '/')) {
      if (part.empty()) continue;
      t = t->GetChild(std::atoi(part.c_str()));
      if (!t) return nullptr;
    }
    return t->gameObject();
  }
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

Json Serialize(const GameObject* go, SaveContext& ctx) {
  Json node;
  node["name"] = go->name();
  node["active"] = go->activeSelf();
  node["layer"] = go->layer();
  node["tag"] = go->tag();
  Transform* t = go->transform();
  Vector3 p = t->localPosition(), s = t->localScale();
  Quaternion q = t->localRotation();
  node["position"] = {p.x, p.y, p.z};
  node["rotation"] = {q.x, q.y, q.z, q.w};
  node["scale"] = {s.x, s.y, s.z};
  Json comps = Json::array();
  for (auto& c : go->components()) {
    if (dynamic_cast<Transform*>(c.get()) || c->destroyed()) continue;
    const TypeInfo* info = TypeRegistry::Of(*c);
    if (!info) {
      Debug::LogWarning("cloning \"" + go->name() + "\": a component of an unregistered type is left out");
      continue;
    }
    Json cj;
    cj["type"] = info->name;
    cj["enabled"] = c->enabled();
    for (auto& f : info->fields) f.write(*c, cj[f.name], ctx);
    comps.push_back(std::move(cj));
  }
  node["components"] = std::move(comps);
  Json children = Json::array();
  for (Transform* ch : t->children())
    if (!ch->gameObject()->destroyed()) children.push_back(Serialize(ch->gameObject(), ctx));
  node["children"] = std::move(children);
  return node;
}

GameObject* BuildAndWake(const Json& node, const std::string& source, Transform* parent, bool worldPositionStays,
                         const std::string& newName) {
  World& world = World::Get();
  LoadContext ctx(source);
  world.SuspendHooks();
  GameObject* go = BuildObject(node, nullptr, ctx);
  if (go) {
    ctx.roots = {go};
    ctx.RunFixups();
    go->set_name(newName.empty() ? go->name() : newName);
    if (parent) go->transform()->SetParent(parent, worldPositionStays);
  }
  world.ResumeHooks();
  if (go) world.WakeHierarchy(go);
  return go;
}

}  // namespace

// ------------------------------------------------------------- contexts

GameObject* LoadContext::FindPath(const std::string& path) const {
  if (roots.empty()) return nullptr;
  if (!sceneRoots || (!path.empty() && path[0] == '#')) return FindByPath(roots[0], path);
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots)
    if (r->name() == first) {
      GameObject* found = slash == std::string::npos ? r : FindByPath(r, path.substr(slash + 1));
      if (found) return found;
    }
  return nullptr;
}

void LoadContext::RunFixups() {
  for (size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
  fixups_.clear();
}

std::string SaveContext::IndexPath(const GameObject* go) const {
  if (!root || !go) return {};
  std::string path;
  const Transform* t = go->transform();
  while (t && t != root->transform()) {
    path = "/" + std::to_string(t->GetSiblingIndex()) + path;
    t = t->parent();
  }
  if (!t) return {};
  return "#" + path;
}

namespace detail {
GameObject* AsGameObject(Object* o) {
  if (auto* prefab = dynamic_cast<Prefab*>(o)) return Resources::TemplateRoot(prefab);
  return dynamic_cast<GameObject*>(o);
}
Object* AsObject(GameObject* go) { return go; }
Object* FindComponent(GameObject* go, bool (*match)(Object*)) {
  for (auto& c : go->components())
    if (!c->destroyed() && match(c.get())) return c.get();
  return nullptr;
}
void WriteRef(const Object* o, Json& j, SaveContext& ctx) {
  if (!o || o->destroyed()) {
    j = nullptr;
    return;
  }
  if (!o->assetPath().empty()) {
    j = {{"asset", o->assetPath()}};
    return;
  }
  const GameObject* go = dynamic_cast<const GameObject*>(o);
  const Component* c = dynamic_cast<const Component*>(o);
  if (c) go = c->gameObject();
  std::string local = ctx.IndexPath(go);
  if (!local.empty()) {
    // A component inside the tree is found again by type on its object.
    j = {{"ref", local}};
    return;
  }
  j = {{"id", o->GetInstanceID()}};
}
}  // namespace detail

Object* LoadAsset(const std::string& path) { return Resources::Load(path); }

// ------------------------------------------------------------ resources

std::string Resources::contentRoot() { return ContentRootRef(); }
void Resources::SetContentRoot(const std::string& dir) { ContentRootRef() = dir; }
std::string Resources::ContentPath(const std::string& relative) { return ContentRootRef() + "/" + relative; }
void Resources::UnloadAll() {
  TemplateRoots().clear();
  Cache().clear();
}

GameObject* Resources::TemplateRoot(const Prefab* prefab) {
  if (!prefab) return nullptr;
  auto& roots = TemplateRoots();
  for (const TemplateRootEntry& e : roots)
    if (e.prefab == prefab && e.root) return e.root.get();
  World& world = World::Get();
  LoadContext ctx(prefab->source);
  struct Suspended {
    World& world;
    explicit Suspended(World& w) : world(w) { world.SuspendHooks(); }
    ~Suspended() { world.ResumeHooks(); }
  };
  GameObject* go = nullptr;
  try {
    Suspended suspended(world);
    go = BuildObject(prefab->node, nullptr, ctx);
    if (go) {
      go->SetActive(false);
      ctx.roots = {go};
      ctx.RunFixups();
    }
  } catch (const std::exception& e) {
    ctx.Error(std::string("the template cannot be built: ") + e.what());
    if (go) world.DestroyImmediate(go);
    return nullptr;
  }
  if (!go) return nullptr;
  world.DontDestroyOnLoad(go);
  std::erase_if(roots, [prefab](const TemplateRootEntry& e) { return e.prefab == prefab; });
  roots.push_back({prefab, go});
  return go;
}

bool Resources::ReadJsonFile(const std::string& file, Json& out, bool logMissing) {
  std::string text;
  if (!ReadFile(file, text)) {
    if (logMissing) Debug::LogError(file + ": cannot be read");
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    Debug::LogError(file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": malformed JSON: " + e.what());
    return false;
  }
}

Object* Resources::Load(const std::string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  std::unique_ptr<Object> asset;
  std::string base = ContentPath(path);
  std::string jsonFile = base + ".json";
  if (FileExists(jsonFile)) {
    Json j;
    if (ReadJsonFile(jsonFile, j)) {
      if (j.is_object() && j.contains("template")) {
        auto prefab = std::make_unique<Prefab>();
        prefab->node = j["template"];
        prefab->source = jsonFile;
        prefab->set_name(prefab->node.value("name", std::string("GameObject")));
        asset = std::move(prefab);
      } else if (j.is_object() && j.contains("data") && j["data"].is_object()) {
        const Json& d = j["data"];
        std::string type = d.value("type", std::string());
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info || info->kind != TypeKind::Data || !info->create) {
          Debug::LogError(jsonFile + ": unknown data type \"" + type + "\"");
        } else {
          std::unique_ptr<Object> obj(info->create());
          LoadContext ctx(jsonFile);
          for (auto it = d.begin(); it != d.end(); ++it) {
            if (it.key() == "type") continue;
            const FieldInfo* f = info->FindField(it.key());
            if (!f) {
              ctx.Error("unknown field \"" + it.key() + "\" of " + type);
              continue;
            }
            try {
              f->read(*obj, it.value(), ctx);
            } catch (const std::exception& e) {
              ctx.Error("field \"" + it.key() + "\" of " + type + ": " + e.what());
            }
          }
          ctx.RunFixups();
          size_t slash = path.rfind('/');
          obj->set_name(slash == std::string::npos ? path : path.substr(slash + 1));
          asset = std::move(obj);
        }
      } else {
        Debug::LogError(jsonFile + ": expected an object with \"template\" or \"data\"");
      }
    }
  } else {
    for (const char* ext : {".csv", ".txt", ".bytes"}) {
      std::string text;
      if (ReadFile(base + ext, text)) {
        auto t = std::make_unique<TextAsset>();
        t->text = std::move(text);
        size_t slash = path.rfind('/');
        t->set_name(slash == std::string::npos ? path : path.substr(slash + 1));
        asset = std::move(t);
        break;
      }
    }
    std::string wav;
    if (!asset && ReadFile(base + ".wav", wav)) {
      std::string error;
      if (auto clip = AudioClip::FromWav(wav, &error)) {
        size_t slash = path.rfind('/');
        clip->set_name(slash == std::string::npos ? path : path.substr(slash + 1));
        asset = std::move(clip);
      } else {
        Debug::LogError(base + ".wav: " + error);
      }
    } else if (!asset) {
      Debug::LogError("Resources.Load: nothing at \"" + path + "\" (looked for " + jsonFile + ")");
    }
  }
  Object* result = asset.get();
  if (asset) asset->set_assetPath(path);
  cache[path] = std::move(asset);
  if (auto* data = dynamic_cast<DataObject*>(result)) data->OnEnable();
  return result;
}

// ----------------------------------------------------------- building

GameObject* BuildObject(const Json& node, Transform* parent, LoadContext& ctx) {
  if (!node.is_object()) {
    ctx.Error("an object node must be a JSON object");
    return nullptr;
  }
  auto* go = new GameObject(node.value("name", std::string("GameObject")));
  try {
    if (parent) go->transform()->SetParent(parent, false);
    go->set_layer(node.value("layer", 0));
    go->set_tag(node.value("tag", std::string("Untagged")));
    Transform* t = go->transform();
    if (node.contains("position")) {
      Vector3 v;
      Codec<Vector3>::Read(node["position"], v, ctx);
      t->set_localPosition(v);
    }
    if (node.contains("rotation")) {
      Quaternion q;
      Codec<Quaternion>::Read(node["rotation"], q, ctx);
      t->set_localRotation(q);
    }
    if (node.contains("scale")) {
      Vector3 v;
      Codec<Vector3>::Read(node["scale"], v, ctx);
      t->set_localScale(v);
    }
    go->SetActive(node.value("active", true));
  } catch (const std::exception& e) {
    ctx.Error("object \"" + go->name() + "\": " + e.what());
  }
  if (node.contains("components")) {
    for (const Json& cj : node["components"]) {
      std::string type = cj.value("type", std::string());
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info || info->kind != TypeKind::Component || !info->create) {
        ctx.Error("object \"" + go->name() + "\": unknown component type \"" + type + "\"");
        continue;
      }
      auto* c = dynamic_cast<Component*>(info->create());
      go->Attach(c, false);
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
          c->set_enabled(it.value().get<bool>());
          continue;
        }
        const FieldInfo* f = info->FindField(it.key());
        if (!f) {
          ctx.Error("object \"" + go->name() + "\": unknown field \"" + it.key() + "\" of " + type);
          continue;
        }
        try {
          f->read(*c, it.value(), ctx);
        } catch (const std::exception& e) {
          ctx.Error("object \"" + go->name() + "\": field \"" + it.key() + "\" of " + type + ": " + e.what());
        }
      }
    }
  }
  if (node.contains("children"))
    for (const Json& ch : node["children"]) BuildObject(ch, go->transform(), ctx);
  return go;
}

GameObject* Instantiate(const Object* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->destroyed()) {
    Debug::LogError("Instantiate: the object to clone is null");
    return nullptr;
  }
  if (auto* prefab = dynamic_cast<const Prefab*>(original))
    return BuildAndWake(prefab->node, prefab->source, parent, worldPositionStays, prefab->name() + "(Clone)");
  const GameObject* go = dynamic_cast<const GameObject*>(original);
  if (auto* c = dynamic_cast<const Component*>(original)) go = c->gameObject();
  if (const Prefab* prefab = TemplateOfRoot(go))
    return BuildAndWake(prefab->node, prefab->source, parent, worldPositionStays, prefab->name() + "(Clone)");
  if (!go) {
    Debug::LogError("Instantiate: \"" + original->name() + "\" is neither a template nor a scene object");
    return nullptr;
  }
  SaveContext sctx;
  sctx.root = const_cast<GameObject*>(go);
  Json node = Serialize(go, sctx);
  return BuildAndWake(node, "clone of " + go->name(), parent, worldPositionStays, go->name() + "(Clone)");
}

GameObject* Instantiate(const Object* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* go = Instantiate(original, parent, false);
  if (go) {
    go->transform()->set_position(position);
    go->transform()->set_rotation(rotation);
  }
  return go;
}

void Destroy(Object* obj, float delay) { World::Get().Destroy(obj, delay); }
void DestroyImmediate(Object* obj) { World::Get().DestroyImmediate(obj); }
void DontDestroyOnLoad(Object* obj) { World::Get().DontDestroyOnLoad(obj); }

}  // namespace engine
