/*
 * Copies legends of different types into one common view, so that drawing code handles them all
 * alike. One function lists every series' legend in sprite slot order; the other follows the
 * display lists of the general mode, backwards, to give the drawing order. The views are copies:
 * they must be taken after the legends have been laid out, and taken again after any change.
 */
#include "measurements/render/legend_selection.h"

#include <algorithm>
#include <cstddef>

namespace {

// Works for both legend types because they share these field names. `entree` keeps its -1 here;
// the functions that pick from a list set it afterwards.
template <typename L>
TVueLegende VueDeLegende(const L& l, bool diagramme) {
  TVueLegende v;
  v.s1L = l.s1L;
  v.xCeOsc = l.xCeOsc;
  v.yCeOsc = l.yCeOsc;
  v.xFeOsc = l.xFeOsc;
  v.yFeOsc = l.yFeOsc;
  v.twLX = l.twLX;
  v.thL = l.thL;
  v.rectBMEI = l.rectBMEI;
  v.rectBMEILeg = l.rectBMEILeg;
  v.rectBMEIFle = l.rectBMEIFle;
  v.rectBMAp0 = l.rectBMAp0;
  v.rectBMApLeg0 = l.rectBMApLeg0;
  v.rectBMApFle0 = l.rectBMApFle0;
  v.diagramme = diagramme;
  return v;
}

// A negative count gives 0 and a count beyond the list is cut to its size: n = 5 with 3 stored
// series gives 3.
std::size_t NombreDeSeries(int n, std::size_t taille) { return std::min(static_cast<std::size_t>(std::max(n, 0)), taille); }

// Entry k of a list, through the checked access: an index outside throws.
std::size_t EntreeDeListe(const TArrayOfInteger& liste, int k) { return static_cast<std::size_t>(liste.at(static_cast<std::size_t>(k))); }

template <std::size_t N, typename S>
void DiagrammesChoisis(const S& serie, const std::array<int, N>& ordre, const std::array<bool, N>& modes, int kMin, int kMax,
                       int entree, std::vector<TVueLegende>& sortie) {
  for (int d : ordre) {
    if (d < 0 || static_cast<std::size_t>(d) >= N) continue;
    const auto i = static_cast<std::size_t>(d);
    // Diagrams 0 and 1 need kMin < kMax: with kMin = kMax = 7 they are left out, while the later
    // diagrams still follow their display flag alone.
    if (!modes[i] || (d <= 1 && !(kMin < kMax))) continue;
    sortie.push_back(VueDeLegende(serie.legendes[i], true));
    sortie.back().entree = entree;
  }
}

}  // namespace

TVueLegende VueLegende(const TLegende& legende) { return VueDeLegende(legende, false); }
TVueLegende VueLegende(const TLegendeB& legende) { return VueDeLegende(legende, true); }

std::vector<TVueLegende> LegendesDesSeries(const TDonnees& dm) {
  std::vector<TVueLegende> v;
  switch (dm.modeGeneral) {
    case 0:
    case 1:
      for (std::size_t i = 0; i < NombreDeSeries(dm.nbVM, dm.VM.size()); ++i) v.push_back(VueDeLegende(dm.VM[i].legende, false));
      break;
    case 2:
      for (std::size_t i = 0; i < NombreDeSeries(dm.nbVMS, dm.VMS.size()); ++i) v.push_back(VueDeLegende(dm.VMS[i].legende, false));
      break;
    case 3:
      for (std::size_t i = 0; i < NombreDeSeries(dm.nbCourbesBode, dm.CMB.size()); ++i) v.push_back(VueDeLegende(dm.CMB[i].legendes[0], true));
      break;
    case 4:
      for (std::size_t i = 0; i < NombreDeSeries(dm.nbCourbesZ, dm.CMZ.size()); ++i) v.push_back(VueDeLegende(dm.CMZ[i].legendes[0], true));
      break;
    default: break;
  }
  return v;
}

TLegendesChoisies LegendesADessiner(const TDonnees& dm, bool apercu, const TOrdreDiagrammes& ordre) {
  TLegendesChoisies c;
  auto& sortie = c.legendes;
  switch (dm.modeGeneral) {
    case 0:
    case 1: {
      const bool xy = dm.modeGeneral == 1;
      // The condition is returned apart from the list, since it can hold while no legend is
      // picked, for instance when the abscissa is the sole entry listed.
      c.condition = xy ? dm.nbVD >= 2 && dm.nbLDX != 0 : apercu ? dm.nbLDX >= 1 && dm.nbVD != 0 : dm.nbVD >= 1 && dm.nbLDX >= 1;
      if (!c.condition) break;
      for (int k = dm.nbLDX - 1; k >= 0; --k) {
        // Two indirections: the list entry is a position in VD, which holds the channel number.
        // With LDX = {2, 0} and VD = {3, 1, 4}, channel 3 comes first and channel 4 last, hence on
        // top.
        const std::size_t voie = static_cast<std::size_t>(dm.VD.at(EntreeDeListe(dm.LDX, k)));
        if (xy && static_cast<int>(voie) == dm.VoieAbsDo) continue;
        sortie.push_back(VueDeLegende(dm.VM.at(voie).legende, false));
        sortie.back().entree = k;
      }
      break;
    }
    case 2:
      c.condition = apercu ? dm.nbLDS >= 1 && dm.nbCDS != 0 : dm.nbCDS >= 1 && dm.nbLDS >= 1;
      if (!c.condition) break;
      for (int k = dm.nbLDS - 1; k >= 0; --k)
      {
        sortie.push_back(VueDeLegende(dm.VMS.at(static_cast<std::size_t>(dm.CDS.at(EntreeDeListe(dm.LDS, k)))).legende, false));
        sortie.back().entree = k;
      }
      break;
    case 3:
      c.condition = apercu ? dm.nbCourbesBode >= 1 && dm.nbCDB != 0 : dm.nbCDB >= 1 && dm.nbLDB >= 1;
      if (!c.condition) break;
      for (int k = dm.nbLDB - 1; k >= 0; --k) {
        const TSerieBode& s = dm.CMB.at(static_cast<std::size_t>(dm.CDB.at(EntreeDeListe(dm.LDB, k))));
        // Every diagram picked from this series carries the same list entry k.
        DiagrammesChoisis(s, ordre.DiDeB, dm.ModesBode, s.kMinB, s.kMaxB, k, sortie);
      }
      break;
    case 4:
      c.condition = apercu ? dm.nbCourbesZ >= 1 && dm.nbCDZ != 0 : dm.nbCDZ >= 1 && dm.nbLDZ >= 1;
      if (!c.condition) break;
      for (int k = dm.nbLDZ - 1; k >= 0; --k) {
        const TSerieZ& s = dm.CMZ.at(static_cast<std::size_t>(dm.CDZ.at(EntreeDeListe(dm.LDZ, k))));
        DiagrammesChoisis(s, ordre.DiDeZ, dm.ModesZ, s.kMinB, s.kMaxB_, k, sortie);
      }
      break;
    default: break;
  }
  return c;
}
