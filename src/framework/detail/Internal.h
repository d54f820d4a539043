#pragma once
// The sounds' old include path for the clock and the pump of waits, until the sounds move into
// audio/.
#include "framework/app/SafePoints.h"
#include "framework/app/Scheduler.h"
