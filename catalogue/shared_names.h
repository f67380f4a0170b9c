// SPDX-License-Identifier: GPL-3.0-or-later
// SharedNames: the names of areas and types, cut from blocks that they share.
//
// Each name is an ordinary QString that points into a block of many names and holds one
// reference to it, so a short name costs no allocation of its own (a catalogue of one-letter
// names would otherwise take 32 bytes of heap per name), and the block lives as long as any of
// its names: a copy kept after the catalogue is gone stays valid. Every text in a block is
// followed by a 0, as QString::utf16 promises. A name too long for a block gets its own string.
#pragma once

#include <QString>
#include <QStringView>

namespace mArea {

class SharedNames {
 public:
  SharedNames() = default;
  // A copy fills blocks of its own: two catalogues never write into one block.
  SharedNames(const SharedNames&) {}
  SharedNames& operator=(const SharedNames&) {
    block_ = QStringPrivate();
    return *this;
  }
  SharedNames(SharedNames&&) = default;
  SharedNames& operator=(SharedNames&&) = default;

  // Returns `text` as a QString that shares a block with the other names.
  QString Add(QStringView text);

 private:
  QStringPrivate block_;  // the block being filled: size is the room used so far
};

}  // namespace mArea
