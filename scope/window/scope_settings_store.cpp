/*
 * Moves the scope's preferences between a settings store and the records the window works with.
 * Reading picks the unit's key, lets a default stand in for each missing value and passes the
 * record through the clamps, so that the derived factors match their indexes. Some values live in
 * the control bar's record, which both directions take by reference; its graphics mode, passage
 * effect and start-up text move only when optionControleOptions is 1. Writing stores the record as
 * it stands, without clamping it again.
 */
#include "scope/window/scope_settings_store.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "shell/options_file.h"

namespace {

// Clamp of an integer setting: the value rounded halves to even, then brought into low..high.
int BorneEntier(float v, int bas, int haut) {
  // The lower bound comes first, the upper one acts on its result: within 10..100, 7 gives 10 and
  // 250 gives 100.
  return ArrondiMin(static_cast<float>(ArrondiMax(v, static_cast<float>(bas))),
                    static_cast<float>(haut));
}

// Only a missing value takes the default. A stored one comes back unchecked and has to be clamped
// before it serves as an index.
int LitEntier(const platform::SettingsStore& s, const QString& nom, int defaut) {
  return s.readInteger(nom).value_or(defaut);
}

// A boolean is tried first, then an integer, where anything but 0 is true; the default serves only
// when neither can be read.
bool LitBooleen(const platform::SettingsStore& s, const QString& nom, bool defaut) {
  if (const auto v = s.readBool(nom)) return *v;
  if (const auto v = s.readInteger(nom)) return *v != 0;
  return defaut;
}

// A start-up text ends with "|".
void TermineParBarre(QString& texte) {
  if (!texte.endsWith(QLatin1Char('|'))) texte += QLatin1Char('|');
}

// These are the value names in the store, shared by the reading and the writing. Changing one,
// accents included, would leave values already stored under the old name unread.
const QString kGraphisme = QStringLiteral("Graphisme");
const QString kEffetPassages = QStringLiteral("Effet passages OpenGL");
const QString kNombrePoints = QStringLiteral("Nombre de points");
const QString kNbReglagesOsc =
    QStringLiteral("Nombre maximal de réglages mémorisés pour l'oscilloscope");
const QString kNbReglagesGBF = QStringLiteral("Nombre maximal de réglages mémorisés pour les GBF");
const QString kNbDivisions = QStringLiteral("Nombre de divisions verticales");
const QString kJeuCouleurs = QStringLiteral("Jeu de couleurs");
const QString kSynchroAuto = QStringLiteral("Synchro auto");
const QString kDemarrage = QStringLiteral("Démarrage");
const QString kTaille = QStringLiteral("Taille de l'oscilloscope");
const QString kMultispectre = QStringLiteral("Mode Multispectre");
const QString kEchantillonnage = QStringLiteral("Echantillonnage spectre");
const QString kNbFrequencesBode = QStringLiteral("NbInitialFrequencesBode");
const QString kSortieBode = QStringLiteral("SortiePourBode");
const QString kEfficaces = QStringLiteral("AffichageValeurEfficaces");
const QString kMoyennes = QStringLiteral("AffichageValeursMoyennes");
const QString kPhases = QStringLiteral("AffichageValeursPhases");
const QString kFrequences = QStringLiteral("AffichageValeursFrequences");
const QString kSpectre = QStringLiteral("Spectre");
const QString kLangue = QStringLiteral("Langue");

}  // namespace

QString CleOscilloCentrale(const QString& nomCentrale) {
  return QStringLiteral("Software\\Pelmorax\\") + nomCentrale + QStringLiteral("\\Oscilloscope");
}

