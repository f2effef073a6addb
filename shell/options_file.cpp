#include "shell/options_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/windows1252.h"

namespace {

// This text has 119 fields, a count that controleOpt accepts. If a field is added or removed here,
// that count must be accepted there too, or the default would itself be replaced on each check.
const QString kTexteOscillo = QStringLiteral(
    "0|TRUE|TRUE|0|1|1|FALSE|0|1|FALSE|TRUE|0|1|1|FALSE|0|1|FALSE|FALSE|0|1|1|FALSE|0|1|FALSE|"
    "FALSE|0|1|1|FALSE|0|1|FALSE|0|9|1|FALSE|0|1|0|0|0|FALSE|0|1|1|1|0|0|0|0|0|0|0|0|3|4|0|1|1|"
    "0|TRUE|TRUE|1|1|0|FALSE|TRUE|1|1|0|FALSE|TRUE|1|1|0|FALSE|TRUE|TRUE|FALSE|FALSE|FALSE|FALSE|"
    "1|1|TRUE|0|100|10000|0|TRUE|TRUE|FALSE|FALSE|2|0|TRUE|TRUE|TRUE|TRUE|TRUE|TRUE|0|100.00|0|1|"
    "0|1|1|2|0|FALSE|0|9.8000|0|1.000|2.000|0|");
const QString kTexteGBF1 = QStringLiteral(
    "TRUE|1|FALSE|0|500|2|0|0|0.5|10|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|40000|0.00250000000|"
    "0.0100000000|2|10000|4|500|FALSE|2.5|100|10|1.0E-6|");
const QString kTexteGBF2 = QStringLiteral(
    "FALSE|-1|FALSE|0|500|2|0|0|0.5|10|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|40000|"
    "0.0025000000000|0.010000000000|2|10000|4|500|FALSE|2.5000|100|10|1.00000E-6|");
// The K4's: the same with bursts of a 2 kHz sine, inside the K4's burst ranges (its highest
// generator frequency, 2 to 5 kHz, depends on its active inputs), where 40 kHz lies above them all.
const QString kTexteGBF1K4 = QString(kTexteGBF1).replace(QStringLiteral("|40000|"), QStringLiteral("|2000|"));
// Built from the text above, so it must stay below it: objects at file scope are initialised in
// the order they are written. The bars in the pattern limit the match to a whole field.
const QString kTexteGBF2K4 = QString(kTexteGBF2).replace(QStringLiteral("|40000|"), QStringLiteral("|2000|"));
constexpr int kTypeK4 = 2;
// What a scope text of 98 or 99 fields lacks to reach 119.
const QString kQueueOscillo = QStringLiteral(
    "TRUE|TRUE|TRUE|TRUE|TRUE|0|100.00|0|1|0|1|1|2|0|FALSE|0|9.80000019073486|0|1|1|0|");

// An integer line; false when the text is not one.
bool EntierDe(const QString& texte, int& valeur) {
  bool ok = false;
  // On failure toInt puts 0 in valeur, so callers must test the result and not the number. An
  // empty line, such as the padding made by Ligne, counts as a failure.
  valeur = texte.toInt(&ok);
  return ok;
}

// The result indexes optionsCtrleesCentrales, so an unknown unit falls back to type 1 and stays
// inside the array.
int TypeValide(int typeCentrale) { return typeCentrale >= 1 && typeCentrale <= 5 ? typeCentrale : 1; }

}  // namespace

QString TexteOscilloDefaut(int) { return kTexteOscillo; }
QString TexteGBF1Defaut(int typeCentrale) {
  return typeCentrale == 5 ? QString() : typeCentrale == kTypeK4 ? kTexteGBF1K4 : kTexteGBF1;
}
QString TexteGBF2Defaut(int typeCentrale) {
  return typeCentrale == 5 ? QString() : typeCentrale == kTypeK4 ? kTexteGBF2K4 : kTexteGBF2;
}

bool ReglageNonMemorise(const QString& texte) {
  return texte.isEmpty() || texte == QStringLiteral("RNM");
}

