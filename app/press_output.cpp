// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/press_output.h"

#include <system_error>
#include <utility>

namespace commandline {

PressOutput::PressOutput(QTextStream& out)
    : out_(out), device_(out.device()), encoder_(QStringEncoder::Utf8) {
  // As many as ever go round: those that wait, the one written and the one converted.
  spare_.reserve(kWaitingPresses + 2);
  if (device_ == nullptr) return;  // a stream on a QString holds texts, not bytes
  out_.flush();  // what the stream still holds goes first
  failed_ = out_.status() != QTextStream::Ok;
  try {
    thread_ = std::thread(&PressOutput::WriteWaiting, this);
  } catch (const std::system_error&) {
    // No thread to be had: the presses are written on the calling thread, as they come.
  }
}

PressOutput::~PressOutput() { Stop(); }

bool PressOutput::Add(QStringView log) {
  if (device_ == nullptr) {
    out_ << log;
    return out_.status() == QTextStream::Ok;
  }
  bool failed = false;
  if (!thread_.joinable()) {
    if (!failed_) {
      Encode(log, bytes_);
      failed_ = !Write(bytes_);
    }
    failed = failed_;
  } else {
    QByteArray bytes;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!spare_.empty()) {
        bytes = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    Encode(log, bytes);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaitingPresses || failed_; });
    failed = failed_;
    if (!failed) {
      waiting_.push_back(std::move(bytes));
      changed_.notify_all();
    }
  }
  if (!failed) return true;
  // The output failed, now or before.
  RethrowFailure();
  out_.setStatus(QTextStream::WriteFailed);
  return false;
}

bool PressOutput::Finish() {
  Stop();
  RethrowFailure();
  if (failed_) out_.setStatus(QTextStream::WriteFailed);
  return !failed_ && out_.status() == QTextStream::Ok;
}

void PressOutput::WriteWaiting() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    if (waiting_.empty()) return;  // stopping, and everything is written
    QByteArray bytes = std::move(waiting_.front());
    waiting_.pop_front();
    const bool failedBefore = failed_;
    lock.unlock();
    bool written = false;
    std::exception_ptr thrown;
    if (!failedBefore) {
      try {
        written = Write(bytes);
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    lock.lock();
    if (!written) failed_ = true;  // a press after a failure is dropped
    if (thrown && !thrown_) thrown_ = thrown;
    if (written && spare_.size() < spare_.capacity()) spare_.push_back(std::move(bytes));
    changed_.notify_all();
  }
}

void PressOutput::Encode(QStringView log, QByteArray& bytes) {
  bytes.resize(encoder_.requiredSpace(log.size()));
  bytes.resize(encoder_.appendToBuffer(bytes.data(), log) - bytes.constData());
}

bool PressOutput::Write(QByteArray& bytes) {
  const bool written = device_->write(bytes) == bytes.size();
  bytes.resize(0);  // keeps its room for the next press
  return written;
}

void PressOutput::Stop() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PressOutput::RethrowFailure() {
  std::exception_ptr thrown;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::swap(thrown, thrown_);
  }
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace commandline
