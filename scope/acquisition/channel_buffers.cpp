/*
 * Sizes, fills in and clears the storage behind the curves of the current record, and builds the
 * channel captions. PrepareTV1 sets up the records of the active channels; MAJTV1 later resizes
 * the frame that is not filling and leaves the samples of the other one alone. The general mode
 * selects the data: 0 and 1 work on VM, 2 on VMS, and other modes touch neither. In modes 0 and 1
 * the sizes pass through the unit's point filter.
 */
#include "scope/acquisition/channel_buffers.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/colours.h"
#include "platform/numerics.h"
#include "scope/acquisition/measurement_record.h"

// The count is clamped while still 64 bits wide, because casting a larger one to int would change
// its value. If the filter returns zero or less, the buffer still gets one sample.
int TailleTampon(TCentrale& u, std::int64_t nbPts) {
  const int n = u.filtreNbPts(static_cast<int>(std::clamp<std::int64_t>(nbPts, 0, INT32_MAX - 1)));
  return std::max(n, 0) + 1;
}

namespace {

// Half as many points again as the frame: 1001 points ask the filter for 1501. The product is
// formed in 64 bits and clamped before the cast.
int TailleTravail(TCentrale& u, std::int64_t nbPts) {
  return std::max(0, u.filtreNbPts(static_cast<int>(
                         std::clamp<std::int64_t>(nbPts * 3 / 2, 0, INT32_MAX - 1))));
}

// One array per usable channel of the unit, active or not, so tvcc can be longer than VM. Earlier
// contents are overwritten with zeros.
void PrepareTravail(TCentrale& u, std::vector<std::vector<float>>& tvcc, int taille) {
  tvcc.resize(static_cast<std::size_t>(std::clamp(u.nbCanauxUt, 0, 4)));
  for (auto& t : tvcc) t.assign(static_cast<std::size_t>(taille), 0.0f);
}

// An unused entry of CnxActifs is -1, which gives index 0 here: the per-channel arrays stay in
// bounds, with channel 0's values.
std::size_t Canal(int c) { return static_cast<std::size_t>(std::clamp(c, 0, 3)); }

}  // namespace

void PrepareTV1(TDonnees& DM1, TCentrale& u, const TVoiesPourTrames& v,
                std::vector<std::vector<float>>& tvcc) {
  const int n = std::clamp(v.nbCnxActifs, 0, 4);
  const std::size_t trame = DM1.trame == 1 ? 1 : 0;
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    DM1.nbVM = n;
    DM1.VM.resize(static_cast<std::size_t>(n));
    DM1.VD.resize(static_cast<std::size_t>(n));
    if (n == 0) return;
    PrepareTravail(u, tvcc, TailleTravail(u, DM1.nbPtsDo[trame]));
    for (int i = 0; i < n; ++i) {
      TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(i)];
      // c is the display channel and i its place among the active ones. With CnxActifs starting 1,
      // 3, record 1 takes the colour, sensitivity and inversion of channel 3.
      const int c = v.CnxActifs[static_cast<std::size_t>(i)];
      const std::size_t k = Canal(c);
      vm.tvA[0].assign(static_cast<std::size_t>(TailleTampon(u, DM1.nbPtsDo[0])), 0.0f);
      vm.tvA[1].assign(static_cast<std::size_t>(TailleTampon(u, DM1.nbPtsDo[1])), 0.0f);
      DM1.VD[static_cast<std::size_t>(i)] = i;
      vm.sEnteteVMX = u.getIntituleVoieSimplifie(c);
      vm.clVMO = v.clsV[k];
      vm.clVMG = AssombritCouleur(v.clsV[k], 25);
      vm.idxClVM = c;
      vm.axeVM = 0;
      vm.sensVM = v.sens[k];
      vm.inversionVM = v.inversion[k];
      vm.dessinee = true;
      vm.posVD = i;
      InitialiseExtremes(vm);
    }
  } else if (DM1.modeGeneral == 2) {
    DM1.nbVMS = n;
    DM1.VMS.resize(static_cast<std::size_t>(n));
    if (n == 0) return;
    PrepareTravail(u, tvcc, DM1.nbEchDo * 3 / 2);
    for (int i = 0; i < n; ++i) {
      TVoieMesureeSpectre& vms = DM1.VMS[static_cast<std::size_t>(i)];
      const int c = v.CnxActifs[static_cast<std::size_t>(i)];
      const std::size_t k = Canal(c);
      PrepareTrames(vms, DM1.nbEchDo);
      const auto nb = static_cast<std::size_t>(std::max(DM1.nbEchDo, 0));
      vms.SPAmpl.assign(nb, 0.0);
      vms.SPAmpldB.assign(nb, 0.0);
      vms.SPPhiX.assign(nb, 0.0);
      vms.sEnteteVMS = u.getIntituleVoieSimplifie(c);
      vms.clVMO = v.clsV[k];
      vms.clVMG = AssombritCouleur(v.clsV[k], 25);
      vms.idxClVMS = c;
      vms.sensVMS = v.sens[k];
      vms.inversionVMS = v.inversion[k];
      vms.posVertVMS = v.posVertSpecUt[k];
    }
  }
}

