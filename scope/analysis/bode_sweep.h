#pragma once
// A Bode run: the generator output chosen for the analysis emits a sine of each frequency of
// the list in turn; the input channel and up to three output channels are measured, and each
// output channel adds one point per frequency to its series of the run. The diagrams are
// redrawn after each frequency.
#include "scope/analysis/bode_point_storage.h"
#include "scope/analysis/sweep_run.h"

namespace analyse_bodez {

class TBalayageBode final : public TBalayageBodeZ {
 public:
  explicit TBalayageBode(THoteBalayageBodeZ& hote) : TBalayageBodeZ(hote, 3) {}

 private:
  bool Prepare() override;
  void ApresFrequence(TIssueFrequence issue, bool abandon) override;
  void Termine() override;
  const TRolesPoint& Roles() const override { return roles_; }
  TCodeSortie codeArret() const override { return TCodeSortie::ArretBode; }
  bool& enCours() override { return h_.balayage().AcquisitionBodeEnCours; }
  bool Dispo() override;
  bool Effacables() override;
  void MontreEssai(const QString& base) override;
  // The run's series: where they start, which channels they measure. The erase choice as the
  // run takes it (0 afresh, 1 the last run's series again, 2 series added).
  int BilanSeries(int nbSorties);

  TRolesPoint roles_;
  TSeriesRunBode run_;
  TEtatStockageBode stockage_;
  TLimitesGain limites_;
};

}  // namespace analyse_bodez
