// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/memory_guard.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace window {

namespace {

// The probe's allocation, kept where the compiler cannot drop it as unused.
void* volatile probed = nullptr;

}  // namespace

bool MemoryIsThere(std::size_t bytes) {
  probed = std::malloc(bytes);
  const bool there = probed != nullptr;
  std::free(probed);
  probed = nullptr;
  return there;
}

QString OutOfMemoryMessage() {
  return QStringLiteral(
      "Nicht genug Arbeitsspeicher f\u00FCr diesen Befehl; er wurde abgebrochen. Die Versuche "
      "sind, wie sie waren.");
}

void RunGuarded(toolkit::MessageBox& messages, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    // The handler's memory is given back by now; a message box needs little.
    try {
      messages.Show(OutOfMemoryMessage());
    } catch (const std::bad_alloc&) {
      std::fputs("Fundwurf: Nicht genug Arbeitsspeicher.\n", stderr);
    }
  }
}

std::function<void()> Guarded(toolkit::MessageBox& messages, std::function<void()> handler) {
  return [&messages, handler = std::move(handler)] { RunGuarded(messages, handler); };
}

}  // namespace window
