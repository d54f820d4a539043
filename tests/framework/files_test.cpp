// Folders and text files: line endings, atomic replacement, and where the folders point.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Fixture that gives each test an empty "work" folder under the temporary root. Its byte helpers
// use std::fstream directly rather than the framework's text classes, so each expectation is
// checked against what is really on disk.
class Files : public HeadlessTest {
 protected:
  // Rebuilt from TempRoot() on every call, so it follows the root after a Reset(). Child() only
  // names a path and creates nothing.
  fw::FolderItem Dir() const { return fw::FolderItem(fw::test::TempRoot()).Child("work"); }

  // Binary mode writes the bytes exactly as given, with no line-end translation. The temporary
  // stream truncates the file and closes it at the end of the statement.
  static void WriteBytes(const fw::FolderItem& f, const std::string& bytes) {
    std::ofstream(f.NativePath(), std::ios::binary) << bytes;
  }
  static std::string ReadBytes(const fw::FolderItem& f) {
    std::ifstream in(f.NativePath(), std::ios::binary);
    // Reads every byte up to the end of the file. A missing file gives an empty string rather than
    // a failure.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Directory order is unspecified, so callers that expect more than one name sort the list before
  // comparing.
  static std::vector<std::string> Entries(const fw::FolderItem& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.NativePath())) names.push_back(e.path().filename());
    return names;
  }

  void SetUp() override {
    HeadlessTest::SetUp();
    // Every test writes inside this folder, so if it cannot be made, the test stops before any
    // case runs.
    ASSERT_TRUE(Dir().CreateAsFolder());
  }
};

// Each case rewrites one file and reads lines until EOF(). In "a\n\r\n\rb" the ends are LF, then
// CRLF, then CR, which gives "a", "", "", "b". A CRLF pair counts as a single line end.
TEST_F(Files, ReadLineAcceptsEveryLineEnd) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"LF", "one\ntwo\n", {"one", "two"}},
      {"CRLF", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR", "one\rtwo\r", {"one", "two"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"empty lines", "a\n\r\n\rb", {"a", "", "", "b"}},
      {"no final end", "1", {"1"}},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFGröße\n", {"Größe"}},
  };
  for (const auto& c : cases) {
    // The same name is reused for every case. WriteBytes truncates, so bytes from a longer earlier
    // case cannot leak into a later one.
    const fw::FolderItem f = Dir().Child("lines.txt");
    WriteBytes(f, c.bytes);
    auto in = f.OpenAsTextFile();
    ASSERT_NE(in, nullptr) << c.name;
    std::vector<std::string> lines;
    while (!in->EOF()) lines.push_back(in->ReadLine());
    EXPECT_EQ(lines, c.lines) << c.name;
    // Once EOF() is true, another ReadLine() returns an empty string.
    EXPECT_EQ(in->ReadLine(), "") << c.name;
  }
}

// Only the first of these may be opened. A link to a regular file is followed. A pipe, a link to a
// device, and a link to the pipe are refused, so the check looks at the target's type.
TEST_F(Files, OnlyRegularFilesAreRead) {
  WriteBytes(Dir().Child("real"), "1\n");
  fs::create_symlink(Dir().Child("real").NativePath(), Dir().Child("link").NativePath());
  ASSERT_EQ(::mkfifo(Dir().Child("pipe").NativePath().c_str(), 0600), 0);
  // Reading /dev/zero would never end. It is reached only through a link here.
  fs::create_symlink("/dev/zero", Dir().Child("zero").NativePath());
  fs::create_symlink(Dir().Child("pipe").NativePath(), Dir().Child("link to pipe").NativePath());

  auto link = Dir().Child("link").OpenAsTextFile();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->ReadLine(), "1");

  // Something writes into the pipe, so a null result below comes from the pipe being refused, not
  // from a wait for a writer that never came.
  PipeFeeder feeder({{Dir().Child("pipe").NativePath(), "0\n"}});
  for (const char* name : {"pipe", "zero", "link to pipe"}) {
    // All three paths exist, so each null from OpenAsTextFile() reflects the type check rather
    // than a missing file.
    EXPECT_TRUE(Dir().Child(name).Exists()) << name;
    EXPECT_EQ(Dir().Child(name).OpenAsTextFile(), nullptr) << name;
  }
}

