#include "app/GameRealtimeManager.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(GameRealtimeManager);

GameRealtimeManager* GameRealtimeManager::instance() { return InstanceOf(_instance, nullptr, true); }

void GameRealtimeManager::Awake() { mainThread = std::this_thread::get_id(); }
