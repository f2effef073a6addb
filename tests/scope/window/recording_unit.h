/*
 * Stands in for an acquisition unit: the constructor fills the inherited tables by hand, and the
 * setters note their arguments instead of driving hardware. The logs grow in call order and
 * nothing here empties them, so a test interested in one step clears them first. Only the
 * threshold and the mode also reach inherited fields.
 */
#pragma once
// A unit for the settings tests: four plain voltage inputs, two sensitivities per channel, and
// a record of what the settings handed to it.
#include <QString>
#include <utility>
#include <vector>

#include "devices/unit/acquisition_unit.h"

namespace scope_window_testing {

class UniteEnregistreuse : public TCentrale {
 public:
  UniteEnregistreuse() : TCentrale(0) {
    nbCanauxUt = 4;
    VoiesX.resize(8);
    for (int v = 0; v < 8; ++v) {
      DecritTension(VoiesX[static_cast<std::size_t>(v)].cap, QStringLiteral("u"));
      VoiesX[static_cast<std::size_t>(v)].calibreR = 10.0f;
    }
    VoiesRDesCanaux = {0, 1, 2, 3};
    VoiesDesCanaux.assign(8, 0);
    // Parallel to the texts below: index 1 is 0.5f here and "500 mV" there, so both change
    // together.
    SensibsUt.assign(4, {1.0f, 0.5f});
    sSensibsUt.assign(4, {QStringLiteral("1 V"), QStringLiteral("500 mV")});
    unitevSeuil = QStringLiteral("V");
  }

  using TCentrale::SetNdt;
  using TCentrale::setPretrig;
  void setSeuilDecl(float v) override { USeuilDecl = v; }
  void setModeDeclenchement(int m, bool applique) override {
    modeDecl = m;
    modesEnvoyes.emplace_back(m, applique);
  }
  void setSensDeclSeuil(int s, bool) override { frontsSeuil.push_back(s); }
  void setSensDeclEchelon(int s, bool) override { frontsEchelon.push_back(s); }
  // The request is logged before the answer is chosen: with voieRetenue at 2, asking for 5 logs 5
  // and returns 2. Since -1 is itself a possible answer, the neutral value is -2.
  int setVoieSynchro(int v, bool) override {
    voiesSynchroDemandees.push_back(v);
    return voieRetenue >= -1 ? voieRetenue : v;
  }
  void setPretrig(float taux, bool applique) override { pretrigs.emplace_back(taux, applique); }
  void prepareCalibreAdapte(int v, float span) override { calibresAdaptes.emplace_back(v, span); }
  void activeVoieA(std::uint8_t v, bool) override { actives.push_back(v); }
  void desactiveVoieA(std::uint8_t v, bool) override { desactives.push_back(v); }
  // An index outside the list falls back to the default, so with no names set input 3 reads "EA3".
  QString getIntituleVoie(int v) override { return intitules.value(v, QStringLiteral("EA%1").arg(v)); }
  QString getIntituleVoieSimplifie(int v) override { return QStringLiteral("s%1").arg(v); }
  int idxAffVoies(int v) override { return v + 1; }

  int voieRetenue = -2;  // -2: the asked input is retained
  QStringList intitules;
  std::vector<std::pair<int, bool>> modesEnvoyes;
  std::vector<int> frontsSeuil, frontsEchelon, voiesSynchroDemandees;
  std::vector<std::pair<float, bool>> pretrigs;
  std::vector<std::pair<int, float>> calibresAdaptes;
  std::vector<int> actives, desactives;
};

}  // namespace scope_window_testing