TEST_F(Files, NothingPastTheLimitIsRead) {
  // The limit falls in the middle of a two-byte character, which goes as a whole.
  std::string longLine = "a";
  // "a" followed by two-byte characters puts every character boundary at an odd byte offset. With
  // a limit of 6, for example, bytes 0 to 5 hold a, é, é and the first byte of the third é. That
  // split character is dropped whole, leaving 5 bytes.
  for (int i = 0; i < 40000; ++i) longLine += "é";
  const fw::FolderItem f = Dir().Child("long");
  WriteBytes(f, longLine + "\nnext\n");

  auto in = f.OpenAsTextFile();
  ASSERT_NE(in, nullptr);
  const std::string cut = in->ReadLine();
  // The limit minus one, because the character split by the limit is left out entirely.
  EXPECT_EQ(cut.size(), fw::kTextFileLimit - 1);
  EXPECT_TRUE(cut == longLine.substr(0, fw::kTextFileLimit - 1));
  // "next" is never returned, so the limit caps the whole read and not just one line.
  EXPECT_TRUE(in->EOF());  // the rest of the file is absent

  in = f.OpenAsTextFile(1024 * 1024);
  ASSERT_NE(in, nullptr);
  // The file is 80001 + 1 + 5 = 80007 bytes, well under the explicit 1024 * 1024 limit, so both
  // lines come back whole.
  EXPECT_TRUE(in->ReadLine() == longLine);
  EXPECT_EQ(in->ReadLine(), "next");

  // Exactly at the limit: whole.
  WriteBytes(f, std::string(fw::kTextFileLimit, 'x'));
  in = f.OpenAsTextFile();
  ASSERT_NE(in, nullptr);
  // A file of exactly kTextFileLimit bytes is read in full, so the limit is inclusive.
  EXPECT_EQ(in->ReadAll().size(), fw::kTextFileLimit);
}

// The stream is built from a string with no file behind it. After one ReadLine(), ReadAll()
// returns the rest as stored, with its CR and LF untouched. Once the stream is drained, ReadAll()
// gives an empty string.
TEST_F(Files, ReadAllGivesTheRestUnchanged) {
  fw::TextInputStream in("first\r\nsecond\rthird\n");
  EXPECT_EQ(in.ReadLine(), "first");
  EXPECT_EQ(in.ReadAll(), "second\rthird\n");
  EXPECT_TRUE(in.EOF());
  EXPECT_EQ(in.ReadAll(), "");
}

// WriteLine() adds an LF and Write() adds nothing, so the file ends in "42" with no line end.
// Non-ASCII text is stored byte for byte.
TEST_F(Files, WrittenTextReadsBack) {
  const fw::FolderItem f = Dir().Child("scores");
  auto out = f.CreateTextFile();
  ASSERT_NE(out, nullptr);
  out->WriteLine("Zoë, Größe");
  out->Write("42");
  ASSERT_TRUE(out->Close());
  EXPECT_TRUE(out->Close());  // a second close changes nothing
  EXPECT_EQ(ReadBytes(f), "Zoë, Größe\n42");
}

// While the stream is open, the old bytes stay readable at the path. The new content appears only
// at commit, which here happens in the destructor.
TEST_F(Files, ReplaceTakesEffectOnlyOnClose) {
  const fw::FolderItem f = Dir().Child("pref");
  WriteBytes(f, "old");
  {
    auto out = f.CreateTextFile();
    ASSERT_NE(out, nullptr);
    out->WriteLine("new");
    EXPECT_EQ(ReadBytes(f), "old");
  }  // the destructor commits
  EXPECT_EQ(ReadBytes(f), "new\n");
  // Only the target file remains, so committing leaves no temporary file beside it.
  EXPECT_EQ(Entries(Dir()), std::vector<std::string>{"pref"});
}

TEST_F(Files, FailedWriteKeepsTheOldFile) {
  // A full disk, as far as this process can tell: writes past 16 bytes fail. Short text
  // fails only when the buffered tail is flushed on Close, long text already while writing.
  for (const std::size_t length : {40, 64 * 1024}) {
    const fw::FolderItem f = Dir().Child("TDSTypingHighScores");
    WriteBytes(f, "old contents\n");
    auto out = f.CreateTextFile();
    ASSERT_NE(out, nullptr);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write beyond RLIMIT_FSIZE fails with an error instead of killing the
    // test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the saved value can be restored without privilege.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    out->WriteLine(std::string(length, 'x'));
    const bool closed = out->Close();
    // The limit and handler are restored before any EXPECT, so neither the assertions nor later
    // loop passes run capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed) << length;
    EXPECT_TRUE(ReadBytes(f) == "old contents\n") << length;
    EXPECT_EQ(Entries(Dir()), std::vector<std::string>{"TDSTypingHighScores"}) << length;  // no temporary left
  }
}

