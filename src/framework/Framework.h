#pragma once
// Everything the game uses of the framework.
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/Controls.h"
#include "framework/EasyUDPSocket.h"
#include "framework/Files.h"
#include "framework/Graphics.h"
#include "framework/Menu.h"
#include "framework/Sound.h"
#include "framework/Strings.h"
#include "framework/System.h"
#include "framework/Timer.h"
#include "framework/Window.h"
