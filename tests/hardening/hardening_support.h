// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the bad-input table: files in temporary directories, a snapshot of a directory to
// show that nothing else changed, and the check that the core still rolls and reports.
#pragma once

#include <sys/stat.h>

#include <sys/resource.h>

#include <functional>
#include <ostream>
#include <map>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "files/read_text_file.h"
#include "search/area_search.h"

// Defined in the AddressSanitizer's build, which reserves more address space than any limit on
// it allows: the tests under such a limit skip there.
#if defined(__SANITIZE_ADDRESS__)
#define FUNDWURF_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUNDWURF_ADDRESS_SANITIZER 1
#endif
#endif

namespace hardening {

// Makes `path` a symbolic link to `target`; fails the test when that is not possible.
void Symlink(const QString& target, const QString& path);

// Makes `path` a named pipe (FIFO); fails the test when that is not possible.
void MakeFifo(const QString& path);

// Makes `path` a sparse file of `size` bytes, which takes no room on the disk.
void MakeSparse(const QString& path, qint64 size);

// A catalogue file that is no readable regular file, as `make` leaves it at a path: how reading
// it ends and how the German reason ends.
struct UnreadableCatalogueCase {
  const char* name;
  std::function<void(const QString& path)> make;
  mString::ReadStatus status;
  const char* reason;
};

// Returns the catalogue files that must not be read: a pipe (which would block the start),
// devices without end (which would fill the memory), a directory, a file beyond 32 MiB (sparse)
// and a dangling link.
const std::vector<UnreadableCatalogueCase>& UnreadableCatalogueCases();

// Prints a case by its name in the test runner's messages.
inline void PrintTo(const UnreadableCatalogueCase& c, std::ostream* os) { *os << c.name; }

// Writes `bytes` to `path`, replacing the file; fails the test when that is not possible.
void WriteBytes(const QString& path, const QByteArray& bytes);

// Returns the virtual memory of this process now, in bytes (VmSize of /proc/self/status).
qint64 VirtualBytes();

// Returns the bytes of the file at `path` (empty when it cannot be read).
QByteArray ReadBytes(const QString& path);

// Sets the permission bits of `path`; fails the test when that is not possible.
void Chmod(const QString& path, mode_t mode);

// Gives the owner write and search permission on `dir` and everything below it (directories
// 0755, files 0644), so that it can be removed.
void MakeRemovable(const QString& dir);

// Runs `write` with the file size limited to `limit` bytes and SIGXFSZ ignored, so that writing
// past the limit fails with EFBIG as on a full disk; restores both afterwards.
bool WithFileSizeLimit(rlim_t limit, const std::function<bool()>& write);

// One entry of a directory as the tests compare it; a link is not followed.
struct Entry {
  bool isDir = false;
  mode_t type = 0;     // the file type bits of st_mode
  mode_t mode = 0;     // permission bits
  QByteArray bytes;    // a regular file's content (its size and time beyond 64 MiB), a link's target
  friend bool operator==(const Entry& a, const Entry& b) {
    return a.isDir == b.isDir && a.type == b.type && a.mode == b.mode && a.bytes == b.bytes;
  }
};

// Every entry below `dir`, by its path relative to `dir`, hidden ones included.
using Snapshot = std::map<QString, Entry>;

// Returns the snapshot of `dir`: only regular files are read, so a pipe never blocks it.
Snapshot TakeSnapshot(const QString& dir);

// Returns `snapshot` without the entry `name` and anything below it.
Snapshot Without(Snapshot snapshot, const QString& name);

// The type list of a test: fixed texts and selection flags.
class FixedTypeList : public mArea::TypeList {
 public:
  explicit FixedTypeList(QStringList texts, QList<bool> selected = {})
      : texts_(std::move(texts)), selected_(std::move(selected)) {}
  int Count() const override { return static_cast<int>(texts_.size()); }
  QString Text(int i) const override { return texts_.value(i); }
  bool Selected(int i) const override { return selected_.value(i, false); }

 private:
  QStringList texts_;
  QList<bool> selected_;
};

// Returns a type list of all types of area `a`, none selected.
FixedTypeList AllTypesOf(const mArea::Catalogue& catalogue, int a);

// The small catalogue of the file format's description (Heide and Moor), as file bytes.
QByteArray GoodCatalogueBytes();

// Loads the good catalogue, rolls three attempts of its first area, writes the report into a
// fresh temporary directory and checks the attempts and the file's bytes (gtest expectations).
void ExpectCoreStillRollsAndReports();

}  // namespace hardening