void BorneReglagesOscillo(TReglagesOscillo& r, const TCentralePourReglages& unite) {
  // The point density is a real of 1.0 .. 5.0 in tenths: clamped, never rounded.
  if (!std::isfinite(r.nComproBalXY)) r.nComproBalXY = unite.nComproBalXYParDefaut;
  // std::clamp returns a NaN unchanged, because its comparisons are false; that is why the test
  // above comes first. The unit's default is clamped too.
  r.nComproBalXY = std::clamp(r.nComproBalXY, 1.0f, 5.0f);
  r.nbReglagesOSCMax = BorneEntier(static_cast<float>(r.nbReglagesOSCMax), 10, 100);
  r.nbReglagesGBFMax = BorneEntier(static_cast<float>(r.nbReglagesGBFMax), 10, 100);
  r.idxNbDivEcran = BorneEntier(static_cast<float>(r.idxNbDivEcran), 0, 3);
  r.idxJeuCl = BorneEntier(static_cast<float>(r.idxJeuCl), 0, 12);
  r.optionTailleOscilloscopeXX = BorneEntier(static_cast<float>(r.optionTailleOscilloscopeXX), 0, 100);
  // Needs idxNbDivEcran already clamped to stay inside the table. Index 1 gives 10 / 8 = 1.25,
  // index 3 gives 20 / 8 = 2.5.
  r.coDiv = static_cast<float>(kNbDivEcran[static_cast<std::size_t>(r.idxNbDivEcran)]) /
            static_cast<float>(kNbDivEcran[0]);
  r.idxEchantillonSpectre = BorneEntier(static_cast<float>(r.idxEchantillonSpectre), 1, 4);
  r.SortiePourBode = BorneEntier(static_cast<float>(r.SortiePourBode), 1, 2);
  // Automatic trigger: off (0) or on (1); anything else is off.
  if (r.optionSynchroAuto != 0 && r.optionSynchroAuto != 1) r.optionSynchroAuto = 0;
  // A stored frequency count (older versions) becomes the index of the first count that holds
  // it; an index out of the table takes the default.
  int& n = r.nbInitialFrequencesBode;
  // 100 becomes index 2: 35 and 69 are too small, 141 holds it. 500 is above every count and keeps
  // the last index, 3. A value of exactly 4 is treated as an index out of the table and gives 1.
  if (n > 4) {
    int idx = 3;
    for (int i = 0; i < 4; ++i) {
      if (kNbInitialFrequencesBode[static_cast<std::size_t>(i)] >= n) {
        idx = i;
        break;
      }
    }
    n = idx;
  } else if (n < 0 || n > 3) {
    n = 1;
  }
  // At least 1, so that a unit maximum of 0 cannot bring the index below 1. The factor then
  // doubles at each step: 1, 2, 4, 8.
  const int maxEch = std::max(1, unite.idxEchantillonSpectreMAX);
  r.idxEchantillonSpectre = std::min(r.idxEchantillonSpectre, maxEch);
  r.coEchantillonSpectre = std::ldexp(1.0f, r.idxEchantillonSpectre - 1);
}

TReglagesBarre ReglagesBarreSansBarre() {
  TReglagesBarre b;
  b.registre.modeGL = true;
  b.registre.style = 1;
  b.options.optionModeSpectre2 = 1;
  return b;
}

TReglagesOscillo LitReglagesOscillo(platform::SettingsStore& store, const TCentralePourReglages& unite,
                                    TReglagesBarre& barre) {
  TReglagesOscillo r;
  QString& srOscillo_DEM_ = barre.options.srOscillo_DEM_;
  const int controleOptions = barre.options.optionControleOptions;
  const QString defaut = unite.typeCentrale >= 1 && unite.typeCentrale <= 5 ? TexteOscilloDefaut(unite.typeCentrale)
                                                                            : QString();
  r.nComproBalXY = unite.nComproBalXYParDefaut;
  const QString cleUnite = CleOscilloCentrale(unite.nomCentrale);
  QString cle;
  // Only type 1 can fall back on the older shared key. The deletion mark is set whether or not
  // that key exists; once the unit's own key has been written, later readings take the first
  // branch.
  if (unite.typeCentrale == 1) {
    if (store.keyExists(cleUnite)) {
      cle = cleUnite;
      r.supprimerCleV2 = false;
    } else {
      if (store.keyExists(kCleAncienneOscillo)) cle = kCleAncienneOscillo;
      r.supprimerCleV2 = true;
    }
  } else if (store.keyExists(cleUnite)) {
    cle = cleUnite;
  }
  // Set before any key is opened, so that the bar has the default text even when there is nothing
  // to read.
  if (controleOptions == 1) srOscillo_DEM_ = defaut;
  if (!cle.isEmpty() && store.openKey(cle, false)) {
    if (controleOptions == 1) {
      barre.registre.modeGL = LitBooleen(store, kGraphisme, true);
      barre.registre.EffetPassageOGL = LitBooleen(store, kEffetPassages, false);
    }
    // Assigned only when present, which keeps the unit's own default set above.
    if (const auto v = store.readDouble(kNombrePoints)) r.nComproBalXY = static_cast<float>(*v);
    r.nbReglagesOSCMax = LitEntier(store, kNbReglagesOsc, 20);
    r.nbReglagesGBFMax = LitEntier(store, kNbReglagesGBF, 20);
    r.idxNbDivEcran = LitEntier(store, kNbDivisions, 1);
    r.idxJeuCl = LitEntier(store, kJeuCouleurs, 0);
    r.optionSynchroAuto = LitEntier(store, kSynchroAuto, 0);
    if (controleOptions == 1) srOscillo_DEM_ = store.readString(kDemarrage).value_or(defaut);
    r.optionTailleOscilloscopeXX = LitEntier(store, kTaille, 100);
    // Clamped here because it goes into the bar's record, which BorneReglagesOscillo does not
    // receive.
    barre.options.optionModeSpectre2 = BorneEntier(static_cast<float>(LitEntier(store, kMultispectre, 1)), 0, 1);
    r.idxEchantillonSpectre = LitEntier(store, kEchantillonnage, 1);
    r.nbInitialFrequencesBode = LitEntier(store, kNbFrequencesBode, 1);
    r.SortiePourBode = LitEntier(store, kSortieBode, 1);
    r.optionAffichageV_Eff = LitBooleen(store, kEfficaces, false);
    r.optionAffichageV_Moy = LitBooleen(store, kMoyennes, false);
    r.optionAffichagePhase = LitBooleen(store, kPhases, false);
    r.optionAffichageFrequence = LitBooleen(store, kFrequences, false);
    store.closeKey();
  } else {
    barre.options.optionModeSpectre2 = 1;
  }
  if (controleOptions == 1) {
    TermineParBarre(srOscillo_DEM_);
    controleOpt(srOscillo_DEM_);
  }
  BorneReglagesOscillo(r, unite);
  return r;
}