int controleOpt(QString& srOscillo) {
  // Every field is followed by "|": a text that lost its last one is counted with it.
  if (!srOscillo.endsWith(QLatin1Char('|'))) srOscillo += QLatin1Char('|');
  // The count is taken after the final bar is added: a text of 119 fields that lost its last bar
  // has 118, which would otherwise fall to the default.
  const qsizetype champs = srOscillo.count(QLatin1Char('|'));
  switch (champs) {
    case 98:
    case 99:
      // An older text: the fields it lacks come from the tail, so that it reaches 119 fields
      // and is kept as it is at the next start.
      srOscillo += kQueueOscillo.section(QLatin1Char('|'), static_cast<int>(champs - 98));
      // With 98 fields the whole tail of 21 is added, with 99 the tail without its first field: 98
      // + 21 and 99 + 20 both give 119. The 1 tells the caller to put the text back in the list.
      return 1;
    case 113:
      srOscillo += QLatin1Char('|');
      return 0;
    // 81 and 121 are what the settings-text writer produces (the K4, and the other units).
    case 81:
    case 114:
    case 119:
    case 121:
      return 0;
    default:
      srOscillo = kTexteOscillo;
      return 1;
  }
}

// Index must not be negative. The reference points into the list, so it must not be kept across an
// insertion, a removal or another call that pads.
QString& TOptionsControlees::Ligne(int index) {
  while (SLOptionsControlees.size() <= index) SLOptionsControlees.append(QString());
  return SLOptionsControlees[index];
}

// Must run before the blocks are read: they replace just the texts they really store, and what
// they leave out keeps the default set here. Record 0 matches no unit type and stays blank.
void TOptionsControlees::ReinitialiseEnregistrements() {
  for (int t = 1; t <= 4; ++t) {
    optionsCtrleesCentrales[static_cast<std::size_t>(t)] = {false, t, kTexteOscillo, TexteGBF1Defaut(t),
                                                           TexteGBF2Defaut(t)};
  }
  optionsCtrleesCentrales[5] = {false, 5, kTexteOscillo, QString(), QString()};
  optionsCtrleesCentrales[0] = {};
}

int TOptionsControlees::LitControleOptions() {
  int v = 0;
  // A number outside the range is accepted and brought to the nearer end, so "5" reads as 1; text
  // that is no number becomes "0" in the list as well.
  if (EntierDe(Ligne(0), v)) return std::clamp(v, 0, 1);
  Ligne(0) = QStringLiteral("0");
  return 0;
}

void TOptionsControlees::Lecture(const QString& dossierProgramme, int typeCentraleActive) {
  const QDir dossier(dossierProgramme);
  for (const bool ancienne : {false, true}) {
    QFile fichier(dossier.filePath(ancienne ? kNomFichierOptionsAncien : kNomFichierOptions));
    // The first name that exists decides. If that file cannot be opened, the lines stay empty and
    // the repairs build the list from the defaults; the older file is not tried.
    if (!fichier.exists()) continue;
    QStringList lignes;
    if (fichier.open(QIODevice::ReadOnly)) {
      QString texte = platform::fromWindows1252(fichier.readAll());
      // The pairs go first: replacing single CRs before them would turn each CR LF into two line
      // ends and shift the lines that follow.
      texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
      lignes = texte.split(QLatin1Char('\n'));
      // The line end that closes the file leaves an empty last piece, which is not a line of the
      // list.
      if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    }
    if (!lignes.isEmpty()) lignes.removeFirst();  // the header line
    LectureLignes(lignes, ancienne, typeCentraleActive);
    return;
  }
  // Set before the call because ListeParDefaut copies this value into the list.
  optionConfigurations_ = 1;
  ListeParDefaut(typeCentraleActive);
  optionModeSpectre2 = 1;
}