void MAJTV1(TDonnees& DM1, TCentrale& u, const TVoiesPourTrames& v,
            std::vector<std::vector<float>>& tvcc) {
  const std::size_t o = DM1.trame == 1 ? 0 : 1;
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    const auto taille = static_cast<std::size_t>(TailleTampon(u, DM1.nbPtsDo[o]));
    // resize keeps the samples already in the other frame and zeroes just those added; assign, as
    // in PrepareTV1, would wipe the curve held there.
    for (TVoieMesuree& vm : DM1.VM) vm.tvA[o].resize(taille, 0.0f);
    PrepareTravail(u, tvcc, TailleTravail(u, DM1.nbPtsDo[o]));
  } else if (DM1.modeGeneral == 2) {
    const auto nb = static_cast<std::size_t>(std::max(DM1.nbEchDo, 0));
    for (std::size_t i = 0; i < DM1.VMS.size(); ++i) {
      TVoieMesureeSpectre& vms = DM1.VMS[i];
      vms.tvA[o].resize(nb + 1, 0.0f);
      vms.SPAmpl.resize(nb, 0.0);
      vms.SPAmpldB.resize(nb, 0.0);
      vms.SPPhiX.resize(nb, 0.0);
      if (i < 4) vms.posVertVMS = v.posVertSpecUt[Canal(v.CnxActifs[i])];
    }
    PrepareTravail(u, tvcc, DM1.nbEchDo * 3 / 2);
  }
}

void EffaceTrame(TDonnees& DM1, int t) {
  const std::size_t k = t == 1 ? 1 : 0;
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    DM1.VD.resize(DM1.VM.size());
    for (std::size_t i = 0; i < DM1.VM.size(); ++i) {
      DM1.VD[i] = static_cast<std::int32_t>(i);
      std::fill(DM1.VM[i].tvA[k].begin(), DM1.VM[i].tvA[k].end(), 0.0f);
      InitialiseExtremes(DM1.VM[i]);
    }
  } else if (DM1.modeGeneral == 2) {
    for (TVoieMesureeSpectre& vms : DM1.VMS) {
      std::fill(vms.tvA[k].begin(), vms.tvA[k].end(), 0.0f);
      InitialiseExtremes(vms);
    }
  }
}

TTramesEnregistrement TramesDe(const TDonnees& DM1) {
  // The values follow the declaration order of TTramesEnregistrement. The first three share one
  // type there, so swapping two of them would still compile and RendTrames would put them back
  // crossed.
  return {DM1.trame, DM1.trameAMemo, DM1.trameADess, DM1.nbPtsTrame1, DM1.ptFront, DM1.BalXYDispoDo};
}

void RendTrames(TDonnees& DM1, const TTramesEnregistrement& t) {
  DM1.trame = t.trame;
  DM1.trameAMemo = t.trameAMemo;
  DM1.trameADess = t.trameADess;
  DM1.nbPtsTrame1 = t.nbPtsTrame1;
  DM1.ptFront = t.ptFront;
  DM1.BalXYDispoDo = t.BalXYDispoDo;
}