void EcritReglagesOscillo(platform::SettingsStore& store, const TCentralePourReglages& unite,
                          TReglagesOscillo& r, TReglagesBarre& barre, int SABodeUtilisee,
                          const QString& CodeLangue) {
  const bool controleOptions = barre.options.optionControleOptions == 1;
  if (r.supprimerCleV2) {
    store.deleteKey(kCleAncienneOscillo);
    store.deleteKey(kCleAncienneGBF1);
    store.deleteKey(kCleAncienneGBF2);
  }
  // The write calls name a value but no key: they act on the key opened here until closeKey. When
  // it does not open, the language is not written either.
  if (!store.openKey(CleOscilloCentrale(unite.nomCentrale), true)) return;
  if (controleOptions) {
    store.writeBool(kGraphisme, barre.registre.modeGL);
    store.writeBool(kEffetPassages, barre.registre.EffetPassageOGL);
  }
  store.writeInteger(kSpectre, r.optionTypeSpectre);
  store.writeDouble(kNombrePoints, r.nComproBalXY);
  store.writeInteger(kNbDivisions, r.idxNbDivEcran);
  store.writeInteger(kNbReglagesOsc, r.nbReglagesOSCMax);
  store.writeInteger(kNbReglagesGBF, r.nbReglagesGBFMax);
  store.writeInteger(kJeuCouleurs, r.idxJeuCl);
  store.writeInteger(kSynchroAuto, r.optionSynchroAuto);
  if (controleOptions) {
    TermineParBarre(barre.options.srOscillo_DEM_);
    store.writeString(kDemarrage, barre.options.srOscillo_DEM_);
  }
  // The size also replaces the one in r, so the caller's record agrees with the store afterwards.
  if (barre.mosaique.modeMosaique) r.optionTailleOscilloscopeXX = barre.mosaique.etats[0].AoptionTaille;
  store.writeInteger(kTaille, r.optionTailleOscilloscopeXX);
  if (r.idxEchantillonSpectre > 0) store.writeInteger(kEchantillonnage, r.idxEchantillonSpectre);
  store.writeBool(kEfficaces, r.optionAffichageV_Eff);
  store.writeBool(kMoyennes, r.optionAffichageV_Moy);
  store.writeBool(kPhases, r.optionAffichagePhase);
  store.writeBool(kFrequences, r.optionAffichageFrequence);
  if (unite.VersionPmMax == 2) {
    store.writeInteger(kMultispectre, barre.options.optionModeSpectre2);
    store.writeInteger(kEchantillonnage, r.idxEchantillonSpectre);
    store.writeInteger(kNbFrequencesBode, r.nbInitialFrequencesBode);
    // The caller's output is stored instead of r.SortiePourBode, which receives it at the next
    // reading, clamped to 1..2.
    store.writeInteger(kSortieBode, SABodeUtilisee);
  }
  store.closeKey();
  if (store.openKey(kClePelmorax, false)) {
    store.writeString(kLangue, CodeLangue);
    store.closeKey();
  }
}
