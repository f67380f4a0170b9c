// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"

namespace commandline {

namespace {

// Whether the program was started with standard output closed.
bool outputClosedAtStart = false;

}  // namespace

void StandardOutput::GuardClosedDescriptors() {
  // Goes upwards because open takes the lowest free number: with 0 and 1 closed, 0 is filled first
  // and the next open lands on 1.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) outputClosedAtStart = true;
    const int opened = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (opened >= 0 && opened != fd) ::close(opened);  // a lower one was free: leave it so
  }
}

StandardOutput::StandardOutput() {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  // Descriptor 1 may lead to /dev/null by now, where writes would succeed; the preset error makes
  // them fail.
  if (outputClosedAtStart) error_ = EBADF;
}

qint64 StandardOutput::readData(char*, qint64) { return -1; }

qint64 StandardOutput::writeData(const char* data, qint64 size) {
  if (error_ != 0) return -1;
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::write(STDOUT_FILENO, data + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, and an `error_` of 0 would count as no failure.
      error_ = n < 0 ? errno : EIO;
      return -1;
    }
    done += n;
  }
  return done;
}

QString StandardOutput::Finish() {
  close();
  // Closing can be the first call to report lost data; an earlier write error is kept as the
  // cause.
  if (::close(STDOUT_FILENO) != 0 && error_ == 0) error_ = errno;
  if (error_ == 0) return QString();
  return QStringLiteral("Die Ausgabe kann nicht geschrieben werden: ") +
         mString::FileErrorText(error_);
}

}  // namespace commandline
