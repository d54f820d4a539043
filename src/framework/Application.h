#pragma once
// Sound.cpp's old include path, until the sounds move into audio/.
#include "framework/app/Application.h"
