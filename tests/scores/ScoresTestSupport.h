#pragma once
// Shared by the high-score and key-file tests: a fresh headless world with empty module state,
// and file helpers.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "support/GameTest.h"
#include "support/TestFiles.h"

class ScoresTest : public GameTest {};
