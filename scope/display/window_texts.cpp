/*
 * Turns a channel, mode or scale index into display text: each function picks a catalogue entry or
 * a fixed caption and, where needed, fills in its arguments. HintsVoie gathers one channel's hints
 * and relies on HintFiltre and HintsPosition for the coupling and position ones. Arguments are
 * positional, so the line break comes first for some entries and second for others, and an order
 * changed here must match the catalogue text. Nothing is cached between calls.
 */
#include "scope/display/window_texts.h"

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "scope/display/scope_tables.h"

QString TexteAvecSauts(int n) { return FormateTexte(TextesUI[n], {kSautLigne}); }

// An option outside 0..3 takes the nearest end: -1 gives entry 47 and 7 gives entry 51. The table
// is needed because the numbers are not consecutive (50 is skipped).
QString HintFiltre(int option, int i) {
  static constexpr int kEntrees[4] = {47, 48, 49, 51};
  const int n = kEntrees[option < 0 ? 0 : (option > 3 ? 3 : option)];
  return FormateTexte(TextesUI[n], {kSautLigne, i});
}

// Writes only the six position fields of h. In XY mode the abscissa channel gets its own entries
// and a label such as "2 (X)"; otherwise channel 2 is labelled "2 (Y2)". Only bbPosCentrage uses
// the same entry, 56, in both cases.
void HintsPosition(int i, int modeGeneral, int canalAbs, THintsVoie& h) {
  const QString sep(SeparateurDecimal);
  const QString num = QString::number(i);
  if (modeGeneral == 1 && i == canalAbs) {
    const QString label = num + QStringLiteral(" (X)");
    h.TBPosition = FormateTexte(TextesUI[61], {label});
    h.bbPosCentrage = FormateTexte(TextesUI[56], {label});
    h.bbPos1DH = FormateTexte(TextesUI[70], {label});
    h.bbPos1DB = FormateTexte(TextesUI[71], {label});
    h.bbPos02DH = FormateTexte(TextesUI[72], {sep, label});
    h.bbPos02DB = FormateTexte(TextesUI[73], {sep, label});
    return;
  }
  // Leaving here keeps h as the caller passed it; from HintsVoie the fields are still empty, which
  // means unchanged.
  if (modeGeneral >= 3) return;
  const QString label = num + QStringLiteral(" (Y") + num + QStringLiteral(")");
  h.TBPosition = FormateTexte(TextesUI[55], {label});
  h.bbPosCentrage = FormateTexte(TextesUI[56], {label});
  h.bbPos1DH = FormateTexte(TextesUI[66], {label});
  h.bbPos1DB = FormateTexte(TextesUI[67], {label});
  h.bbPos02DH = FormateTexte(TextesUI[68], {sep, label});
  h.bbPos02DB = FormateTexte(TextesUI[69], {sep, label});
}

THintsVoie HintsVoie(int i, int modeGeneral, int canalAbs, bool valeursMontrees) {
  THintsVoie h;
  const QString num = QString::number(i);
  h.SBModeDiff = FormateTexte(TextesUI[42], {i, kSautLigne});
  h.SBVoiesActives = FormateTexte(TextesUI[44], {i});
  h.SBInversion = FormateTexte(TextesUI[45], {kSautLigne, i});
  for (int k = 0; k < 4; ++k) h.SBFiltre[k] = HintFiltre(k, i);
  // Sweep and XY share one pair of entries and the spectrum has another. Any other mode assigns
  // neither field, so both stay empty.
  if (modeGeneral == 0 || modeGeneral == 1) {
    h.SBDecal = FormateTexte(TextesUI[670], {kSautLigne, num});
    h.TBdecal = FormateTexte(TextesUI[672], {kSautLigne, num});
  } else if (modeGeneral == 2) {
    h.SBDecal = FormateTexte(TextesUI[726], {kSautLigne, num});
    h.TBdecal = FormateTexte(TextesUI[727], {kSautLigne, num});
  }
  h.LbSens = FormateTexte(TextesUI[53], {i});
  HintsPosition(i, modeGeneral, canalAbs, h);
  // Entry 797 names the channel, while entry 75 takes the line break alone.
  h.iLegendes = valeursMontrees ? FormateTexte(TextesUI[797], {kSautLigne, num})
                                : FormateTexte(TextesUI[75], {kSautLigne});
  h.SBVoiesSynchro = FormateTexte(TextesUI[76], {kSautLigne, i});
  h.SBVoiesAbs_ = FormateTexte(TextesUI[77], {i, kSautLigne});
  h.SBSpectreSignaux = FormateTexte(TextesUI[720], {kSautLigne, num});
  h.SBBodeVoiesEn = FormateTexte(TextesUI[711], {kSautLigne, num});
  return h;
}

