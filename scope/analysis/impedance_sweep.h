#pragma once
// An impedance run: the load under test in series with the reference resistor across one
// generator output; one channel measures u(Z + R), the other u(R). Each frequency of the list
// adds one point to the run's single series.
#include "scope/analysis/impedance_point_storage.h"
#include "scope/analysis/sweep_run.h"

namespace analyse_bodez {

class TBalayageZ final : public TBalayageBodeZ {
 public:
  explicit TBalayageZ(THoteBalayageBodeZ& hote) : TBalayageBodeZ(hote, 4) {}

 private:
  bool Prepare() override;
  void ApresFrequence(TIssueFrequence issue, bool abandon) override;
  void Termine() override;
  const TRolesPoint& Roles() const override { return roles_; }
  TCodeSortie codeArret() const override { return TCodeSortie::ArretZ; }
  bool& enCours() override { return h_.balayage().AcquisitionZEnCours; }
  bool Dispo() override;
  bool Effacables() override;
  void MontreEssai(const QString& base) override;

  TRolesPoint roles_;
  TRunZ run_;
  TEtatStockageZ stockage_;
  TLimitesGain limites_;
};

}  // namespace analyse_bodez
