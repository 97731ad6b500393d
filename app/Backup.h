// The backup data object of the data container; its migrations come with the file store.
#pragma once
#include "app/EasyDataAsset.h"

class Backup : public EasyDataAsset<Backup> {};