// Values follow the field order of THintsMode. In mode 2 the last one depends on the sub-mode: 728
// when modeSpectre2 is 1, otherwise -1. An unknown mode returns the zero defaults, so no hint
// changes.
THintsMode HintsMode(int modeGeneral, int modeSpectre2) {
  switch (modeGeneral) {
    case 0:
      return {116, 122, 124};
    case 1:
      return {116, 122, 676};
    case 2:
      return {116, 729, modeSpectre2 == 1 ? 728 : -1};
    case 3:
      return {678, 718, 717};
    case 4:
      return {848, 0, 0};
    default:
      return {};
  }
}

QString LabelVCA(int kind) {
  static constexpr int kEntrees[4] = {804, 805, 806, 807};
  if (kind < 0 || kind > 3) return {};
  return TextesUI[kEntrees[kind]];
}

// The index is shared with TempsParDivision, since HintBaseTemps passes the same k to both: the
// order here must follow that table. For example, k = 3 gives "100 ms", and k = 20 gives an empty
// string.
QString LegendeBaseTemps(int k) {
  static const char* const kLegendes[] = {
      "1 s",    "500 ms", "200 ms", "100 ms", "50 ms", "20 ms", "10 ms", "5 ms",  "2 ms",  "1 ms",
      "500 µs", "200 µs", "100 µs", "50 µs",  "20 µs", "10 µs", "5 µs",  "2 µs",  "1 µs",  "500 ns"};
  return k >= 0 && k < 20 ? QString::fromUtf8(kLegendes[k]) : QString();
}

// The duration is the whole frame, not one division: 10 divisions at 0.1 s each make 1 s.
QString CaptionDureeXY(int k, int nbDivHO) {
  return FormateNombre(3, 7, nbDivHO * TempsParDivision(k)) + QStringLiteral("s");
}

QString HintBaseTemps(int k, int nbDivHO) {
  return FormateTexte(TextesUI[129], {LegendeBaseTemps(k), kSautLigne,
                                      FormateNombre(4, 4, nbDivHO * TempsParDivision(k))});
}

QString HintDureeXY(int k, int nbDivHO) {
  return FormateTexte(TextesUI[130], {kSautLigne, QString::number(nbDivHO), LegendeBaseTemps(k)});
}

// Valid indexes are 0 to 15; beyond them the caption is empty, and HintEchelleTempsSpectre still
// builds its text around that empty caption.
QString LegendeEchelleTempsSpectre(int m) {
  static const char* const kLegendes[] = {"0.5 s",  "0.2 s",  "0.1 s",  "50 ms", "20 ms", "10 ms",
                                          "5 ms",   "2 ms",   "1 ms",   "500 µs", "200 µs",
                                          "100 µs", "50 µs",  "20 µs",  "10 µs", "5 µs"};
  return m >= 0 && m < 16 ? QString::fromUtf8(kLegendes[m]) : QString();
}

QString LegendeEchelleFreqLin(int m) {
  static const char* const kLegendes[] = {"50 Hz", "100 Hz", "200 Hz", "500 Hz", "1 kHz",
                                          "2 kHz", "5 kHz",  "10 kHz", "20 kHz", "50 kHz"};
  return m >= 0 && m < 10 ? QString::fromUtf8(kLegendes[m]) : QString();
}

QString HintEchelleTempsSpectre(int m) {
  return FormateTexte(TextesUI[78], {LegendeEchelleTempsSpectre(m)});
}

QString HintEchelleFreqLin(int m) {
  return FormateTexte(TextesUI[133], {kSautLigne, LegendeEchelleFreqLin(m)});
}

// Uses the same entry as the linear scale, with a count in place of the caption: m = 0 gives "1".
QString HintEchelleFreqLog(int m) {
  return FormateTexte(TextesUI[133], {kSautLigne, QString::number(m + 1)});
}

// A resolution of 0.2 Hz gives an acquisition time of 1 / 0.2 = 5 s. A zero or negative r shows a
// time of 0 rather than dividing.
QString HintResolutionSpectre(double r) {
  // "200 m" Hz; a value without prefix loses the formatter's trailing blank.
  return FormateTexte(TextesUI[79], {FormateNombre(3, 4, r).trimmed(), kSautLigne,
                                     FormateNombre(3, 4, r > 0 ? 1.0 / r : 0.0)});
}
