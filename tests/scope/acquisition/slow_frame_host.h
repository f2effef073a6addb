#pragma once
// A host for the slow frames that draws as the window does: a real screen model (240 x 200
// pixels, 10 x 8 divisions), the display and the three GDI layers, with the slow painter called
// read by read. It keeps each read's description and the screen image after it.
#include <QImage>
#include <vector>

#include "scope/display/slow_sweep_painter.h"
#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/qt_test_app.h"

namespace testing_support {

class THoteLent : public THoteEnregistreur {
 public:
  explicit THoteLent(TDonnees& dm) : affichage(ecran, dm), gdi(affichage), dessin(affichage, gdi) {
    qtApp();
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.clEcranO = 0x00201810;
    ecran.clQuadO = 0x00505050;
    ecran.redimensionnementO(240, 200);
  }

  // The colours and slots of the record's channels; the layers drawn once.
  void prepare(const std::vector<int>& canaux, const std::vector<platform::TColor>& couleurs) {
    affichage.etat.CnxActifsBalXY = canaux;
    affichage.etat.clsV.assign(4, platform::clWhite);
    for (std::size_t i = 0; i < canaux.size() && i < couleurs.size(); ++i)
      affichage.etat.clsV[static_cast<std::size_t>(canaux[i])] = couleurs[i];
    for (std::size_t i = 0; i < affichage.DM1.VM.size() && i < couleurs.size(); ++i)
      affichage.DM1.VM[i].clVMO = couleurs[i];
    affichage.preparePDessinO();
    gdi.dessinNormalEcran(true);
  }

  void debutTrameLente() override {
    ++debuts;
    dessin.debutTrame();
  }
  void dessineLectureLente(const TLectureLente& l) override {
    lectures.push_back(l);
    bandes.push_back(dessin.dessineLecture(l));
    images.push_back(gdi.iEcran.copy());
  }
  void dessineLectureLenteXY(std::int64_t dernier) override {
    derniersXY.push_back(dernier);
    dessin.dessineLectureXY(dernier);
    images.push_back(gdi.iEcran.copy());
  }
  void progressionSpectre(int pourcent) override { progressions.push_back(pourcent); }
  void apresPompe() override { ++pompes; }

  TEcranOscillo ecran;
  TAffichageOscillo affichage;
  TEcranGDI gdi;
  TDessinLent dessin;
  int debuts = 0;
  int pompes = 0;
  std::vector<TLectureLente> lectures;
  std::vector<QRect> bandes;
  std::vector<QImage> images;
  std::vector<std::int64_t> derniersXY;
  std::vector<int> progressions;
};

// Unit, clock, record, drawing host and engine of one test.
struct TBancLent {
  explicit TBancLent(int m = 1, std::int64_t n = 100, double dt = 1e-4)
      : unite(m, n, dt), horloge(unite), hote(DM1), moteur(DM1, hote) {
    PrepareEnregistrementBalayage(DM1, m, n, dt);
    DM1.balayageDo = static_cast<double>(n) * dt / 10;
    DM1.VD.clear();
    for (int i = 0; i < m; ++i) DM1.VD.push_back(i);
    DM1.nbVD = m;
    moteur.unite = &unite;
    std::vector<int> canaux;
    for (int i = 0; i < m; ++i) {
      moteur.CnxActifsBalXY.push_back(i);
      canaux.push_back(i);
    }
    moteur.modeBalayage = 0;
    unite.tempsReel = false;
    hote.prepare(canaux, {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF});
  }
  TCentraleScriptee unite;
  THorlogeScriptee horloge;
  TDonnees DM1;
  THoteLent hote;
  TMoteurAcquisition moteur;
};

}  // namespace testing_support
