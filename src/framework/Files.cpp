// Folders and UTF-8 text files, and the program's well-known folders.
#include "framework/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "framework/Strings.h"
#include "framework/platform/Platform.h"

namespace fw {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// When a limit falls inside a UTF-8 character, the part of it before the limit goes too.
void CutToWholeCharacters(std::string& bytes) {
  std::size_t start = bytes.size();
  std::size_t continuations = 0;
  while (start > 0 && continuations < 3 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) {
    --start;
    ++continuations;
  }
  if (start == 0) return;
  const auto lead = static_cast<unsigned char>(bytes[start - 1]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (continuations + 1 < length) bytes.resize(start - 1);
}

// At most maxBytes of a regular file. The open does not block, so a named pipe without a
// writer cannot hang the caller; anything but a regular file (a pipe, a device, a folder) is
// refused once it is open, so nothing can swap the file between a check and the read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> result;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string bytes;
    bool failed = false;
    // One byte past the limit tells whether anything was cut.
    const std::size_t want = maxBytes + 1;
    char chunk[64 * 1024];
    while (bytes.size() < want) {
      const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, want - bytes.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
    if (!failed) {
      if (bytes.size() > maxBytes) {
        bytes.resize(maxBytes);
        CutToWholeCharacters(bytes);
      }
      result = std::move(bytes);
    }
  }
  ::close(fd);
  return result;
}

// A save writes to "<file>.tandrel-save-" and six random letters or digits beside the file.
// Nothing else is given such a name, so a leftover of a save that was killed before its
// rename can be told apart from the user's own files and removed.
const QString kSaveInfix = QStringLiteral(".tandrel-save-");
constexpr char kSaveAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kSaveSuffixLength = 6;

QString SaveSuffix() {
  QString suffix;
  for (int i = 0; i < kSaveSuffixLength; ++i)
    suffix += QLatin1Char(kSaveAlphabet[QRandomGenerator::system()->bounded(int(sizeof kSaveAlphabet - 1))]);
  return suffix;
}

bool IsSaveLeftover(const QString& name, const QString& fileName) {
  const QString prefix = fileName + kSaveInfix;
  if (name.size() != prefix.size() + kSaveSuffixLength || !name.startsWith(prefix)) return false;
  for (QChar c : name.mid(prefix.size()))
    if (!(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9')) return false;
  return true;
}

void RemoveSaveLeftovers(const QString& target) {
  const QFileInfo info(target);
  const QDir folder = info.dir();
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
    if (IsSaveLeftover(name, info.fileName())) QFile::remove(folder.filePath(name));
}

// A link is followed to the file it names, which is replaced; the link itself stays.
QString ResolveLinks(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

}  // namespace

struct TextOutputStream::Impl {
  QString target;
  QString temporary;
  int fd = -1;
  bool writeFailed = false;
  bool closed = false;
  bool committed = false;

  bool open(const std::string& path) {
    target = ResolveLinks(Q(path));
    const QFileInfo existing(target);
    if (existing.isDir()) return false;
    if (existing.exists() && !existing.isWritable()) return false;  // a read-only file stays
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temporary = target + kSaveInfix + SaveSuffix();
      fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    return true;
  }
};

// --- FolderItem ------------------------------------------------------------------------------

FolderItem::FolderItem(std::string path) : path_(std::move(path)) {}

std::string FolderItem::Name() const {
  if (IsNull()) return {};
  return S(QFileInfo(QDir::cleanPath(Q(path_))).fileName());
}

FolderItem FolderItem::Child(const std::string& name) const {
  if (IsNull() || name.empty()) return {};
  if (!path_.empty() && path_.back() == '/') return FolderItem(path_ + name);
  return FolderItem(path_ + "/" + name);
}

FolderItem FolderItem::Parent() const {
  if (IsNull()) return {};
  const QString clean = QDir::cleanPath(Q(path_));
  if (clean == "/") return {};
  return FolderItem(S(QFileInfo(clean).absolutePath()));
}

bool FolderItem::Exists() const { return !IsNull() && QFileInfo::exists(Q(path_)); }

bool FolderItem::IsFolder() const { return !IsNull() && QFileInfo(Q(path_)).isDir(); }

bool FolderItem::CreateAsFolder() const {
  if (IsNull()) return false;
  QDir().mkpath(Q(path_));
  return IsFolder();
}

bool FolderItem::Delete() const {
  if (IsNull()) return false;
  const QFileInfo info(Q(path_));
  if (info.isDir() && !info.isSymLink()) return QDir().rmdir(Q(path_));  // empty folders only
  return QFile::remove(Q(path_));
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
  if (IsNull()) return nullptr;
  auto impl = std::make_unique<TextOutputStream::Impl>();
  if (!impl->open(path_)) return nullptr;
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(std::size_t maxBytes) const {
  if (IsNull()) return nullptr;
  std::optional<std::string> bytes = ReadRegularFile(path_, maxBytes);
  if (!bytes) return nullptr;
  // Some editors start UTF-8 files with a byte-order mark; it is not part of the text.
  if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
  return std::make_unique<TextInputStream>(std::move(*bytes));
}

// --- TextInputStream -------------------------------------------------------------------------

TextInputStream::TextInputStream(std::string contents) : data_(std::move(contents)) {}

std::string TextInputStream::ReadLine() {
  if (pos_ >= data_.size()) return {};
  const std::size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) {
    std::string line = data_.substr(pos_);
    pos_ = data_.size();
    return line;
  }
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (data_[end] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return line;
}

std::string TextInputStream::ReadAll() {
  std::string rest = pos_ < data_.size() ? data_.substr(pos_) : std::string();
  pos_ = data_.size();
  return rest;
}

bool TextInputStream::EOF() const { return pos_ >= data_.size(); }

// --- TextOutputStream ------------------------------------------------------------------------

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

TextOutputStream::~TextOutputStream() { Close(); }

void TextOutputStream::Write(const std::string& text) {
  if (d_->closed || d_->writeFailed) return;
  const char* rest = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(d_->fd, rest, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      d_->writeFailed = true;  // a full disk: Close() keeps the old file
      return;
    }
    rest += n;
    left -= static_cast<std::size_t>(n);
  }
}

void TextOutputStream::WriteLine(const std::string& text) { Write(text + EndOfLine()); }

bool TextOutputStream::Close() {
  if (d_->closed) return d_->committed;
  d_->closed = true;
  // On the disk before it takes the old file's place, so a crash soon after the rename cannot
  // leave an empty file behind.
  if (!d_->writeFailed && ::fdatasync(d_->fd) != 0 && errno != EINVAL) d_->writeFailed = true;
  if (::close(d_->fd) != 0) d_->writeFailed = true;
  d_->fd = -1;
  const QByteArray temporary = QFile::encodeName(d_->temporary);
  if (d_->writeFailed || ::rename(temporary.constData(), QFile::encodeName(d_->target).constData()) != 0) {
    ::unlink(temporary.constData());
    return false;
  }
  d_->committed = true;
  RemoveSaveLeftovers(d_->target);
  return true;
}

// --- Special folders -------------------------------------------------------------------------

namespace SpecialFolder {

namespace {
FolderItem Of(platform::Folder folder) { return FolderItem(platform::Current().FolderPath(folder)); }
}  // namespace

FolderItem Preferences() { return Of(platform::Folder::Preferences); }
FolderItem SharedPreferences() { return Of(platform::Folder::SharedPreferences); }
FolderItem SharedDocuments() { return Of(platform::Folder::SharedDocuments); }
FolderItem ApplicationFolder() { return Of(platform::Folder::Application); }
FolderItem Resources() { return Of(platform::Folder::Resources); }

}  // namespace SpecialFolder
}  // namespace fw
