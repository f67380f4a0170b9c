// SPDX-License-Identifier: GPL-3.0-or-later
// The outer net of the window's commands: running out of memory becomes a German message.
//
// Every handler that a button, a menu entry, a key or a list click runs goes through Guarded, so
// that std::bad_alloc never reaches Qt's event loop, which would end the program. A handler that
// changes something undoes its own change before the exception leaves it (the roll does); the
// net only says what happened.
#pragma once

#include <cstddef>
#include <functional>

#include <QString>

#include "window/toolkit.h"

namespace window {

// Returns whether `bytes` of memory can be had now. Where Qt asks for memory without checking
// that it got it, the window asks here first: under a limit on the address space this tells the
// truth; without one the memory is only reserved for a moment, never touched.
bool MemoryIsThere(std::size_t bytes);

// Returns the message of a command that ran out of memory.
QString OutOfMemoryMessage();

// Runs `handler`; when memory runs out in it, shows OutOfMemoryMessage() in `messages` (or, when
// even that fails, writes it to the standard error) and returns.
void RunGuarded(toolkit::MessageBox& messages, const std::function<void()>& handler);

// Returns `handler` run through RunGuarded with `messages` (which must outlive it).
std::function<void()> Guarded(toolkit::MessageBox& messages, std::function<void()> handler);

}  // namespace window
