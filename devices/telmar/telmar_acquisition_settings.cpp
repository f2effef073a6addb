// The acquisition settings of the Telmar driver: the arguments of the library's
// PrepareAcquisition, computed from the inputs, the sweep and the trigger, and sent once per
// change of settings.
#include <algorithm>

#include "devices/telmar/telmar_driver.h"
#include "platform/time_seam.h"

void TTORVATELMAR::prepareTousPRX(bool applique) {
  const auto nbEntrees = static_cast<std::size_t>(nbEAU);
  // One entry more than there are inputs, so the packed list ends with -1 even when every input is
  // on: V1 and V3 active give 0, 2, -1, -1, -1.
  VoiesActivesX.assign(nbEntrees + 1, -1);
  nbVoiesActivesX = 0;
  for (std::size_t v = 0; v < nbEntrees; ++v) {
    if (VoiesX[v].active) VoiesActivesX[static_cast<std::size_t>(nbVoiesActivesX++)] = static_cast<int>(v);
  }
  nbVoiesSignaux = nbVoiesActivesX;
  // With no active input the function leaves here: the divisions by nbVoiesSignaux below need at
  // least one, and the library arguments of the previous set-up stay as they were.
  if (nbVoiesActivesX == 0) {
    VoiesActivesSignaux.assign(nbEntrees + 1, -1);
    return;
  }
  VoiesActivesSignaux = VoiesActivesX;
  nbValTVx = static_cast<int>(std::max(1, nbVoiesSignaux) * nbPts0X);
  // No block yet (the window gives none while no channel is on): nothing to round to.
  if (NbPtsFifo > 0 && nbValTVx % NbPtsFifo != 0) {
    // Rounds up to whole blocks: one channel of 1001 points with blocks of 180 gives 1080 values,
    // and nbPtsR becomes 1081.
    nbValTVx = (nbValTVx / NbPtsFifo + 1) * NbPtsFifo;
    nbPtsR = nbValTVx / nbVoiesSignaux + 1;
  } else {
    nbPtsR = nbValTVx / nbVoiesSignaux;
  }
  aTabOrdreVoies1.fill(-1);
  for (std::size_t k = 0; k < nbEntrees; ++k) {
    if (!VoiesX[k].active) continue;
    // The sensor of input k is library channel k + 4: V2 showing its sensor fills entry 5 with 5.
    const std::size_t entree = VoiesDesCanaux[k] == 1 ? k + 4 : k;
    aTabOrdreVoies1[entree] = static_cast<std::int32_t>(entree);
  }
  aTe1 = dt0X;
  aNombreDePoint1 = static_cast<std::int32_t>(nbPts0X + psc1 + psc2);
  switch (modeDecl) {
    case 0:
      aSourceTrigger1 = _SOURCE_AUCUNE;
      break;
    case 1:
      aSourceTrigger1 = static_cast<TSourceDeclenchement>(_SOURCE_EA1 + std::clamp(voieSynchro, 0, 3));
      asensDeclenchement1 = sensDeclSeuil == 0 ? _MONTANT : _DESCENDANT;
      break;
    case 2:
      aSourceTrigger1 = _SOURCE_EXTERNE;
      break;
    default:
      break;
  }
  aSeuil1 = USeuilDecl;
  aPreTrig1 = PretrigBibliotheque(nbPts0X);
  aModePermanent1 = false;
  if (applique) {
    // prepareInterfacePourAcq returns at once while this flag is set, so it is cleared first to
    // make the new arguments go out.
    CentralePretePourAcq = false;
    prepareInterfacePourAcq(false);
  }
}

bool TTORVATELMAR::prepareInterfacePourAcq(bool /*forceK4*/) {
  if (CentralePretePourAcq) return true;
  CentralePretePourAcq = true;
  if (DLL_Chargee) {
    const char16_t* message = nullptr;
    (void)fonctions.PrepareAcquisition(aTabOrdreVoies1.data(), &aTe1, &aNombreDePoint1,
                                       aSourceTrigger1, asensDeclenchement1, aSeuil1, aPreTrig1,
                                       aModePermanent1, &message);
    aStrMessageErreur1 = message != nullptr ? QString::fromUtf16(message) : QString();
  }
  platform::Sleep(20);
  return true;
}