void InverseValeursVoie(TDonnees& DM1, int v, int t, int canal, TEtatFiltres& filtres) {
  const std::size_t k = t == 1 ? 1 : 0;
  // Samples past nbPtsTrame1 are not converted yet and keep their sign; the lambda also stops at
  // the buffer's end when the count exceeds it.
  const std::size_t n = static_cast<std::size_t>(std::max(DM1.nbPtsTrame1[k], 0));
  const auto inverse = [n](TArrayOfSingle& tv) {
    const std::size_t fin = std::min(n, tv.size());
    for (std::size_t i = 0; i < fin; ++i) tv[i] = -tv[i];
  };
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    // v numbers the record, canal the display channel. A v without a record returns before the
    // filter state is reached, which then keeps its sign.
    if (v < 0 || static_cast<std::size_t>(v) >= DM1.VM.size()) return;
    TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(v)];
    inverse(vm.tvA[k]);
    vm.max = -vm.max;
    vm.min = -vm.min;
    vm.UMaxSegVM0 = -vm.UMaxSegVM0;
    vm.UMinSegVM0 = -vm.UMinSegVM0;
  } else if (DM1.modeGeneral == 2) {
    if (v < 0 || static_cast<std::size_t>(v) >= DM1.VMS.size()) return;
    TVoieMesureeSpectre& vms = DM1.VMS[static_cast<std::size_t>(v)];
    inverse(vms.tvA[k]);
    vms.VMS1Max = -vms.VMS1Max;
    vms.VMS1Min = -vms.VMS1Min;
  } else {
    return;
  }
  if (canal >= 0 && canal < 4) {
    const auto c = static_cast<std::size_t>(canal);
    filtres.ue0[c] = -filtres.ue0[c];
    filtres.us0[c] = -filtres.us0[c];
    filtres.dernCC[c] = -filtres.dernCC[c];
  }
}

QString IntituleVoie(TCentrale& u, int entree, int canal) {
  if (entree < 0) return QStringLiteral("EA%1").arg(canal);
  return u.getIntituleVoie(entree);
}

QString CoupeApresBarre(const QString& intitule) {
  const qsizetype p = intitule.indexOf(QLatin1Char('/'));
  return p < 0 ? intitule : intitule.mid(p + 1);
}

QString TitreGroupeVoie(const QString& intitule, bool abscisse, int numero) {
  const bool simple = intitule.contains(QStringLiteral("====="));
  if (abscisse) return intitule + (simple ? QStringLiteral(" - X") : QStringLiteral(" ((X))"));
  const QString n = QString::number(numero);
  return intitule + (simple ? QStringLiteral(" - Y[") + n + QStringLiteral("]")
                            : QStringLiteral(" ((Y[") + n + QStringLiteral("]))"));
}

void PrepareEntetesVoies(TEntetesVoies& e, TCentrale& u, int modeGeneral, int CanalAbsPhys,
                         int voieEntreeBode_Phys, int VoieZZR, int VoieZR) {
  const int n = std::clamp(u.nbCanauxUt, 0, 4);
  if (u.IntitulesVoies.size() < static_cast<std::size_t>(n))
    u.IntitulesVoies.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (modeGeneral < 3) {
      // Up to mode 2 the caption follows the input chosen for the channel; a negative input gives
      // a default such as EA2 for channel 2. Mode 3 asks for the caption by channel number
      // instead.
      const QString intitule = IntituleVoie(u, u.idxCanauxAUDIOUtilises[k], i);
      u.IntitulesVoies[k] = intitule;
      e.entetes0[k] = intitule;
      e.entetes[k] = QStringLiteral("NM//") + intitule;
      // The cut works on the bare caption: cutting the prefixed one would stop at the first bar of
      // NM// and leave the second in the title.
      const QString coupe = CoupeApresBarre(intitule);
      e.titres[k] = TitreGroupeVoie(coupe, modeGeneral == 1 && i == CanalAbsPhys,
                                    u.idxAffVoies(i));
    } else if (modeGeneral == 3) {
      const QString intitule = u.getIntituleVoie(i);
      u.IntitulesVoies[k] = intitule;
      e.entetes0[k] = intitule;
      e.entetes[k] = QStringLiteral("NM//") + intitule;
      const QString coupe = CoupeApresBarre(intitule);
      e.titres[k] = coupe + (i == voieEntreeBode_Phys
                                 ? QStringLiteral("  ((E))")
                                 : QStringLiteral("  ((S[%1]))").arg(i));
    } else if (modeGeneral == 4) {
      // Mode 4 writes the unit's captions and the titles, while entetes0 and entetes keep what
      // they held. VoieZZR is tested first, so it wins if both numbers name the same channel.
      const QString intitule = i == VoieZZR  ? QStringLiteral("u[Z+R]")
                               : i == VoieZR ? QStringLiteral("u[R]")
                                             : u.getIntituleVoie(i);
      u.IntitulesVoies[k] = intitule;
      e.titres[k] = intitule;
    }
  }
}
