#pragma once
// Which Windows version the program runs on. This build never runs on Windows, so every
// query answers false; only the (uncalled) Windows system check asks.
namespace OSVersionInformation {

void Initialize();
bool Is95();
bool Is98();
bool IsME();
bool IsNT4();
bool IsNT5();
bool Is2k();
bool IsXP();
bool IsXPPlus();
bool Is2003();
bool IsVista();

}  // namespace OSVersionInformation
