// The K4 driver's trigger and pretrigger settings and the five command texts that carry every
// setting to the unit (V inputs, P period, N points, E trigger, O pretrigger).
#include <QLatin1Char>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "devices/k4/k4_driver.h"
#include "platform/numerics.h"

namespace {

// Range of the inputs at their one calibre, and the part of it a threshold may use.
constexpr double kCalibreEntrees = 25.0;
constexpr double kPartSeuil = 0.95;
// Threshold code sent for a unit that is not present.
constexpr int kCodeSeuilAbsente = 0x8000;
// Frames kept before the pretrigger when a trigger is used.
constexpr int kPretrigCacheDeclenche = 4;
// First hexadecimal digit of the frame code of inputs 0 .. 7.
constexpr char kChiffresVoies[] = "02461357";
constexpr char kChiffresCodes[] = "02461248";
// Slots of the V text: the digit of slot s (1 .. 5) is character 2 s (from 0).
constexpr int kPositionSlot1 = 2;

// Hexadecimal text in upper case with at least `chiffres` digits.
QString Hexa(std::int64_t valeur, int chiffres) {
  return QString::number(valeur, 16).toUpper().rightJustified(chiffres, QLatin1Char('0'));
}

// Stores a rebuilt text and marks it when it changed.
void Remplace(QString& texte, bool& modifie, const QString& nouveau) {
  if (nouveau != texte) {
    texte = nouveau;
    modifie = true;
  }
}

int VersInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

// ---- Trigger source, mode and direction ------------------------------------------------------

int TTORVAK4::setVoieSynchro(int voie1, bool applique) {
  return setVoieSynchro(voie1, 0, applique);
}

int TTORVAK4::setVoieSynchro(int voie1, int grPhys1, bool /*applique*/) {
  voieSynchro = voie1;
  grPhys1 = std::clamp(grPhys1, 0, 1);
  const int actives = std::min(nbVoiesActivesX, static_cast<int>(VoiesActivesX.size()));
  if (actives <= 0) {
    voieSynchro = 0;
    voieSynchroVA = 0;
    GrPhysSynchroX = 0;
    idxgrSynchro = 0;
  } else {
    idxgrSynchro = 0;
    bool trouvee = false;
    for (int i = 0; i < actives; ++i) {
      const int voie = VoiesActivesX[static_cast<std::size_t>(i)];
      if (voie == voieSynchro) {
        voieSynchroVA = i;
        GrPhysSynchroX = grPhys1;
        idxgrSynchro += grPhys1;
        trouvee = true;
        break;
      }
      if (voie >= 0 && voie < static_cast<int>(VoiesX.size())) {
        idxgrSynchro += VoiesX[static_cast<std::size_t>(voie)].cap.nbGrPhyX;
      }
    }
    if (!trouvee) {
      voieSynchroVA = 0;
      voieSynchro = VoiesActivesX[0];
      GrPhysSynchroX = grPhys1;
      idxgrSynchro = 0;
    }
  }
  // The level is written in the unit of the retained input's quantity.
  if (voieSynchro >= 0 && static_cast<std::size_t>(voieSynchro) < VoiesX.size())
    unitevSeuil = VoiesX[static_cast<std::size_t>(voieSynchro)].cap.sUnite;
  // The retained source is never -1: the texts are rebuilt and sent in every case.
  prepareTousPRX(true);
  return voieSynchro;
}

void TTORVAK4::setModeDeclenchement(int modeDecl1, bool applique) {
  modeDecl = modeDecl1;
  CentralePretePourAcq = false;
  setDurees(false);
  setPretrigCache();
  prepareTousPRX(applique);
}

void TTORVAK4::setPretrigCache() {
  if (modeDecl == 0) {
    pretrigCache = 0;
  } else if (modeDecl == 1 || modeDecl == 2) {
    pretrigCache = kPretrigCacheDeclenche;
  } else {
    return;
  }
  coDecalPtsRecup = 0;
  coDecalPtsFifo = 0;
}

void TTORVAK4::setSensDeclSeuil(int sensDecl1, bool applique) {
  sensDeclSeuil = sensDecl1;
  prepareTousPRX(applique);
}

void TTORVAK4::setSensDeclEchelon(int /*sensDecl1*/, bool /*applique*/) {}

void TTORVAK4::setSeuilDecl(float ValSeuilDecl1) {
  if (voieSynchro >= 4) {
    setSeuilDeclCapteur(ValSeuilDecl1);
    return;
  }
  // Inputs 0 .. 3 are voltage inputs; the unit has only the first three of them.
  if (voieSynchro < 0 || voieSynchro >= 4 || voieSynchro >= static_cast<int>(VoiesX.size())) {
    return;
  }
  if (VoiesX[static_cast<std::size_t>(voieSynchro)].cap.CodeCapteur != 0) return;
  // The creating software 1 chooses among four ranges; the threshold stays within the one chosen.
  double calibre = kCalibreEntrees;
  const int idx = VoiesX[static_cast<std::size_t>(voieSynchro)].idxCalibreEA;
  if (LogiUtilisateur == 1 && idx >= 0 && idx < static_cast<int>(calibresEAStandard.size())) {
    calibre = calibresEAStandard[static_cast<std::size_t>(idx)];
  }
  const double limite = kPartSeuil * calibre;
  double v = ValSeuilDecl1;
  v = v < limite ? v : limite;  // not a number gives the upper limit
  v = v > -limite ? v : -limite;
  const auto seuil = static_cast<float>(v);
  USeuilDecl = seuil;
  vSeuilDecl = seuil;
  VSeuilDeclNom = seuil;
  VNESeuilDecl = ValUx(voieSynchro, seuil, 0);
}

// ---- Pretrigger ------------------------------------------------------------------------------

void TTORVAK4::setPretrig(int idxPretrig1, bool applique) {
  idxPretrig = std::clamp(idxPretrig1, 0, 4);
  tauxPretrig = 25.0f * static_cast<float>(idxPretrig);
  nbPtsPretrig = platform::Round32(static_cast<long double>(tauxPretrig) * 0.9999 *
                                   static_cast<long double>(nbPtsAffX - 1) / 100);
  tPretrig = static_cast<float>(nbPtsPretrig * dt0X);
  prepareTousPRX(applique);
}

void TTORVAK4::setPretrig(float tauxPretrig1, bool applique) {
  const float t = std::isnan(tauxPretrig1) ? 0.0f : std::clamp(tauxPretrig1, 0.0f, 100.0f);
  if (std::fabs(t) < 0.5f) {
    idxPretrig = 0;
    tauxPretrig = 0.0f;
  } else {
    idxPretrig = -1;
    tauxPretrig = t;
    for (int i = 1; i <= 4; ++i) {
      const float p = 25.0f * static_cast<float>(i);
      if (std::fabs((t - p) / p) < 0.005f) {
        idxPretrig = i;
        tauxPretrig = p;
        break;
      }
    }
  }
  nbPtsPretrig = platform::Round32(static_cast<long double>(tauxPretrig) * 0.99999 *
                                   static_cast<long double>(nbPtsAffX - 1) / 100);
  tPretrig = static_cast<float>(nbPtsPretrig * dt0X);
  prepareTousPRX(applique);
}

void TTORVAK4::getDTPretrig() {}

bool TTORVAK4::synchroDisponible() { return !emissionUtilisateur[1]; }

// ---- Command texts ---------------------------------------------------------------------------

void TTORVAK4::prepareVAAQ() {
  QString texte = QStringLiteral("V0F0F0F0F0F");
  int premierSlot = 1;
  if (emissionUtilisateur[1]) {
    texte[kPositionSlot1] = QLatin1Char('8');
    premierSlot = 2;
  }
  if (nbVoiesActivesX > 0 && acquisitionUtilisateur) {
    for (int k = 0; k < 4; ++k) {
      QChar chiffre = QLatin1Char('F');
      if (k < nbVoiesActivesX && k < static_cast<int>(VoiesActivesX.size())) {
        const int voie = VoiesActivesX[static_cast<std::size_t>(k)];
        if (voie >= 0 && voie < 8) chiffre = QLatin1Char(kChiffresCodes[voie]);
      }
      texte[kPositionSlot1 + 2 * (premierSlot - 1 + k)] = chiffre;
    }
  }
  Remplace(ccV_VoiesAAcq, ccV_VoiesAAcqMod, texte);
}

void TTORVAK4::prepareTousPRX(bool applique) {
  // P: fast mode counts the per-value period down from 65536 in 50 ns steps; slow mode gives
  // the frame period in whole milliseconds, minus one. Periods the unit cannot time are
  // limited to the nearest it can (fast mode 0 .. 3.2768 ms per value, slow mode 1 ms).
  std::int64_t valeurP = 0;
  if (modeAcq == 0) {
    valeurP = platform::Round(65536.0L - static_cast<long double>(dt0X) /
                                             std::max(nbVoiesActivesES, 1) * 2e7L);
    valeurP = std::clamp<std::int64_t>(valeurP, 0, 0xFFFF);
    carDecl = QLatin1Char('F');
  } else {
    valeurP = platform::Round((static_cast<long double>(dt0X) * 1e6L - 1000) / 1000);
    valeurP = std::clamp<std::int64_t>(valeurP, 0, std::numeric_limits<std::int32_t>::max());
    carDecl = QLatin1Char('G');
  }
  Remplace(ccP_TempsEch, ccP_TempsEchMod, QStringLiteral("P") + Hexa(valeurP, 4));

  prepareVAAQ();

  Remplace(ccN_NbPoints, ccN_NbPointsMod,
           QStringLiteral("N") + Hexa(nbPts0X + pretrigCache + 10, 4));

  QString texteE = QStringLiteral("E0000000");
  if (synchroDisponible()) {
    const long double fraction = static_cast<long double>(tauxPretrig) / 100;
    const long double intervalles = static_cast<long double>(nbPts0X - 1);
    if (modeDecl == 0) {
      nbPtsPretrig = 0;
    } else if (modeDecl == 1) {
      nbPtsPretrig = platform::Round32(fraction * intervalles);
    } else if (modeDecl == 2) {
      nbPtsPretrig = std::max(1, platform::Round32(fraction * intervalles));
    }
    texteE = TexteDeclenchement();
  }
  Remplace(ccE_Synchro, ccE_SynchroMod, texteE);

  ccO_Pretrig = QStringLiteral("O0000");
  if (synchroDisponible()) {
    ccO_Pretrig = QStringLiteral("O") +
                  Hexa(std::max<std::int64_t>(std::int64_t{nbPtsPretrig} + pretrigCache, 0), 4);
  }
  ccO_PretrigMod = true;

  // Values per transfer: whole blocks of the unit's FIFO.
  const std::int64_t voies = std::max(1, nbVoiesActivesX);
  const std::int64_t bloc = std::max(NbPtsFifo, 1);
  const std::int64_t valeurs = voies * nbPts0X;
  if (valeurs % bloc == 0) {
    nbValTVx = VersInt(valeurs);
    nbPtsR = VersInt(valeurs / voies);
  } else {
    const std::int64_t arrondi = bloc * (valeurs / bloc + 1);
    nbValTVx = VersInt(arrondi);
    nbPtsR = VersInt(arrondi / voies + 1);
  }

  VoiesActivesSignaux = VoiesActivesX;
  PrepareIdxTraitME();

  if (applique) {
    prepareInterfacePourAcq(true);
    CentralePretePourAcq = true;
  }
}

QString TTORVAK4::TexteDeclenchement() const {
  if (modeDecl == 2) return QStringLiteral("E1020000");
  QString texteE = QStringLiteral("E0000000");
  if (modeDecl != 1) return texteE;
  int sens = sensDeclSeuil == 1 ? -1 : 1;
  const bool voieConnue = voieSynchro >= 0 && voieSynchro < static_cast<int>(VoiesX.size());
  if (GrPhysSynchroX == 1 && voieConnue &&
      VoiesX[static_cast<std::size_t>(voieSynchro)].sensConv == -1) {
    sens = -sens;
  }
  texteE[1] = QLatin1Char(sens == 1 ? '2' : '3');
  texteE[3] = QLatin1Char('2');
  const int code = CentralePresente ? VNESeuilDecl : kCodeSeuilAbsente;
  texteE.replace(4, 3, Hexa(std::max(code, 0), 3).left(3));
  const bool chiffreConnu = voieSynchro >= 0 && voieSynchro < 8;
  texteE[7] = QLatin1Char(chiffreConnu ? kChiffresVoies[voieSynchro] : '0');
  return texteE;
}

bool TTORVAK4::prepareInterfacePourAcq(bool forceK4) {
  if (forceK4) {
    ccV_VoiesAAcqMod = true;
    ccP_TempsEchMod = true;
    ccA_VoieMod = true;
    ccN_NbPointsMod = true;
    ccE_SynchroMod = true;
    ccO_PretrigMod = true;
  }
  // Each text must be acknowledged: the unit answers with the text itself. A text left
  // unacknowledged stays marked, as do the later ones, and stops the sending.
  const auto envoie = [this](const QString& texte, bool& modifie) {
    if (!modifie) return true;
    if (!EchangeReglage(texte)) return false;
    modifie = false;
    return true;
  };
  if (!envoie(ccV_VoiesAAcq, ccV_VoiesAAcqMod)) return false;
  if (!envoie(ccP_TempsEch, ccP_TempsEchMod)) return false;
  if (!envoie(ccN_NbPoints, ccN_NbPointsMod)) return false;
  if (!envoie(ccE_Synchro, ccE_SynchroMod)) return false;
  if (!envoie(ccO_Pretrig, ccO_PretrigMod)) return false;
  CentralePretePourAcq = true;
  return true;
}

QString TTORVAK4::Echange(const QString& texte) {
  if (uniteAReprendre_) RetablitUnite();
  lien().ViderReception();
  return lien().Send_K4(texte);
}

bool TTORVAK4::EchangeReglage(const QString& texte) {
  if (Echange(texte) == texte) return true;
  // The unit may be in the middle of this command: it would take the next ones as its
  // arguments.
  RetablitUnite();
  return false;
}
