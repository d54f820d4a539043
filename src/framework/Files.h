#pragma once
// Folders and UTF-8 text files. Paths are plain UTF-8 strings; nothing here throws.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// TextInputStream::EOF() keeps the name the game's code uses, which <cstdio> claims as a
// macro. stdio is included first so it cannot define the macro again later in the same
// file; code that needs the C constant uses std::char_traits<char>::eof().
#ifdef EOF
#undef EOF
#endif

namespace fw {

class TextInputStream;
class TextOutputStream;

// How much of a text file is read unless its reader asks for more: generous for the small
// files the game keeps (a preference, a key, a ten-entry table).
inline constexpr std::size_t kTextFileLimit = 64 * 1024;

// A location in the file system that may or may not exist (a value, cheap to copy).
class FolderItem {
 public:
  FolderItem() = default;  // "nil": IsNull() is true, every query fails quietly
  explicit FolderItem(std::string path);

  bool IsNull() const { return path_.empty(); }
  const std::string& NativePath() const { return path_; }
  std::string Name() const;
  FolderItem Child(const std::string& name) const;
  FolderItem Parent() const;
  bool Exists() const;
  bool IsFolder() const;
  bool CreateAsFolder() const;  // with missing parents; true when the folder exists afterwards
  bool Delete() const;

  // Creates or replaces a text file. Written to a temporary file in the same folder and
  // renamed over the old one on Close(), so a failed write leaves the old file intact.
  // nullptr when the file cannot be created (missing or read-only folder...).
  std::unique_ptr<TextOutputStream> CreateTextFile() const;
  // Reads the file whole, but never more than maxBytes of it: what lies beyond is taken as
  // absent, so a huge file cannot exhaust memory and no line is longer. Only a regular file is
  // read (after following links), and opening never waits: a named pipe or a device such as
  // /dev/zero in the file's place counts as unreadable. nullptr when the file is missing or
  // unreadable.
  std::unique_ptr<TextInputStream> OpenAsTextFile(std::size_t maxBytes = kTextFileLimit) const;

  // Classic Mac file type and creator codes mean nothing here: accepted and ignored.
  void SetMacType(const std::string&) const {}
  void SetMacCreator(const std::string&) const {}

 private:
  std::string path_;
};

class TextInputStream {
 public:
  explicit TextInputStream(std::string contents);
  // Next line without its end; lines may end in LF, CRLF or CR. "" at end of file.
  std::string ReadLine();
  // Everything not read yet, bytes unchanged.
  std::string ReadAll();
  bool EOF() const;
  void Close() {}

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

class TextOutputStream {
 public:
  ~TextOutputStream();  // closes (commits) if Close() was not called
  void Write(const std::string& text);
  void WriteLine(const std::string& text);  // text + EndOfLine()
  // Commits the file: true when the new contents replaced the old file.
  bool Close();

 private:
  friend class FolderItem;
  struct Impl;
  explicit TextOutputStream(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d_;
};

// The program's well-known folders (XDG locations; see README).
namespace SpecialFolder {
FolderItem Preferences();        // the user's preferences folder ($XDG_CONFIG_HOME)
FolderItem SharedPreferences();  // the first of $XDG_CONFIG_DIRS
FolderItem SharedDocuments();    // $XDG_DATA_HOME/tandrel-typing (created when written)
FolderItem ApplicationFolder();  // the folder of the executable
FolderItem Resources();          // pictures, sounds and help texts beside the program
}  // namespace SpecialFolder

}  // namespace fw
