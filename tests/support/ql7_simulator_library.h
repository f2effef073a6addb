#pragma once
// The QL7 simulator library as the tests see it: loaded at run time from the build's bin/
// folder, as the program loads it, with every export bound by name (the driver library's
// functions and the simulator's test-only extras).
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "devices/ql7/simulator/ql7_simulator_exports.h"
#include "platform/library_loader.h"
#include "tests/support/build_folders.h"

namespace testing_support {

inline QString CheminSimulateurQL7() {
  return CheminConstruction("/bin/libql7sim.so");
}

struct SimulateurQL7 {
#define QL7SIM_FONCTION(nom) decltype(&::nom) nom = nullptr;
#define QL7SIM_FONCTIONS(X)                                                                    \
  X(Reset) X(Present) X(LireRegistre) X(EcrireRegistre) X(EcrireFifo) X(RecupereCalibration)    \
  X(LireFifo) X(ViderFifo) X(TailleTransfertFifo) X(AfficheInfos) X(QL7Sim_Reinitialise)        \
  X(QL7Sim_TailleJournal) X(QL7Sim_Journal) X(QL7Sim_EffaceJournal) X(QL7Sim_FixeCodeCapteur)   \
  X(QL7Sim_Branche) X(QL7Sim_FixeModeTemps) X(QL7Sim_Temps) X(QL7Sim_AvanceTemps)               \
  X(QL7Sim_FixeSignal) X(QL7Sim_TensionEntree) X(QL7Sim_TensionSortie)                          \
  X(QL7Sim_FixeDeclenchementExterne) X(QL7Sim_LitMemoireSortie) X(QL7Sim_MotsSortieRejetes)     \
  X(QL7Sim_FixeEntreesPortB) X(QL7Sim_BrochesPortB) X(QL7Sim_ValeursEnFifo)                     \
  X(QL7Sim_DebordementFifo) X(QL7Sim_NombreAffichagesInfos) X(QL7Sim_FixeCircuit)            \
  X(QL7Sim_FrequenceSortieCircuit)
  QL7SIM_FONCTIONS(QL7SIM_FONCTION)
#undef QL7SIM_FONCTION

  platform::SharedLibrary bibliotheque;
  std::string erreur;  // what went wrong when Charge() returned false

  // Loads the library and binds every function; false (with `erreur`) on the first failure.
  bool Charge() {
    if (!bibliotheque.open(CheminSimulateurQL7())) {
      erreur = bibliotheque.errorText().toStdString();
      return false;
    }
#define QL7SIM_LIE(nom)                         \
  if (!bibliotheque.bind(nom, #nom)) {          \
    erreur = "missing export " #nom;            \
    return false;                               \
  }
    QL7SIM_FONCTIONS(QL7SIM_LIE)
#undef QL7SIM_LIE
    return true;
  }

  // Every journal entry, in order.
  std::vector<QL7SimEvenement> Journal() const {
    std::vector<QL7SimEvenement> entrees(static_cast<std::size_t>(QL7Sim_TailleJournal()));
    if (!entrees.empty())
      QL7Sim_Journal(0, entrees.data(), static_cast<std::int32_t>(entrees.size()));
    return entrees;
  }
  // The register writes of the journal, as (address, value) pairs.
  std::vector<std::pair<int, int>> EcrituresRegistres() const {
    std::vector<std::pair<int, int>> ecritures;
    for (const QL7SimEvenement& e : Journal()) {
      if (e.type == QL7SIM_ECRITURE_REGISTRE) ecritures.emplace_back(e.adresse, e.valeur);
    }
    return ecritures;
  }
#undef QL7SIM_FONCTIONS
};

}  // namespace testing_support
