/*
 * Creates a temporary resources folder and fills it with generated WAV and BMP files. It points
 * the framework's resources folder there for the object's lifetime; the destructor restores the
 * previous folder and deletes the temporary one.
 */
#include "support/TestResources.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "framework/testing/Testing.h"
#include "support/TestFiles.h"

namespace {

std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string out;
  // Lowest byte first: LittleEndian(0x1234, 2) gives 0x34, 0x12; bits beyond `bytes` are dropped.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// A folder of its own outside the per-test root, so that it lives exactly as long as the
// object, whatever the test resets meanwhile.
std::string MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tandrel-resources-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure a fixed path is returned instead.
  if (!mkdtemp(pattern.data())) return "/nonexistent/tandrel-resources";
  return pattern;
}

}  // namespace

TestResources::TestResources(std::initializer_list<const char*> sounds)
    : folder_(MakeTemporaryFolder()), previous_(fw::SpecialFolder::Resources().NativePath()) {
  for (const char* name : sounds) PutSound(name);
  // previous_ was read in the initializer list, before this switch, so the destructor can restore
  // it.
  fw::test::SetResourcesFolder(folder_.NativePath());
}

TestResources::~TestResources() {
  fw::test::SetResourcesFolder(previous_);
  std::error_code ignored;
  // With the error_code overload, a failed removal is ignored rather than thrown from the
  // destructor.
  std::filesystem::remove_all(folder_.NativePath(), ignored);
}

void TestResources::Put(const std::string& fileName, const std::string& bytes) const {
  WriteBytes(folder_.Child(fileName).NativePath(), bytes);
}

std::string TestResources::SilentWav() {
  const std::uint32_t rate = 8000, samples = 800;
  // The RIFF size is 36 header bytes plus 800 data bytes, so 836. The byte rate equals the sample
  // rate because each mono frame is one byte, and 0x80 is silence for unsigned 8-bit samples.
  return "RIFF" + LittleEndian(36 + samples, 4) + "WAVE" + "fmt " + LittleEndian(16, 4) +
         LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(rate, 4) + LittleEndian(rate, 4) +
         LittleEndian(1, 2) + LittleEndian(8, 2) + "data" + LittleEndian(samples, 4) +
         std::string(samples, static_cast<char>(0x80));
}

std::string TestResources::TinyBmp() {
  std::string b = "BM";
  // 58 bytes in all: a 54-byte header, then one 3-byte pixel padded to a 4-byte row.
  b += LittleEndian(58, 4) + LittleEndian(0, 4) + LittleEndian(54, 4);
  b += LittleEndian(40, 4) + LittleEndian(1, 4) + LittleEndian(1, 4) + LittleEndian(1, 2) + LittleEndian(24, 2);
  b += LittleEndian(0, 4) + LittleEndian(4, 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) +
       LittleEndian(0, 4) + LittleEndian(0, 4);
  b += std::string("\x20\x40\xC0\x00", 4);
  return b;
}