void TOptionsControlees::LectureLignes(const QStringList& lignes, bool ancienneForme,
                                       int typeCentraleActive) {
  const int type = TypeValide(typeCentraleActive);
  SLOptionsControlees = lignes;
  optionControleOptions = LitControleOptions();
  // With 0 the blocks are read and repaired. With 1 the records and start-up texts keep the values
  // they had, and just the configurations' place is taken from the lines.
  if (optionControleOptions == 0) {
    if (ancienneForme) {
      ConversionAncienneForme(type);
    } else {
      LectureComplete(type);
    }
    optionModeSpectre2 = 1;
    return;
  }
  // The start-up texts come from the users' own settings: only the configurations' place. The
  // older form still takes the current layout, its lines unchanged, since the list is saved
  // under the current name and read with the current layout from then on.
  if (ancienneForme) DispositionActuelle();
  int v = 0;
  int N = 0;
  // The count is checked before it is used as a position: N = 2 needs at least 11 lines and gives
  // index 11. A bad count, or a list that stops before that line, gives 1 without altering the
  // list.
  const int index = EntierDe(SLOptionsControlees.value(2), N) && N >= 0 &&
                            N <= (SLOptionsControlees.size() - 3) / 4
                        ? 4 * N + 3
                        : -1;
  optionConfigurations_ =
      index >= 0 && EntierDe(SLOptionsControlees.value(index), v) ? std::clamp(v, 0, 1) : 1;
}

void TOptionsControlees::LectureComplete(int type) {
  Ligne(1);
  int N = 0;
  // A count that is not a number, negative, or more blocks than the lines hold: no block is
  // trusted; the active type's block is added again below.
  if (!EntierDe(Ligne(2), N) || N < 0 || N > (SLOptionsControlees.size() - 3) / 4) {
    // Ten lines hold (10 - 3) / 4 = 1 block, so a count of 2 is refused. The cut also drops the
    // two lines after the blocks, which LectureFin puts back with their defaults.
    SLOptionsControlees = SLOptionsControlees.mid(0, 3);
    N = 0;
    Ligne(2) = QStringLiteral("0");
  }
  ReinitialiseEnregistrements();
  // Blocks whose unit code is not a unit type are dropped.
  for (int k = 0; k < N;) {
    int code = 0;
    if (EntierDe(SLOptionsControlees[3 + 4 * k], code) && code >= 1 && code <= 5) {
      ++k;
      continue;
    }
    SLOptionsControlees.remove(3 + 4 * k, 4);
    // k does not advance here, since the next block has just moved into this place.
    --N;
    SLOptionsControlees[2] = QString::number(N);
  }

  int blocActif = -1;
  for (int k = 0; k < N; ++k) {
    const int c = SLOptionsControlees[3 + 4 * k].toInt();
    TOptionCTRLCentrale& rec = optionsCtrleesCentrales[static_cast<std::size_t>(c)];
    rec.ocDispo = true;
    rec.ocTypeCentrale = c;
    const QString& o = SLOptionsControlees[4 + 4 * k];
    const QString& g1 = SLOptionsControlees[5 + 4 * k];
    const QString& g2 = SLOptionsControlees[6 + 4 * k];
    // A text not stored leaves the default in the record, while its line in the list stays as it
    // was. When two blocks have the same code, the later one's stored texts win.
    if (!ReglageNonMemorise(o)) rec.ocReglageOscillo = o;
    if (!ReglageNonMemorise(g1)) rec.ocReglageGBF1 = g1;
    if (!ReglageNonMemorise(g2)) rec.ocReglageGBF2 = g2;
    if (c == type) blocActif = k;
  }

  TOptionCTRLCentrale& rec = optionsCtrleesCentrales[static_cast<std::size_t>(type)];
  if (blocActif >= 0) {
    srOscillo_DEM_ = rec.ocReglageOscillo;
    if (!srOscillo_DEM_.endsWith(QLatin1Char('|'))) srOscillo_DEM_ += QLatin1Char('|');
    // Just unit type 1 has its field count checked; the other types only get the final bar, and
    // that in the start-up text alone.
    if (type == 1 && controleOpt(srOscillo_DEM_) == 1) {
      rec.ocReglageOscillo = srOscillo_DEM_;
      SLOptionsControlees[4 + 4 * blocActif] = srOscillo_DEM_;
    }
    sRGBF1_DEM = rec.ocReglageGBF1;
    sRGBF2_DEM = rec.ocReglageGBF2;
  } else {
    N += 1;
    rec.ocDispo = true;
    rec.ocTypeCentrale = type;
    SLOptionsControlees[2] = QString::number(N);
    // The new block goes after the existing ones. Going from one block to two, N is 2 and the
    // lines go in at 7 to 10, which moves the configurations line from 7 to 11, the 4N + 3 that
    // LectureFin expects.
    SLOptionsControlees.insert(4 * N - 1, QString::number(type));
    SLOptionsControlees.insert(4 * N, rec.ocReglageOscillo);
    SLOptionsControlees.insert(4 * N + 1, rec.ocReglageGBF1);
    SLOptionsControlees.insert(4 * N + 2, rec.ocReglageGBF2);
    srOscillo_DEM_ = rec.ocReglageOscillo;
    sRGBF1_DEM = rec.ocReglageGBF1;
    sRGBF2_DEM = rec.ocReglageGBF2;
  }
  nbCentralesDansOptionsCtrlees = N;
  LectureFin(N);
}