// A save killed before its rename leaves its temporary file behind; the next save that
// succeeds removes such leftovers of the same file, and nothing else.
TEST_F(Files, ASuccessfulSaveRemovesLeftoversOfKilledSaves) {
  const fw::FolderItem f = Dir().Child("TDSTypingHighScores");
  WriteBytes(f, "old\n");
  // The child opens a save and then _exit()s. That skips destructors, so the stream is neither
  // closed nor committed and its temporary file stays behind, as after a kill.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto out = f.CreateTextFile();
    if (out) out->WriteLine("killed");
    ::_exit(out ? 0 : 1);  // gone before Close(), as if killed
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Exit status 1 would mean CreateTextFile() failed in the child and left no temporary file to
  // clean up.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes(f), "old\n");
  EXPECT_EQ(Entries(Dir()).size(), 2u);  // the file and the killed save's leftover

  WriteBytes(Dir().Child("TDSTypingHighScores.tandrel-save-x1y2z3"), "another leftover");
  // Each kept name differs from a leftover in one way: another extension, a suffix one character
  // short, upper-case letters, or another file's base name. Together they pin how narrowly
  // leftovers are matched.
  std::vector<std::string> kept = {"TDSTypingHighScores", "TDSTypingHighScores.backup",
                                   "TDSTypingHighScores.tandrel-save-x1y2z", "TDSTypingHighScores.tandrel-save-X1Y2Z3",
                                   "TandrelTypingv1xPref.tandrel-save-x1y2z3"};
  for (const std::string& name : kept) WriteBytes(Dir().Child(name), "the user's");

  auto out = f.CreateTextFile();
  ASSERT_NE(out, nullptr);
  out->WriteLine("new");
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadBytes(f), "new\n");
  std::vector<std::string> entries = Entries(Dir());
  std::sort(entries.begin(), entries.end());
  std::sort(kept.begin(), kept.end());
  // Both leftovers of this file are gone, and every near-miss name survives.
  EXPECT_EQ(entries, kept);
}

