// The scope screen's drawing parameters.
#include <algorithm>

#include "foundation/colours.h"
#include "scope/display/scope_display.h"

TAffichageOscillo::TAffichageOscillo(TEcranOscillo& ecranO, TDonnees& dm1) : EcranO(ecranO), DM1(dm1) {}

void TAffichageOscillo::preparePDessinO() {
  pdOX.epCourbes = 1;
  pdOX.epQuad = 1;
  pdOX.epBatonsX = 1;
  pdOX.nbClBXY = DM1.nbVM;
  pdOX.nbClSpec = DM1.nbVMS;
  pdOX.nbClBode = DM1.nbCourbesBode;
  pdOX.nbClZ = DM1.nbCourbesZ;
  auto taille = [](std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); };
  pdOX.clsDB = {platform::clBlack,
                platform::clWhite,
                EcranO.clBordOClair,
                EcranO.clBordOmoyen,
                EcranO.clBordOFonce,
                EcranO.clEcranO,
                EcranO.clQuadO,
                AssombritCouleur(EcranO.clEcranO, 30),
                platform::clWhite,
                platform::clBlack,
                platform::clBlack};
  pdOX.clsDBXY.assign(taille(pdOX.nbClBXY), 0);
  pdOX.clsDSpec.assign(taille(pdOX.nbClSpec), 0);
  pdOX.clsDBode.assign(taille(pdOX.nbClBode), 0);
  pdOX.clsDZ.assign(taille(pdOX.nbClZ), 0);
  // Each series keeps its own colour, whichever list of drawn series later selects it. A count
  // beyond its array leaves the missing colours black.
  for (std::size_t i = 0; i < pdOX.clsDBXY.size() && i < DM1.VM.size(); ++i)
    pdOX.clsDBXY[i] = DM1.VM[i].clVMO;
  for (std::size_t i = 0; i < pdOX.clsDSpec.size() && i < DM1.VMS.size(); ++i)
    pdOX.clsDSpec[i] = DM1.VMS[i].clVMO;
  for (std::size_t i = 0; i < pdOX.clsDBode.size() && i < DM1.CMB.size(); ++i)
    pdOX.clsDBode[i] = DM1.CMB[i].clCMBO;
  for (std::size_t i = 0; i < pdOX.clsDZ.size() && i < DM1.CMZ.size(); ++i)
    pdOX.clsDZ[i] = DM1.CMZ[i].clCMZO;
  // On the scope screen every Bode and impedance series is drawn.
  // The lists name them all, so that the counts and the lists agree.
  DM1.nbCDB = DM1.nbCourbesBode;
  DM1.nbCDZ = DM1.nbCourbesZ;
  DM1.CDB.resize(taille(DM1.nbCDB));
  for (std::size_t k = 0; k < DM1.CDB.size(); ++k) {
    DM1.CDB[k] = static_cast<std::int32_t>(k);
    if (k < DM1.CMB.size()) DM1.CMB[k].posCDB = static_cast<std::int32_t>(k);
  }
  DM1.CDZ.resize(taille(DM1.nbCDZ));
  for (std::size_t k = 0; k < DM1.CDZ.size(); ++k) {
    DM1.CDZ[k] = static_cast<std::int32_t>(k);
    if (k < DM1.CMZ.size()) DM1.CMZ[k].posCDZ = static_cast<std::int32_t>(k);
  }
  clFront = EclaircitCouleur(EcranO.clEcranO, 25);
}
