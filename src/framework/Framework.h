#pragma once
// Everything the game uses of the framework.
#include "framework/Sound.h"
#include "framework/app/Application.h"
#include "framework/app/Timer.h"
#include "framework/controls/Controls.h"
#include "framework/drawing/Color.h"
#include "framework/drawing/Graphics.h"
#include "framework/files/Files.h"
#include "framework/menus/Menu.h"
#include "framework/net/EasyUDPSocket.h"
#include "framework/system/System.h"
#include "framework/text/Strings.h"
#include "framework/windows/Window.h"