// A file reached through a link is replaced where it lies, and keeps its permissions.
TEST_F(Files, SavingThroughALinkReplacesTheFileItNames) {
  const fw::FolderItem real = Dir().Child("real");
  const fw::FolderItem link = Dir().Child("link");
  WriteBytes(real, "old\n");
  // Owner read-write plus group read is not a fresh file's usual mode, so the check below can tell
  // a kept mode from a new one.
  fs::permissions(real.NativePath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real.NativePath(), link.NativePath());

  auto out = link.CreateTextFile();
  ASSERT_NE(out, nullptr);
  out->WriteLine("new");
  ASSERT_TRUE(out->Close());
  // The link is still a link, so the save wrote at its target instead of replacing the link with a
  // regular file.
  EXPECT_TRUE(fs::is_symlink(link.NativePath()));
  EXPECT_EQ(ReadBytes(real), "new\n");
  EXPECT_EQ(fs::status(real.NativePath()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Each case returns null without throwing: a missing parent folder, a path that is a folder, a
// missing file, and a null FolderItem.
TEST_F(Files, CreateAndOpenFailQuietly) {
  EXPECT_EQ(Dir().Child("missing").Child("file").CreateTextFile(), nullptr);
  ASSERT_TRUE(Dir().Child("folder").CreateAsFolder());
  EXPECT_EQ(Dir().Child("folder").CreateTextFile(), nullptr);
  // A failed create on a folder's path leaves the folder in place.
  EXPECT_TRUE(Dir().Child("folder").IsFolder());
  EXPECT_EQ(Dir().Child("folder").OpenAsTextFile(), nullptr);
  EXPECT_EQ(Dir().Child("missing").OpenAsTextFile(), nullptr);
  EXPECT_EQ(fw::FolderItem().CreateTextFile(), nullptr);
  EXPECT_EQ(fw::FolderItem().OpenAsTextFile(), nullptr);
}

TEST_F(Files, FolderItemNavigation) {
  const fw::FolderItem a = Dir().Child("a");
  const fw::FolderItem c = a.Child("b").Child("c");
  EXPECT_EQ(c.Name(), "c");
  // Navigation works before any of these folders exists.
  EXPECT_EQ(c.Parent().Parent().NativePath(), a.NativePath());
  EXPECT_FALSE(c.Exists());
  EXPECT_TRUE(c.CreateAsFolder());  // with its missing parents
  EXPECT_TRUE(c.IsFolder());
  WriteBytes(c.Child("f"), "x");
  EXPECT_FALSE(c.Child("f").IsFolder());
  EXPECT_FALSE(c.Delete());  // not empty
  EXPECT_TRUE(c.Child("f").Delete());
  EXPECT_TRUE(c.Delete());
  EXPECT_FALSE(c.Exists());
  // The root has no parent, so Parent() gives a null item rather than the root again.
  EXPECT_TRUE(fw::FolderItem("/").Parent().IsNull());

  // A default-constructed item is null. Its Child() stays null, and each operation on it returns
  // false.
  const fw::FolderItem nil;
  EXPECT_TRUE(nil.Child("x").IsNull());
  EXPECT_FALSE(nil.Exists());
  EXPECT_FALSE(nil.CreateAsFolder());
  EXPECT_FALSE(nil.Delete());
}

TEST_F(Files, HeadlessFoldersLiveInAFreshTemporaryRoot) {
  const std::string root = fw::test::TempRoot();
  const auto under = [&](const fw::FolderItem& f, const std::string& rest) {
    // Paths are compared as exact strings, so any trailing slash or other spelling of the same
    // folder fails.
    EXPECT_EQ(f.NativePath(), root + rest);
  };
  under(fw::SpecialFolder::Preferences(), "/config");
  under(fw::SpecialFolder::SharedPreferences(), "/xdg");
  under(fw::SpecialFolder::SharedDocuments(), "/data/tandrel-typing");
  under(fw::SpecialFolder::ApplicationFolder(), "/app");
  // At start three special folders exist, while SharedDocuments has only its parent.
  EXPECT_TRUE(fw::SpecialFolder::Preferences().IsFolder());
  EXPECT_TRUE(fw::SpecialFolder::SharedPreferences().IsFolder());
  EXPECT_TRUE(fw::SpecialFolder::ApplicationFolder().IsFolder());
  // Like a first run: the documents folder is made by whoever writes there first.
  EXPECT_FALSE(fw::SpecialFolder::SharedDocuments().Exists());
  EXPECT_TRUE(fw::SpecialFolder::SharedDocuments().Parent().IsFolder());

  // The override takes effect at once, with no Reset() in between.
  fw::test::SetApplicationFolder(root + "/elsewhere");
  EXPECT_EQ(fw::SpecialFolder::ApplicationFolder().NativePath(), root + "/elsewhere");

  const std::string resources = fw::SpecialFolder::Resources().NativePath();
  EXPECT_EQ(fw::FolderItem(resources).Name(), "resources");  // the build's, set by the test main

  // Reset() makes a new temporary root, removes the old one, and points the application folder
  // under the new root. It keeps the resources folder at its default.
  fw::test::Reset();
  EXPECT_NE(fw::test::TempRoot(), root);
  EXPECT_FALSE(fs::exists(root));  // the last test's files are gone
  EXPECT_EQ(fw::SpecialFolder::ApplicationFolder().NativePath(), fw::test::TempRoot() + "/app");
  EXPECT_EQ(fw::SpecialFolder::Resources().NativePath(), resources);
}

// A test that points the resources folder elsewhere and never points it back leaks nothing
// into the next one: Reset() puts back the default, whichever folders were set meanwhile.
TEST_F(Files, ResetPutsTheDefaultResourcesFolderBack) {
  const std::string build = fw::SpecialFolder::Resources().NativePath();  // the test main's
  EXPECT_EQ(fw::FolderItem(build).Name(), "resources");

  fw::test::SetResourcesFolder(fw::test::TempRoot() + "/mine");
  EXPECT_EQ(fw::SpecialFolder::Resources().NativePath(), fw::test::TempRoot() + "/mine");
  fw::test::Reset();
  EXPECT_EQ(fw::SpecialFolder::Resources().NativePath(), build);

  // The destructor puts the default back even if a failed ASSERT returns early, so later tests
  // still see the test main's folder.
  struct RestoreDefault {
    std::string path;
    ~RestoreDefault() { fw::test::SetDefaultResourcesFolder(path); }
  } restore{build};
  fw::test::SetDefaultResourcesFolder("/srv/other-resources");
  EXPECT_EQ(fw::SpecialFolder::Resources().NativePath(), "/srv/other-resources");
  fw::test::SetResourcesFolder(fw::test::TempRoot() + "/mine");
  fw::test::Reset();
  // Reset() goes back to the most recently set default, not to the test main's.
  EXPECT_EQ(fw::SpecialFolder::Resources().NativePath(), "/srv/other-resources");

  // Without a default, the folder beside the program (here the temporary application folder).
  fw::test::SetDefaultResourcesFolder("");
  fw::test::Reset();
  // With no default set, Reset() falls back to "resources" inside the application folder under the
  // new root.
  EXPECT_EQ(fw::SpecialFolder::Resources().NativePath(), fw::test::TempRoot() + "/app/resources");
}

}  // namespace
