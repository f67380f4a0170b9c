// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/press_output.h"

#include <system_error>
#include <utility>

namespace commandline {

PressOutput::PressOutput(QTextStream& out) : out_(out) {
  // As many texts as ever go round: those that wait, the one written and the one rolled.
  spare_.reserve(kWaitingPresses + 2);
  if (out_.device() == nullptr) return;  // a stream on a QString holds texts, not bytes
  out_.flush();  // what the stream still holds goes first
  failed_ = out_.status() != QTextStream::Ok;
  block_.emplace(*out_.device());
  try {
    thread_ = std::thread(&PressOutput::WriteWaiting, this);
  } catch (const std::system_error&) {
    // No thread to be had: the logs are written on the calling thread, as they come.
  }
}

PressOutput::~PressOutput() { Stop(); }

bool PressOutput::Add(QString log) {
  if (thread_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaitingPresses || failed_; });
    if (!failed_) {
      waiting_.push_back(std::move(log));
      changed_.notify_all();
      return true;
    }
  } else if (!failed_) {
    failed_ = !Write(log, false);
    if (!failed_) KeepSpare(std::move(log));
    if (!failed_) return true;
  }
  // The output failed, now or before.
  RethrowFailure();
  out_.setStatus(QTextStream::WriteFailed);
  return false;
}

QString PressOutput::Spare() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (spare_.empty()) return QString();
  QString spare = std::move(spare_.back());
  spare_.pop_back();
  return spare;
}

bool PressOutput::Finish() {
  if (thread_.joinable()) {
    Stop();
  } else if (!failed_) {
    QString none;
    failed_ = !Write(none, true);
  }
  RethrowFailure();
  if (failed_) out_.setStatus(QTextStream::WriteFailed);
  return !failed_ && out_.status() == QTextStream::Ok;
}

void PressOutput::WriteWaiting() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    const bool last = waiting_.empty();  // stopping, and everything is written
    QString log;
    if (!last) {
      log = std::move(waiting_.front());
      waiting_.pop_front();
    }
    const bool failedBefore = failed_;
    lock.unlock();
    bool written = false;
    std::exception_ptr thrown;
    if (!failedBefore) {
      try {
        written = Write(log, last);
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    lock.lock();
    if (!written) failed_ = true;  // a log after a failure is dropped
    if (thrown && !thrown_) thrown_ = thrown;
    if (written && !last) KeepSpare(std::move(log));
    changed_.notify_all();
    if (last) return;
  }
}

bool PressOutput::Write(QString& log, bool last) {
  bool written = false;
  if (block_) {
    written = block_->Add(log) && (!last || block_->Flush());
  } else {
    out_ << log;
    written = out_.status() == QTextStream::Ok;
  }
  log.resize(0);  // keeps its room for the next press, unless the journal shares it
  return written;
}

void PressOutput::KeepSpare(QString log) {
  if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(log));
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
