// Editor-side layout presets of the developer tools; no run-time behaviour.
#pragma once
#include "app/EasyDataAsset.h"

class UI_Design : public EasyDataAsset<UI_Design> {};
