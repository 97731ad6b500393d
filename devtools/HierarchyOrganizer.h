// Editor-side organiser of the developer tools; no run-time behaviour.
#pragma once
#include "app/EasyDataAsset.h"

class HierarchyOrganizer : public EasyDataAsset<HierarchyOrganizer> {};
