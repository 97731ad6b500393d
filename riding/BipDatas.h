// Rider motion data; its captured motions come with the rider skeleton.
#pragma once
#include "app/EasyDataAsset.h"

class BipDatas : public EasyDataAsset<BipDatas> {};
