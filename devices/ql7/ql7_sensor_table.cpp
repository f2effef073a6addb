/*
 * Turns a table of UTF-8 literals into typed sensor quantities that callers look up by sensor code
 * and part. The literals first become rows of QString, and the table constructor then splits each
 * row into two records and parses its numeric cells with an explicit decimal separator. Both the
 * text rows and the built-in table are function-local statics made on first use, the second from
 * the first, and are shared read-only afterwards. Sensitivity lists are kept apart from the table
 * and chosen by sensor code alone. A cell that cannot be parsed does not stop the construction: it
 * is counted and its value stays at the default.
 */
#include "devices/ql7/ql7_sensor_table.h"

#include <QLocale>
#include <QRegularExpression>

#include "devices/waveforms/text_variants.h"

namespace ql7 {

namespace {

// The stored table. Designation of a real sensor: the model name (for a two-quantity sensor,
// the model name, " - " and the quantity). Placeholder rows: the last digit of the row number
// (the whole number at 10, 20, ..., 60) as designation, symbol, quantity and unit.
// Columns: designation, quantity to calibrate, symbol, quantity, unit, resolution, gain,
// offset, minimum, maximum, uncertainty.
// clang-format off
constexpr const char* kTable[kNbCodesCapteurs][kNbColonnesCapteur] = {
    /*  0 */ {"Entrée ±10 V", "-1", "u", "Tension", "V", "0.0001", "1", "0", "-10", "+10", "0.025"},
    /*  1 */ {"Thermomètre TH-125",
              "-1", "//2q//1", "Température", "°C",
              "0.1", "25", "0", "-25", "+125", "0.5"},
    /*  2 */ {"2", "-1", "2", "2", "2", "0", "1", "0", "-1", "1", "0.5"},
    /*  3 */ {"3", "-1", "3", "3", "3", "0", "1", "0", "-1", "1", "0.5"},
    /*  4 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /*  5 */ {"5", "-1", "5", "5", "5", "0", "1", "0", "-1", "1", "0.5"},
    /*  6 */ {"6", "-1", "6", "6", "6", "0", "1", "0", "-1", "1", "0.5"},
    /*  7 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /*  8 */ {"8", "-1", "8", "8", "8", "0", "1", "0", "-1", "1", "0.5"},
    /*  9 */ {"9", "-1", "9", "9", "9", "0", "1", "0", "-1", "1", "0.5"},
    /* 10 */ {"10", "-1", "10", "10", "10", "0", "1", "0", "-1", "1", "0.5"},
    /* 11 */ {"1", "-1", "1", "1", "1", "0", "1", "0", "-1", "1", "0.5"},
    /* 12 */ {"2", "-1", "2", "2", "2", "0", "1", "0", "-1", "1", "0.5"},
    /* 13 */ {"3", "-1", "3", "3", "3", "0", "1", "0", "-1", "1", "0.5"},
    /* 14 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /* 15 */ {"5", "-1", "5", "5", "5", "0", "1", "0", "-1", "1", "0.5"},
    /* 16 */ {"Dynamomètre DF-1", "-1", "F", "Force", "N", "0.1", "1", "0", "-1", "1", "0.5"},
    /* 17 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /* 18 */ {"Manomètre PR-200",
              "-1", "p", "Pression", "Pa",
              "200", "40000", "0", "0", "200000", "0.5"},
    /* 19 */ {"9", "-1", "9", "9", "9", "0", "1", "0", "-1", "1", "0.5"},
    /* 20 */ {"20", "-1", "20", "20", "20", "0", "1", "0", "-1", "1", "0.5"},
    /* 21 */ {"1", "-1", "1", "1", "1", "0", "1", "0", "-1", "1", "0.5"},
    /* 22 */ {"2", "-1", "2", "2", "2", "0", "1", "0", "-1", "1", "0.5"},
    /* 23 */ {"3", "-1", "3", "3", "3", "0", "1", "0", "-1", "1", "0.5"},
    /* 24 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /* 25 */ {"5", "-1", "5", "5", "5", "0", "1", "0", "-1", "1", "0.5"},
    /* 26 */ {"6", "-1", "6", "6", "6", "0", "1", "0", "-1", "1", "0.5"},
    /* 27 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /* 28 */ {"8", "-1", "8", "8", "8", "0", "1", "0", "-1", "1", "0.5"},
    /* 29 */ {"9", "-1", "9", "9", "9", "0", "1", "0", "-1", "1", "0.5"},
    /* 30 */ {"30", "-1", "30", "30", "30", "0", "1", "0", "-1", "1", "0.5"},
    /* 31 */ {"1", "-1", "1", "1", "1", "0", "1", "0", "-1", "1", "0.5"},
    /* 32 */ {"Conductimètre CD-1 - Conductivité|Conductimètre CD-1 - Conductance",
              "-1", "//2s//1|G", "Conductivité", "S.m(-1)|S",
              "1e-5", "1|1", "0|0", "-1|-1", "1|1", "0.5|0.5"},
    /* 33 */ {"Voltmètre VT-30 - Tension|Voltmètre VT-30 - Tension efficace",
              "-1", "u[±30V]|U[±30V]", "Tension|Tension efficace", "V|V",
              "0.015|0.030", "6|6", "0|0", "-30|0", "30|30", "0.2|0.2"},
    /* 34 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /* 35 */ {"5", "-1", "5", "5", "5", "0", "1", "0", "-1", "1", "0.5"},
    /* 36 */ {"6", "-1", "6", "6", "6", "0", "1", "0", "-1", "1", "0.5"},
    /* 37 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /* 38 */ {"Ampèremètre AM-01 - Intensité|Ampèremètre AM-01 - Intensité efficace",
              "-1", "i[±0.1A]|I[±0.1A]", "Intensité|Intensité efficace", "A|A",
              "0.0001|0.0001", "0.02|0.02", "0|0", "-0.1|0", "+0.1|+0.1", "1|1"},
    /* 39 */ {"Ampèremètre AM-5 - Intensité|Ampèremètre AM-5 - Intensité efficace",
              "-1", "i[±5A]|I[±5A]", "Intensité|Intensité efficace", "A|A",
              "0.005|0.005", "1|1", "0|0", "-5|0", "+5|+5", "1|1"},
    /* 40 */ {"40", "-1", "40", "40", "40", "0", "1", "0", "-1", "1", "0.5"},
    /* 41 */ {"Colorimètre CL-1 - Absorbance|Colorimètre CL-1 - Transmistance",
              "0", "A|T", "Absorbance|Transmistance", "|%",
              "0.01|0.5", "1|100", "0|0", "0|0", "2.5|100", "0.5|0.5"},
    /* 42 */ {"2", "-1", "2", "2", "2", "0", "1", "0", "-1", "1", "0.5"},
    /* 43 */ {"Cardiomètre CG-1 - ECG|Cardiomètre CG-1 - Pouls",
              "-1", "ECG|Pouls", "ECG|Pouls", "V|V",
              "0.001|0.001", "1|1", "0|0", "-5|0", "+5|+5", "0.5|0.5"},
    /* 44 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /* 45 */ {"Adaptateur Korm4 - Tension(Korm4-Voie1)|Adaptateur Korm4 - Tension(Korm4-Voie2)",
              "-1", "u[Korm4-V1]|u[Korm4-V2]", "Tension(Korm4-Voie1)|Tension(Korm4-Voie2)", "V|V",
              "0.0001|0.0001", "1|1", "0|0", "-5|-5", "+5|+5", "0.5|0.5"},
    /* 46 */ {"6", "-1", "6", "6", "6", "0", "1", "0", "-1", "1", "0.5"},
    /* 47 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /* 48 */ {"8", "-1", "8", "8", "8", "0", "1", "0", "-1", "1", "0.5"},
    /* 49 */ {"9", "-1", "9", "9", "9", "0", "1", "0", "-1", "1", "0.5"},
    /* 50 */ {"50", "-1", "50", "50", "50", "0", "1", "0", "-1", "1", "0.5"},
    /* 51 */ {"1", "-1", "1", "1", "1", "0", "1", "0", "-1", "1", "0.5"},
    /* 52 */ {"2", "-1", "2", "2", "2", "0", "1", "0", "-1", "1", "0.5"},
    /* 53 */ {"3", "-1", "3", "3", "3", "0", "1", "0", "-1", "1", "0.5"},
    /* 54 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /* 55 */ {"5", "-1", "5", "5", "5", "0", "1", "0", "-1", "1", "0.5"},
    /* 56 */ {"6", "-1", "6", "6", "6", "0", "1", "0", "-1", "1", "0.5"},
    /* 57 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /* 58 */ {"8", "-1", "8", "8", "8", "0", "1", "0", "-1", "1", "0.5"},
    /* 59 */ {"9", "-1", "9", "9", "9", "0", "1", "0", "-1", "1", "0.5"},
    /* 60 */ {"60", "-1", "60", "60", "60", "0", "1", "0", "-1", "1", "0.5"},
    /* 61 */ {"1", "-1", "1", "1", "1", "0", "1", "0", "-1", "1", "0.5"},
    /* 62 */ {"2", "-1", "2", "2", "2", "0", "1", "0", "-1", "1", "0.5"},
    /* 63 */ {"3", "-1", "3", "3", "3", "0", "1", "0", "-1", "1", "0.5"},
    /* 64 */ {"4", "-1", "4", "4", "4", "0", "1", "0", "-1", "1", "0.5"},
    /* 65 */ {"5", "-1", "5", "5", "5", "0", "1", "0", "-1", "1", "0.5"},
    /* 66 */ {"Luxmètre LX-10",
              "-1", "E", "Eclairement", "lx",
              "10", "2000", "0", "0", "+10000", "0.5"},
    /* 67 */ {"7", "-1", "7", "7", "7", "0", "1", "0", "-1", "1", "0.5"},
    /* 68 */ {"8", "-1", "8", "8", "8", "0", "1", "0", "-1", "1", "0.5"},
    /* 69 */ {"9", "-1", "9", "9", "9", "0", "0", "0", "-1", "1", "0.5"},
};
// clang-format on

const std::array<int, 6> kColonnesNumeriques = {kColResolution, kColGain,    kColOffset,
                                                kColMinimum,    kColMaximum, kColIncertitude};

// In this list and the next three, entry i of the values and entry i of the texts describe the
// same sensitivity, so both arrays must be edited together. They run from the largest value to the
// smallest, and callers copy leading entries: a row with room for eight loses the last one, here
// 0.02 and "20 mV".
const TListeSensibsCapteur kListe30V = {
    {10, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f},
    {"10 V", "5 V", "2 V", "1 V", "500 mV", "200 mV", "100 mV", "50 mV", "20 mV"}};
// The values stay in amperes although the texts are in milliamperes: 0.0005f goes with "0.5 mA".
const TListeSensibsCapteur kListe01A = {
    {0.05f, 0.02f, 0.01f, 0.005f, 0.002f, 0.001f, 0.0005f, 0.0002f, 0.0001f},
    {"50 mA", "20 mA", "10 mA", "5 mA", "2 mA", "1 mA", "0.5 mA", "0.2 mA", "0.1 mA"}};
const TListeSensibsCapteur kListe5A = {
    {5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f, 0.01f},
    {"5 A", "2 A", "1 A", "500 mA", "200 mA", "100 mA", "50 mA", "20 mA", "10 mA"}};
// Reached through code 66 only. TQL7::setVoieCanal does not ask for this list;
// TQL7::MAJChangementCapteur does.
const TListeSensibsCapteur kListeEclairement = {
    {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100},
    {"50000 Lx", "20000 Lx", "10000 Lx", "5000 Lx", "2000 Lx", "1000 Lx", "500 Lx", "200 Lx",
     "100 Lx"}};

// Part 1 or 2 of a cell: "1|100" gives "1" or "100", while a cell without "|" such as "1e-5" gives
// the same text for both parts.
QString Partie(const QString& cellule, int partie) {
  QString resultat;
  ExtraitVariante(cellule, partie, resultat);
  return resultat;
}

}  // namespace

const std::vector<TLigneTexteCapteur>& TexteTableCapteursQL7() {
  // The lambda runs once, on the first call, and later calls return the same vector. The reference
  // therefore stays valid for callers that keep it.
  static const std::vector<TLigneTexteCapteur> lignes = [] {
    std::vector<TLigneTexteCapteur> l(kNbCodesCapteurs);
    for (int code = 0; code < kNbCodesCapteurs; ++code) {
      for (int col = 0; col < kNbColonnesCapteur; ++col) {
        // The literals hold characters outside ASCII, such as "é", "°" and "±", so they have to be
        // decoded as UTF-8 to come out right.
        l[static_cast<std::size_t>(code)][static_cast<std::size_t>(col)] =
            QString::fromUtf8(kTable[code][col]);
      }
    }
    return l;
  }();
  return lignes;
}

// The rows are taken by value, so the replacements are made on a copy and the shared stored text
// keeps its "." when it is passed in.
std::vector<TLigneTexteCapteur> AvecSeparateur(std::vector<TLigneTexteCapteur> lignes,
                                               QChar separateur) {
  for (TLigneTexteCapteur& ligne : lignes) {
    // Text columns are left out because a "." there is not a decimal separator, as in the unit
    // "S.m(-1)". In a numeric cell both parts are changed at once: with a comma, "0.015|0.030"
    // becomes "0,015|0,030".
    for (int col : kColonnesNumeriques) {
      ligne[static_cast<std::size_t>(col)].replace(QLatin1Char('.'), separateur);
    }
  }
  return lignes;
}

bool LitNombreCellule(const QString& texte, QChar separateur, double& valeur) {
  // Set before any check, so every failing return leaves 0 in the caller's variable.
  valeur = 0.0;
  // Sign, digits, at most one separator, optional exponent; nothing else (no group separator,
  // no blank, no "inf" or "nan").
  static const QRegularExpression forme(
      QStringLiteral("^[+-]?([0-9]+(S[0-9]*)?|S[0-9]+)([eE][+-]?[0-9]+)?$"));
  // The separator becomes the letter S so that one fixed pattern serves whatever separator is
  // given, with no escaping. With a comma, "-0,5" is matched as "-0S5". An S already present in
  // the text may pass the pattern, but it is still there in the normalised text and makes the
  // conversion fail.
  QString modele = texte;
  modele.replace(separateur, QLatin1Char('S'));
  // With a separator other than ".", a "." is refused and not taken as a second way to write
  // decimals: "0.5" read with a comma gives false.
  if (separateur != QLatin1Char('.') && modele.contains(QLatin1Char('.'))) return false;
  if (!forme.match(modele).hasMatch()) return false;
  // Starts again from the original text, since the pattern's S form is not a number that the
  // conversion accepts.
  QString normalise = texte;
  normalise.replace(separateur, QLatin1Char('.'));
  bool ok = false;
  // The C locale expects "." whatever the program's default locale is. A number of the right form
  // that is too large for a double, such as "1e999", is reported through ok and ends as false and
  // 0.
  const double v = QLocale::c().toDouble(normalise, &ok);
  if (!ok) return false;
  valeur = v;
  return true;
}

// Every input row gives two records, even for a sensor with one quantity, whose second record then
// repeats the first. The separator must be the one used in the rows: comma rows read with "."
// would have their decimal cells counted as unreadable.
TTableCapteursQL7::TTableCapteursQL7(const std::vector<TLigneTexteCapteur>& lignes,
                                     QChar separateur) {
  lignes_.resize(lignes.size());
  for (std::size_t code = 0; code < lignes.size(); ++code) {
    const TLigneTexteCapteur& texte = lignes[code];
    bool groupeLu = false;
    const int groupe = texte[kColGrandeurAEtalonner].toInt(&groupeLu);
    // This cell is read once for the row, so a failure adds one, whereas a numeric cell is read
    // for each part and adds two if it has no "|" and cannot be read.
    if (!groupeLu) ++illisibles_;
    for (int partie = 1; partie <= 2; ++partie) {
      TGrandeurCapteurQL7& g = lignes_[code][static_cast<std::size_t>(partie - 1)];
      g.designation = Partie(texte[kColDesignation], partie);
      // Both records get the same value, as the column is not split: row 41 gives 0 to absorbance
      // and to transmittance alike. An unreadable cell falls back to -1, the value for none.
      g.grandeurAEtalonner = groupeLu ? groupe : -1;
      g.symbole = Partie(texte[kColSymbole], partie);
      g.grandeur = Partie(texte[kColGrandeur], partie);
      g.unite = Partie(texte[kColUnite], partie);
      // Reads the part's share of one numeric column. For row 33, part 2, the minimum cell "-30|0"
      // gives 0 and the maximum cell "30|30" gives 30.
      const auto nombre = [&](int col, double& valeur) {
        if (!LitNombreCellule(Partie(texte[static_cast<std::size_t>(col)], partie), separateur,
                              valeur)) {
          ++illisibles_;
        }
      };
      nombre(kColResolution, g.resolution);
      nombre(kColGain, g.gain);
      nombre(kColOffset, g.offset);
      nombre(kColMinimum, g.minimum);
      nombre(kColMaximum, g.maximum);
      nombre(kColIncertitude, g.incertitude);
    }
  }
}

const TTableCapteursQL7& TTableCapteursQL7::Integree() {
  // The stored text is written with ".", so that separator is fixed here and does not follow the
  // locale.
  static const TTableCapteursQL7 table(TexteTableCapteursQL7(), QLatin1Char('.'));
  return table;
}

bool TTableCapteursQL7::Grandeur(int code, int partie, TGrandeurCapteurQL7& grandeur) const {
  // The code is checked against the rows actually loaded, since a table may be built from a
  // different number of rows than the built-in one. On false the caller's record is not touched.
  if (code < 0 || code >= nbLignes() || (partie != 1 && partie != 2)) return false;
  grandeur = lignes_[static_cast<std::size_t>(code)][static_cast<std::size_t>(partie - 1)];
  return true;
}

// The lists are constants that last for the whole program, so the pointer may be kept and must not
// be freed. Callers try this first and UtiliseListeStandard next. A code refused by both, such as
// 1, 18 or 41, leaves the channel's present sensitivities in place.
const TListeSensibsCapteur* ListeSensibsPropre(int code) {
  switch (code) {
    case 33:
      return &kListe30V;
    case 38:
      return &kListe01A;
    case 39:
      return &kListe5A;
    case 66:
      return &kListeEclairement;
    default:
      return nullptr;
  }
}

// Code 0 means that no sensor is plugged in. None of these three codes has a list in
// ListeSensibsPropre, so the order of the two tests does not change the result.
bool UtiliseListeStandard(int code) { return code == 0 || code == 43 || code == 45; }

}  // namespace ql7
