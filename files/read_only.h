// SPDX-License-Identifier: GPL-3.0-or-later
// The program's rule for a read-only file or folder: its permission bits grant nobody write.
//
// Such a file is neither replaced nor written into, and such a folder gets no new file, even
// for a user (root) whom the system would let write; the user's own folder takes the place of a
// program folder that is read-only so.
#pragma once

namespace mString {

// Returns true when the permission bits of `mode` (as stat gives them) grant nobody write.
constexpr bool MarkedReadOnly(unsigned mode) { return (mode & 0222u) == 0; }

}  // namespace mString
