// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/press_output.h"

#include <system_error>
#include <utility>

namespace commandline {

PressOutput::PressOutput(QTextStream& out)
    : out_(out), device_(out.device()), encoder_(QStringEncoder::Utf8) {
  // As many as ever go round: those that wait, the one written and the one converted into.
  spare_.reserve(kWaitingBlocks + 2);
  if (device_ == nullptr) return;  // a stream on a QString holds texts, not bytes
  out_.flush();  // what the stream still holds goes first
  failed_ = out_.status() != QTextStream::Ok;
  try {
    thread_ = std::thread(&PressOutput::WriteWaiting, this);
  } catch (const std::system_error&) {
    // No thread to be had: the presses are written on the calling thread, as they come.
  }
}

PressOutput::~PressOutput() {
  if (!thread_.joinable() && !failed_ && !text_.isEmpty()) {
    try {
      Write(text_);
    } catch (...) {
      // A roll that ends here, without Finish, fails for a reason of its own, which it tells.
    }
  }
  Stop();
}

bool PressOutput::Add(QStringView log) {
  if (device_ == nullptr) {
    out_ << log;
    return out_.status() == QTextStream::Ok;
  }
  if (told_) return false;
  text_ += log;
  return text_.size() < kHandOverChars || HandOver();
}

bool PressOutput::Finish() {
  if (device_ != nullptr && !text_.isEmpty()) HandOver();
  Stop();
  RethrowFailure();
  if (failed_) out_.setStatus(QTextStream::WriteFailed);
  return !failed_ && out_.status() == QTextStream::Ok;
}

bool PressOutput::HandOver() {
  bool failed = false;
  if (!thread_.joinable()) {
    failed_ = failed_ || !Write(text_);
    failed = failed_;
  } else {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaitingBlocks || failed_; });
    failed = failed_;
    if (!failed) {
      waiting_.push_back(std::move(text_));
      text_ = QString();
      if (!spare_.empty()) {
        text_ = std::move(spare_.back());
        spare_.pop_back();
      }
      changed_.notify_all();
    }
  }
  if (!failed) return true;
  // The output failed, now or before: nothing more is collected.
  told_ = true;
  text_.resize(0);
  RethrowFailure();
  out_.setStatus(QTextStream::WriteFailed);
  return false;
}

void PressOutput::WriteWaiting() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    if (waiting_.empty()) return;  // stopping, and everything is written
    QString text = std::move(waiting_.front());
    waiting_.pop_front();
    const bool failedBefore = failed_;
    lock.unlock();
    bool written = false;
    std::exception_ptr thrown;
    if (!failedBefore) {
      try {
        written = Write(text);
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    lock.lock();
    if (!written) failed_ = true;  // a block after a failure is dropped
    if (thrown && !thrown_) thrown_ = thrown;
    if (written && spare_.size() < spare_.capacity()) spare_.push_back(std::move(text));
    changed_.notify_all();
  }
}

bool PressOutput::Write(QString& text) {
  bytes_.resize(encoder_.requiredSpace(text.size()));
  bytes_.resize(encoder_.appendToBuffer(bytes_.data(), text) - bytes_.constData());
  text.resize(0);  // keeps its room for the next block
  return device_->write(bytes_) == bytes_.size();
}

void PressOutput::Stop() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Without Finish, what was converted still goes out after what waits.
    if (!failed_ && !text_.isEmpty()) waiting_.push_back(std::move(text_));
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
