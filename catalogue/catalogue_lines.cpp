// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_lines.h"

#include "catalogue/mstring.h"

namespace mArea {

const std::array<char16_t, 256>& LineByteTable() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t;
    const char16_t* ansi = mString::AnsiDecodeTable();
    for (int b = 0; b < 256; ++b) t[b] = ansi[b];
    t[u'\t'] = u' ';
    return t;
  }();
  return table;
}

// Each line is decoded on its own, as a whole: a sequence cut short by the line end becomes a
// replacement character there, as when the whole file is decoded at once.
Utf8LineDecoder::Utf8LineDecoder()
    : decoder_(QStringDecoder::Utf8,
               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom) {}

QStringView Utf8LineDecoder::Decode(const char* in, qsizetype n) {
  const qsizetype space = decoder_.requiredSpace(n);
  if (room_.size() < static_cast<std::size_t>(space)) room_.resize(space);
  QChar* const begin = reinterpret_cast<QChar*>(room_.data());
  const QChar* const end = decoder_.appendToBuffer(begin, QByteArrayView(in, n));
  return QStringView(begin, end);
}

// UTF-8 without a byte order mark is valid throughout, or DetectFileEncoding would have read it
// as Windows-1252; after a byte order mark it is checked.
CatalogueText::CatalogueText(const QByteArray& bytes)
    : bytes_(bytes),
      encoding_(mString::DetectFileEncoding(bytes)),
      validUtf8_(encoding_ == mString::FileEncoding::kUtf8 ||
                 (encoding_ == mString::FileEncoding::kUtf8Bom &&
                  mString::ScanUtf8(bytes).firstInvalid < 0)) {}

QString CatalogueText::Raw(qsizetype begin, qsizetype end) const {
  if (encoding_ == mString::FileEncoding::kAnsi) {
    return mString::DecodeAnsi(bytes_.mid(begin, end - begin));
  }
  // Not QString::fromUtf8, which would drop a BOM that begins the line: the line is as written.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(bytes_.constData() + begin, end - begin));
}

}  // namespace mArea
