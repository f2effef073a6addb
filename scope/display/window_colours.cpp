#include "scope/display/window_colours.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <cmath>

#include "platform/canvas/colour.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/window/scope_window.h"
#include "scope/window/read_out_panel.h"

namespace {

void FondWidget(QWidget* w, platform::TColor c) {
  if (w == nullptr) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, platform::ToQColor(c));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// The relative luminance of a colour (0 black, 1 white) and the one from which black stands out
// more than white: √(1.05 × 0.05) - 0.05.
double LuminanceRelative(const QColor& c) {
  auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}
constexpr double kLuminanceMediane = 0.179;

void CouleurTexte(QWidget* w, platform::TColor c) {
  if (w == nullptr) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, platform::ToQColor(c));
  w->setPalette(pal);
}

}  // namespace

void RePrepareCouleurs(TFicheOscillo_QL7_001& f) {
  TCouleursOscillo& c = f.look.couleurs;
  // The working copies, the screen colours and the materials of the set.
  if (f.EcranO != nullptr) c.RePrepareCouleurs(*f.EcranO);
  else c.RePrepareCouleurs();
  const TJeuCouleursO& j = c.JeuCl;
  FondWidget(&f, j.JCLBase);
  if (f.pEcran2 != nullptr) {
    f.pEcran2->Color = j.JCLFondEcran;
    f.pEcran2->update();
  }
  // With OpenGL drawing, the GDI screen image waits in the screen's colour.
  if (EcranEnOpenGL(f) && f.iEcran != nullptr && !f.iEcran->Picture.isNull()) {
    f.iEcran->Picture.fill(platform::ToQColor(j.JCLFondEcran));
    f.iEcran->update();
  }
  for (TPanelPm* p : {f.PanelMode, f.PanelSensibilites, f.SBVoies, f.PanelGestionMesures,
                      f.PanelTemps_, f.PanelSpectre_, f.PanelBode, f.PanelZ, f.PanelMontageZ,
                      f.PanelDeclenchement}) {
    if (p == nullptr) continue;
    p->Color = c.clRG;
    p->update();
  }
  // The panels' own colour stays under their picture: what shows through them is the screen.
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY})
    if (p != nullptr) p->Color = c.clFd2;
  for (TEditPm* e : {f.EditFe, f.EditTe}) {
    if (e == nullptr) continue;
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, platform::ToQColor(c.clBoutonDown));
    pal.setColor(QPalette::Text, platform::ToQColor(j.JCLTexteDown));
    e->setPalette(pal);
  }
  if (f.PBAcqSpectre != nullptr) {
    QPalette pal = f.PBAcqSpectre->palette();
    // The percentage over the filled part is written in black or white, whichever stands out
    // more from the filled part's colour.
    const QColor rempli = platform::ToQColor(c.clBoutonDown);
    pal.setColor(QPalette::Highlight, rempli);
    pal.setColor(QPalette::HighlightedText, LuminanceRelative(rempli) > kLuminanceMediane ? Qt::black : Qt::white);
    f.PBAcqSpectre->setPalette(pal);
  }
  // Section titles of the panels, of the analysers and of the trigger and measurements.
  for (QLabel* l : {static_cast<QLabel*>(f.LModeX), static_cast<QLabel*>(f.LREGLAGES),
                    static_cast<QLabel*>(f.LAbscisse), static_cast<QLabel*>(f.LTitreTempsX_),
                    static_cast<QLabel*>(f.LTitreSpectre), static_cast<QLabel*>(f.LSpectreEchelleTemps),
                    static_cast<QLabel*>(f.LPositiontSpecX),
                    static_cast<QLabel*>(f.LEchelleFrequenceSpectre),
                    static_cast<QLabel*>(f.LPositionFrequence),
                    static_cast<QLabel*>(f.LResolutionSpectreX),
                    static_cast<QLabel*>(f.LAffichageSpectre), static_cast<QLabel*>(f.LFreqBode),
                    static_cast<QLabel*>(f.LBodeEchelleFreq), static_cast<QLabel*>(f.LBodeEtendueFreq),
                    static_cast<QLabel*>(f.LZoomFreq), static_cast<QLabel*>(f.LZResUnite),
                    static_cast<QLabel*>(f.LSynchro), static_cast<QLabel*>(f.LTypeSynchro),
                    static_cast<QLabel*>(f.LTrig), static_cast<QLabel*>(f.LSeuil),
                    static_cast<QLabel*>(f.LSens), static_cast<QLabel*>(f.LVoieSynchro),
                    static_cast<QLabel*>(f.LPreAcq), static_cast<QLabel*>(f.LMesures),
                    static_cast<QLabel*>(f.LTe), static_cast<QLabel*>(f.LFe)})
    CouleurTexte(l, j.JCLLAbels);
  FondWidget(f.ficheEcran, j.JCLFondEcran);
}