void TOptionsControlees::DispositionActuelle() {
  // Padding comes first so that the assignments and the insertion below have valid positions.
  // After the insertion the three texts are at 4 to 6, the configurations line at 7 and the folder
  // at 8, as for N = 1.
  Ligne(7);  // the older form has eight lines; missing ones read as empty
  SLOptionsControlees[1] = QStringLiteral("*");
  SLOptionsControlees[2] = QStringLiteral("1");
  SLOptionsControlees.insert(3, QStringLiteral("1"));
}

void TOptionsControlees::ConversionAncienneForme(int type) {
  DispositionActuelle();
  int N = 1;
  ReinitialiseEnregistrements();
  TOptionCTRLCentrale& rec1 = optionsCtrleesCentrales[1];
  rec1.ocDispo = true;
  rec1.ocTypeCentrale = 1;
  if (!ReglageNonMemorise(SLOptionsControlees[4])) rec1.ocReglageOscillo = SLOptionsControlees[4];
  if (!ReglageNonMemorise(SLOptionsControlees[5])) rec1.ocReglageGBF1 = SLOptionsControlees[5];
  if (!ReglageNonMemorise(SLOptionsControlees[6])) rec1.ocReglageGBF2 = SLOptionsControlees[6];

  srOscillo_DEM_ = rec1.ocReglageOscillo;
  if (!srOscillo_DEM_.endsWith(QLatin1Char('|'))) srOscillo_DEM_ += QLatin1Char('|');
  // The result is not needed: the text goes back to the record and the list whether it changed or
  // not.
  controleOpt(srOscillo_DEM_);
  rec1.ocReglageOscillo = srOscillo_DEM_;
  SLOptionsControlees[4] = srOscillo_DEM_;
  sRGBF1_DEM = rec1.ocReglageGBF1;
  sRGBF2_DEM = rec1.ocReglageGBF2;
  SLOptionsControlees[5] = sRGBF1_DEM;
  SLOptionsControlees[6] = sRGBF2_DEM;

  // The older form describes unit type 1 alone, so another active unit gets a second block, filled
  // with its defaults.
  if (type != 1) {
    TOptionCTRLCentrale& rec = optionsCtrleesCentrales[static_cast<std::size_t>(type)];
    rec.ocDispo = true;
    rec.ocTypeCentrale = type;
    N = 2;
    SLOptionsControlees[2] = QStringLiteral("2");
    SLOptionsControlees.insert(4 * N - 1, QString::number(type));
    SLOptionsControlees.insert(4 * N, rec.ocReglageOscillo);
    SLOptionsControlees.insert(4 * N + 1, rec.ocReglageGBF1);
    SLOptionsControlees.insert(4 * N + 2, rec.ocReglageGBF2);
    srOscillo_DEM_ = rec.ocReglageOscillo;
    sRGBF1_DEM = rec.ocReglageGBF1;
    sRGBF2_DEM = rec.ocReglageGBF2;
  }
  nbCentralesDansOptionsCtrlees = N;
  LectureFin(N);
}

