#pragma once
// Every control the framework offers.
#include "framework/controls/Buttons.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Control.h"
#include "framework/controls/EditField.h"
#include "framework/controls/Frames.h"
#include "framework/controls/StaticText.h"
