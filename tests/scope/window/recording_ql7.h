#pragma once
// The simulated QL7 with a log of what the general modes ask of it: the generator outputs
// stopped and sent again, the calibration states saved and given back (named by the window's
// two memos), the acquisition memory shared, the inputs switched off. Everything else is the
// simulated unit's own.
#include <stdexcept>
#include <string>
#include <vector>

#include "devices/ql7/ql7_driver.h"

namespace scope_window_testing {

// Only the calls from outside the unit are logged, not those that its own operations make.
class QL7Enregistreuse : public TQL7 {
 public:
  using TQL7::TQL7;

  void arreteSA(int SA) override {
    Appel a(*this, "arreteSA(" + std::to_string(SA) + ")");
    TQL7::arreteSA(SA);
  }
  // Context 9 is the time base's re-sending after a change of sampling, not a mode's.
  void MAJEmissionQL7(int mg1, int voie1, int contexte) override {
    Appel a(*this, contexte != 9 ? "MAJEmission(" + std::to_string(contexte) + ")" : std::string());
    if (exceptionEmission) throw std::runtime_error("the unit does not answer");
    TQL7::MAJEmissionQL7(mg1, voie1, contexte);
  }
  void MemoriseCalibrage(TMemoCalibrage& memo) override {
    Appel a(*this, "Memorise(" + Nom(&memo) + ")");
    TQL7::MemoriseCalibrage(memo);
  }
  void RestitueCalibrage(const TMemoCalibrage& memo) override {
    Appel a(*this, "Restitue(" + Nom(&memo) + ")");
    TQL7::RestitueCalibrage(memo);
  }
  void PartageRAMTorva(int mg9, int SAUt) override {
    Appel a(*this, "PartageRAM(" + std::to_string(mg9) + ")");
    TQL7::PartageRAMTorva(mg9, SAUt);
  }
  void desactiveVoieA(std::uint8_t numV, bool applique) override {
    desactives.push_back(numV);
    TQL7::desactiveVoieA(numV, applique);
  }

  std::string Nom(const TMemoCalibrage* memo) const {
    return memo == memoDFT ? "DFT" : memo == memoBodeZ ? "BodeZ" : "?";
  }

  std::vector<std::string> journal;
  std::vector<int> desactives;

 private:
  struct Appel {
    Appel(QL7Enregistreuse& u, const std::string& nom) : u_(u) {
      if (u_.profondeur_++ == 0 && !nom.empty()) u_.journal.push_back(nom);
    }
    ~Appel() { --u_.profondeur_; }
    Appel(const Appel&) = delete;
    Appel& operator=(const Appel&) = delete;
    QL7Enregistreuse& u_;
  };
  int profondeur_ = 0;

 public:
  const TMemoCalibrage* memoDFT = nullptr;
  const TMemoCalibrage* memoBodeZ = nullptr;
  bool exceptionEmission = false;
};

}  // namespace scope_window_testing