void TOptionsControlees::LectureFin(int N) {
  const int index = 4 * N + 3;
  int v = 0;
  if (EntierDe(Ligne(index), v)) {
    optionConfigurations_ = std::clamp(v, 0, 1);
  } else {
    optionConfigurations_ = 1;
    SLOptionsControlees[index] = QStringLiteral("1");
  }
  if (index + 1 < SLOptionsControlees.size()) {
    cheminREGRESSI = SLOptionsControlees[index + 1];
    // The folder is kept in memory only if the program is found in it. The line in the list is
    // left alone, so a folder that is absent today survives the next save.
    if (!QFileInfo(QDir(cheminREGRESSI).filePath(QStringLiteral("Regressi.exe"))).isFile()) {
      cheminREGRESSI.clear();
    }
  } else {
    cheminREGRESSI = kEchecRegressi;
    Ligne(index + 1) = kEchecRegressi;
  }
}

void TOptionsControlees::ListeParDefaut(int typeCentraleActive) {
  const int type = TypeValide(typeCentraleActive);
  SLOptionsControlees.clear();
  optionControleOptions = 0;
  SLOptionsControlees << QStringLiteral("0") << QStringLiteral("*") << QStringLiteral("1");
  ReinitialiseEnregistrements();
  TOptionCTRLCentrale& rec = optionsCtrleesCentrales[static_cast<std::size_t>(type)];
  rec.ocDispo = true;
  rec.ocTypeCentrale = type;
  SLOptionsControlees << QString::number(type);
  srOscillo_DEM_ = rec.ocReglageOscillo;
  SLOptionsControlees << srOscillo_DEM_;
  sRGBF1_DEM = TexteGBF1Defaut(type);
  sRGBF2_DEM = TexteGBF2Defaut(type);
  SLOptionsControlees << sRGBF1_DEM << sRGBF2_DEM;
  SLOptionsControlees << QString::number(optionConfigurations_) << kEchecRegressi;
  nbCentralesDansOptionsCtrlees = 1;
}

QString TOptionsControlees::Entete(const QString& titreVersion) {
  return titreVersion + QStringLiteral(" Options contrôlées ") + kGuidPelmorax;
}

bool TOptionsControlees::Ecriture(const QString& dossierProgramme,
                                  const QString& titreVersion) const {
  // The header is put in front of a copy, because in the member list it would shift each position
  // by one.
  QStringList lignes = SLOptionsControlees;
  lignes.prepend(Entete(titreVersion));
  QFile fichier(QDir(dossierProgramme).filePath(kNomFichierOptions));
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray octets =
      platform::toWindows1252(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  return fichier.write(octets) == octets.size();
}

bool TOptionsControlees::ConfigurationDemarrage(int typeCentrale, const QString& oscillo, const QString& gbf1,
                                                const QString& gbf2) {
  bool ok = false;
  const int N = SLOptionsControlees.value(2).toInt(&ok);
  if (!ok) return false;
  for (int i = 0; i < N; ++i) {
    if (SLOptionsControlees.value(3 + 4 * i).toInt() != typeCentrale) continue;
    // Changes the list and the record but not the start-up texts already loaded; the file changes
    // at the next Ecriture.
    Ligne(4 + 4 * i) = oscillo;
    Ligne(5 + 4 * i) = gbf1;
    Ligne(6 + 4 * i) = gbf2;
    if (typeCentrale >= 1 && typeCentrale <= 5) {
      TOptionCTRLCentrale& r = optionsCtrleesCentrales[static_cast<std::size_t>(typeCentrale)];
      r.ocDispo = true;
      r.ocTypeCentrale = typeCentrale;
      r.ocReglageOscillo = oscillo;
      r.ocReglageGBF1 = gbf1;
      r.ocReglageGBF2 = gbf2;
    }
    return true;
  }
  return false;
}

void TOptionsControlees::OptionsAdministrateur(int controleOptions, int configurations) {
  optionControleOptions = controleOptions;
  optionConfigurations_ = configurations;
  Ligne(0) = QString::number(optionControleOptions);
  Ligne(1) = QStringLiteral("*");
  Ligne(2) = QString::number(nbCentralesDansOptionsCtrlees);
  const int N = nbCentralesDansOptionsCtrlees;
  Ligne(4 * N + 3) = QString::number(optionConfigurations_);
  // An empty path, left by LectureFin when the program was not found, is stored as the failure
  // mark.
  Ligne(4 * N + 4) = cheminREGRESSI.isEmpty() ? kEchecRegressi : cheminREGRESSI;
}
