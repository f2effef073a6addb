/*
 * Sorts each FIFO result into a class and times the waits that bring no samples. Empty reads add
 * up in dtAttente, while a run of transient results is timed from debutTransitoiresMs_. Passing a
 * limit only posts a code to the exit protocol, so the calling loop has to test for it after each
 * call.
 */
#include "scope/acquisition/fifo_polling.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "scope/acquisition/exit_protocol.h"

TClasseLecture ClasseLectureFifo(int n, bool acqPeriodiqueEnCours, bool sortieBoucleX) {
  if (n == TCentrale::kFifoFluxInterrompu) return TClasseLecture::FluxInterrompu;
  if (n == TCentrale::kFifoPasDeDeclenchement) return TClasseLecture::PasDeDeclenchement;
  // Tested after the two special codes, since -50 and -51 also satisfy n <= -10.
  if (n <= -10 || n > kTailleFifo) return TClasseLecture::ErreurUnite;
  // A stop outranks data: words just read are then not converted.
  if (!acqPeriodiqueEnCours || sortieBoucleX) return TClasseLecture::Fin;
  if (n > 0) return TClasseLecture::Donnees;
  if (n == 0) return TClasseLecture::Vide;
  return TClasseLecture::Transitoire;
}

float TAttenteFifo::AllocationTrame(const TDureesAttente& durees) {
  const double duree = durees.modeGeneral == 2 ? durees.dureeTotaleDoSX : durees.dureeTotaleDo;
  // A 0.1 s frame gives 0.205, raised to 0.5 s; a 1 s frame gives 2.05 s.
  return static_cast<float>(std::max(2.05 * duree, 0.5));
}

double TAttenteFifo::LimiteSynchroAuto(const TDureesAttente& durees, const TCentrale& unite) {
  return std::min(2.0, std::max(static_cast<double>(AllocationTrame(durees)), unite.tRemanence));
}

double TAttenteFifo::LimiteSansEchantillons(const TCentrale& unite) {
  return std::max(2.0 * unite.dureeTotale0X, 1.0);
}

void TAttenteFifo::RetourFIFOZero(const TDureesAttente& durees, TCentrale& unite,
                                  TProtocoleSortie& protocole) {
  const auto attente = [&] {
    platform::Sleep(unite.tSleepFifo);
    // Adds the sleep requested, in seconds, not the time measured.
    dtAttente += static_cast<long double>(unite.tSleepFifo) / 1000.0L;
  };
  switch (durees.modeGeneral) {
    case 0:
    case 1:
    case 2:
      if (unite.attenteDeclenchement) {
        attente();
        if (durees.TypeDecl == 3) {
          if (dtAttente > LimiteSynchroAuto(durees, unite))
            protocole.PosteCode(TCodeSortie::SynchroAutoSansDeclenchement);
        } else if (dtAttente > AllocationTrame(durees)) {
          protocole.PosteCode(TCodeSortie::PasDeDeclenchement);
        }
      } else if (dtAttente > LimiteSansEchantillons(unite)) {
        // Tested before sleeping, unlike the trigger wait above, so the code comes on the empty
        // read after the limit is passed.
        protocole.PosteCode(TCodeSortie::PasDEchantillons);
      } else {
        attente();
      }
      break;
    case 3:
    case 4:
      dtAttenteDeclBodeZ = platform::GetTickCount() - tDeclBodeZ;
      // 0.012 s gives 4 ms; 0.3 s gives 100, cut to 10.
      platform::Sleep(platform::Round(std::min(tBodeZ * 1000.0L / 3.0L, kTrancheBodeZMs)));
      // Integer division: 999 ms gives 0, 1000 gives 1.
      if (dtAttenteDeclBodeZ / 1000 >= 1) protocole.PosteCode(TCodeSortie::PointBodeZ);
      break;
    default:
      break;
  }
}

void TAttenteFifo::DonneesRecuesBodeZ() { tDeclBodeZ = platform::GetTickCount(); }

bool TAttenteFifo::LectureTransitoire(TCentrale& unite, TProtocoleSortie& protocole) {
  const std::int64_t maintenant = platform::GetTickCount();
  // A negative start means no run is open.
  if (debutTransitoiresMs_ < 0) debutTransitoiresMs_ = maintenant;
  const double ecoule = static_cast<double>(maintenant - debutTransitoiresMs_) / 1000.0;
  if (ecoule > LimiteSansEchantillons(unite)) {
    protocole.PosteCode(TCodeSortie::PasDEchantillons);
    // Closes the run, so the next transient result starts a new count.
    debutTransitoiresMs_ = -1;
    return true;
  }
  return false;
}
