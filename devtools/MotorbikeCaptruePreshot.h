// The editor's picture capture of motorbikes for the shop: only its authored
// settings remain.
#pragma once
#include "devtools/CapturePreshot.h"

class MotorbikeCaptruePreshot : public CapturePreshot<MotorbikeCaptruePreshot> {};
