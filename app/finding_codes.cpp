// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/finding_codes.h"

#include <QRegularExpression>

namespace commandline {

namespace {

// A kind of finding: its code and a piece of text that only its messages hold.
struct FindingKind {
  // Need not be unique: "leerer-fund" stands in two entries, one for the singular and one for the
  // plural wording of its message.
  const char* code;
  const char* piece;  // UTF-8
};

// The kinds, tried in order: a piece that another kind's message also holds comes after it.
constexpr FindingKind kKinds[] = {
    {"nul-bytes", "enthält NUL-Bytes"},
    {"steuerzeichen", "Steuerzeichen"},
    {"schluessel-nicht-am-anfang", "ein Schlüssel zählt nur als Anfang der Zeile"},
    {"notiz-ohne-zeichen", "Ist die Zeile als Notiz gemeint"},
    {"kein-eintrag", "Die Zeile ist kein Eintrag"},
    {"kein-schluessel", "Die Zeile beginnt mit keinem Schlüssel"},
    {"unbekannter-schluessel", "Unbekannter Schlüssel"},
    {"gebiet-ohne-gleich", "Schlüssel „GEBIET“, hat aber kein „=“"},
    {"typ-ohne-gleich", "Schlüssel „TYP“, hat aber kein „=“"},
    {"vorkommen-ohne-gleich", "Schlüssel „VORKOMMEN“, hat aber kein „=“"},
    {"funde-ohne-gleich", "sie fügt keine Funde hinzu"},
    {"gebiet-ohne-namen", "Das Gebiet hat keinen Namen."},
    {"typ-ohne-namen", "Der Typ hat keinen Namen."},
    {"typ-vor-gebiet", "Die TYP-Zeile steht vor der ersten GEBIET-Zeile"},
    {"typ-doppelt", "gibt es in diesem Gebiet schon"},
    {"zeile-vor-gebiet", "steht vor der ersten GEBIET-Zeile und ändert nichts"},
    {"zeile-vor-typ", "vor dem ersten Typ des Gebiets und ändert nichts"},
    {"vorkommen-doppelt", "hat schon ein Vorkommen"},
    {"vorkommen-leer", "Das Vorkommen ist leer"},
    {"vorkommen-unbekannt", "ist keine Stufe des Vorkommens"},
    {"zeile-ohne-funde", "Die Zeile nennt keine Funde."},
    {"leerer-fund", "einen leeren Fund"},
    {"leerer-fund", "leere Funde"},
    {"typ-ohne-funde", "hat keine Funde: eine Suche nach ihm findet nie etwas"},
    {"typ-findet-nie", "nie einen Fund."},
    {"gebiet-ohne-typen", "hat keine Typen: eine Suche dort findet nichts"},
    {"gebiet-doppelt-schreibung", "gibt es schon als"},
    {"gebiet-doppelt", "die Gebietsliste zeigt beide"},
    {"datei-leer", "Die Datei ist leer."},
    {"kein-gebiet", "Die Datei ergibt kein Gebiet"},
    {"weitere-meldungen", "weitere Meldungen, die nicht einzeln gezeigt werden"},
    {"utf16", "als UTF-16 gespeichert"},
    {"utf8-gemischt", "Die Datei enthält Zeichen in UTF-8"},
    {"kein-utf8", "Bytes, die kein UTF-8 sind; jedes wird als"},
    {"kodierung-utf8-bom", "Byte-Order-Mark"},
    {"kodierung-utf8", "Die Datei wird als UTF-8 gelesen."},
    {"kodierung-ascii", "nur ASCII-Zeichen"},
    {"kodierung-windows-1252", "Die Datei wird als Windows-1252 gelesen."},
};

}  // namespace

QString FindingCode(const mArea::Finding& finding) {
  // A file that cannot be read is the one Fehler of its check, its message the reason.
  if (finding.severity == mArea::Severity::kError && finding.line == 0) {
    // Compares the whole message, not a piece of it: if the wording for a missing file changes,
    // this line must change too, or such a file gets "datei-unlesbar".
    return finding.message == QStringLiteral("Die Datei ist nicht vorhanden.")
               ? QStringLiteral("datei-fehlt")
               : QStringLiteral("datei-unlesbar");
  }
  for (const FindingKind& kind : kKinds) {
    if (finding.message.contains(QString::fromUtf8(kind.piece))) {
      return QString::fromLatin1(kind.code);
    }
  }
  // Reached when no piece fits, for instance after a message was reworded without its entry in the
  // table.
  return QString::fromLatin1(kOtherFindingCode);
}

// Takes the suggestion out of the message: one that ends in "Gemeint: „SELTEN“?" gives SELTEN.
std::optional<QString> FindingSuggestion(const mArea::Finding& finding) {
  // Compiled once and kept for later calls. The group stops at the first closing quotation mark,
  // and the question mark must follow directly, so other quoted names in the message are passed
  // over.
  static const QRegularExpression meant(QStringLiteral("[Gg]emeint: \u201E([^\u201C]*)\u201C\\?"));
  const QRegularExpressionMatch match = meant.match(finding.message);
  // No value means that the message suggests nothing, which a caller can tell apart from an empty
  // suggestion.
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

}  // namespace commandline
