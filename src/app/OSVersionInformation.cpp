/*
 * Answers Windows-version queries. Each query first calls Initialize, which only marks itself done
 * on its first call, and then returns its own flag. Since no flag changes, every query answers
 * false.
 */
#include "app/OSVersionInformation.h"

namespace OSVersionInformation {

namespace {
// Nothing sets these on this platform; they stay false for the whole run.
bool mIs95 = false, mIs98 = false, mIsME = false, mIsNT4 = false, mIsNt5 = false;
bool mIs2K = false, mIsXP = false, mIsXPPlus = false, mis2003 = false, mIsVista = false;
bool mInitialized = false;
}  // namespace

void Initialize() {
  if (mInitialized) return;
  mInitialized = true;
}

bool Is95() { Initialize(); return mIs95; }
bool Is98() { Initialize(); return mIs98; }
bool IsME() { Initialize(); return mIsME; }
bool IsNT4() { Initialize(); return mIsNT4; }
bool IsNT5() { Initialize(); return mIsNt5; }
bool Is2k() { Initialize(); return mIs2K; }
bool IsXP() { Initialize(); return mIsXP; }
bool IsXPPlus() { Initialize(); return mIsXPPlus; }
bool Is2003() { Initialize(); return mis2003; }
bool IsVista() { Initialize(); return mIsVista; }

}  // namespace OSVersionInformation
