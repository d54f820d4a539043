#pragma once
// Private seams between the service parts (Files.cpp, Sound.cpp, System.cpp, Services.cpp).
namespace fw::detail {

// Each part's share of ResetServices / InitServices / ShutdownServices.
void ResetFiles();
void ShutdownFiles();
void ResetSound();
void ShutdownSound();
void ResetSystem();
void ResetUdp();

}  // namespace fw::detail
