#include "scope/window/full_screen.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/screen_host.h"
#include "scope/display/floating_panels.h"
#include "scope/controls/bitmap_operations.h"
#include "scope/cursors/gl_cursor_scene.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_window.h"
#include "shell/stay_on_top.h"

// A namespace of its own: the library is compiled in unity batches.
namespace passage_plein_ecran {

constexpr int kLargeurPanneauLecture = 240;  // layout units
constexpr int kHauteurPanneauLecture = 95;

// Resets the switch-in-progress flag however the switch ends.
struct TPassageEnCours {
  explicit TPassageEnCours(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
  ~TPassageEnCours() { drapeau_ = false; }
  TPassageEnCours(const TPassageEnCours&) = delete;
  TPassageEnCours& operator=(const TPassageEnCours&) = delete;

 private:
  bool& drapeau_;
};


QRect GeometrieEcranOrdinateur(const QWidget& w) {
  const QScreen* ecran = w.screen() != nullptr ? w.screen() : QApplication::primaryScreen();
  return ecran != nullptr ? ecran->geometry() : QRect(0, 0, 1024, 768);
}

// The hint of the bar's button: the way to the other state.
void HintBoutonPleinEcran(TFicheOscillo_QL7_001& f, bool pleinEcran) {
  if (f.lien.hintPleinEcran)
    f.lien.hintPleinEcran(FormateTexte(TextesUI[pleinEcran ? 19 : 18], {QStringLiteral("\r\n")}));
}

// Each read-out panel moved to keep its offset from the drawing area's corner (x1, y1 before
// the change), scaled by co and kept inside the drawing area, at the size in use.
void PlacePanneaux(TFicheOscillo_QL7_001& f, int x1, int y1, float co) {
  const TEcranOscillo& e = *f.EcranO;
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    if (p == nullptr) continue;
    const int left = PositionPanneauFlottant(p->x(), x1, co, e.x1eO_, e.x2eO_, f.larPannUt);
    const int top = PositionPanneauFlottant(p->y(), y1, co, e.y1eO_, e.y2eO_, f.hauPannUt);
    p->move(left, top);
    p->Dimensionne(f.larPannUt, f.hauPannUt, e.clEcranO);
  }
  f.bmCachePanneau = Bitmap24(std::max(f.larPannUt, 1), std::max(f.hauPannUt, 1), 0xFFFFFF);
}

// Docked, the read-out size is the layout's own (240 x 95 layout units, as the layout rounds
// them), so that a way there and back leaves the panels as the layout made them.
void TaillesPanneaux(TFicheOscillo_QL7_001& f) {
  QSize t = TaillePanneauLecture(f.CoPE, f.coDimH, f.coDimV);
  if (!f.modePE && f.larPann_ > 0 && f.hauPann_ > 0) t = QSize(f.larPann_, f.hauPann_);
  f.larPannPE = f.larPannUt = t.width();
  f.hauPannPE = f.hauPannUt = t.height();
}

void MontrePanneaux(TFicheOscillo_QL7_001& f, bool visibles) {
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY})
    if (p != nullptr) p->setVisible(visibles);
}

void PleinEcranGDI(TFicheOscillo_QL7_001& f, bool versPleinEcran) {
  TFicheEcran& hote = *f.ficheEcran;
  MontrePanneaux(f, false);
  if (versPleinEcran) {
    hote.setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Its title in the language in use: the window lists show it.
    hote.setWindowTitle(TexteAnnexe(TAnnexe::TitreEcran));
    hote.setGeometry(GeometrieEcranOrdinateur(f));
    hote.show();
    f.iEcran->setParent(&hote);
    f.iEcran->setGeometry(hote.rect());
    f.iEcran->show();
  } else {
    hote.hide();
    hote.setParent(f.pEcran2, Qt::Widget);
    hote.setGeometry(f.pEcran2->rect());
    f.iEcran->setParent(f.pEcran2);
    f.iEcran->setGeometry(f.pEcran2->rect());
    f.iEcran->lower();
    f.iEcran->show();
  }
  const int x1 = f.EcranO->x1eO_, y1 = f.EcranO->y1eO_;
  if (versPleinEcran) f.EcranO->redimensionnementO(hote.width(), hote.height());
  else f.EcranO->redimensionnementO(f.iEcran->width(), f.iEcran->height());
  redimensionnementEcran(f, versPleinEcran);
  float co = 1;
  if (versPleinEcran) {
    f.CoPE = f.hiN_ > 0 ? static_cast<float>(f.iEcran->height()) / static_cast<float>(f.hiN_) : 1.0f;
    co = f.CoPE;
  } else {
    co = f.CoPE > 0 ? 1 / f.CoPE : 1.0f;
    f.CoPE = 1;
  }
  TaillesPanneaux(f);
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY})
    if (p != nullptr) p->setParent(versPleinEcran ? static_cast<QWidget*>(&hote) : f.pEcran2);
  PlacePanneaux(f, x1, y1, co);
  HintBoutonPleinEcran(f, versPleinEcran);
  if (versPleinEcran) f.hide();
  // The analyser's quadrants laid out for the new size before the sweep information is placed
  // on them.
  if (f.analyseBodeZ != nullptr) {
    if (f.DM1.modeGeneral == mgBode) f.analyseBodeZ->MAJBode();
    else if (f.DM1.modeGeneral == mgZ) f.analyseBodeZ->MAJZ();
    f.analyseBodeZ->MAJInfoAcqBodeZ(f.DM1.modeGeneral);
  }
  f.MAJCurseurs(1);
  EcritPanneauxLecture(f);
  // The refresh's layers take the screen model's new size empty: the base is drawn again.
  f.dessinNormalEcran(true);
  if (versPleinEcran) {
    hote.show();
    hote.raise();
    hote.activateWindow();
  }
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY})
    if (p != nullptr && f.curseursVisibles) {
      p->show();
      p->raise();
    }
  if (!versPleinEcran) f.show();
}

void PleinEcranGL(TFicheOscillo_QL7_001& f, bool versPleinEcran) {
  TFicheEcran& hote = *f.ficheEcran;
  // The panels' places in the scene (in divisions) stay as the user left them.
  const TPanneauxGL panneaux = f.sceneCurseursGL != nullptr ? f.sceneCurseursGL->panneaux() : TPanneauxGL{};
  if (versPleinEcran) {
    f.hide();
    hote.hide();
    hote.setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Its title in the language in use: the window lists show it.
    hote.setWindowTitle(TexteAnnexe(TAnnexe::TitreEcran));
    hote.setGeometry(GeometrieEcranOrdinateur(f));
  } else {
    hote.hide();
    hote.setParent(f.pEcran2, Qt::Widget);
  }
  // The screen model at its new size first: setting the view up compiles the frame's and the
  // grid's lists from it.
  if (versPleinEcran) f.EcranO->redimensionnementO(hote.width(), hote.height());
  else f.EcranO->redimensionnementO(f.pEcran2->width(), f.pEcran2->height());
  if (!PrepareOpenGLFenetre(f)) return;
  if (f.sceneCurseursGL != nullptr) f.sceneCurseursGL->setPanneaux(panneaux);
  // The analysers' quadrants, edits and slider for the new size, and the sweep information.
  if (f.analyseBodeZ != nullptr) {
    if (f.DM1.modeGeneral == mgBode) f.analyseBodeZ->MAJBode();
    else if (f.DM1.modeGeneral == mgZ) f.analyseBodeZ->MAJZ();
    f.analyseBodeZ->MAJInfoAcqBodeZ(f.DM1.modeGeneral);
  }
  // The view at its size, the cursors placed again and every list built again.
  RedimensionneSceneGL(f);
  HintBoutonPleinEcran(f, versPleinEcran);
  if (!versPleinEcran) {
    f.setWindowOpacity(1.0);
    f.show();
  }
  hote.show();
  if (versPleinEcran) {
    hote.raise();
    hote.activateWindow();
  }
}

// The Bode and impedance screens on OpenGL are drawn once more after the switch, so that the
// screen shows the analyser at its new size at once.
void RedessineAnalyseurGL(TFicheOscillo_QL7_001& f) {
  const int m = f.DM1.modeGeneral;
  if ((m == mgBode || m == mgZ) && EcranEnOpenGL(f)) f.rafraichissementO->ecranGDI.gl.dessineGL();
}

}  // namespace passage_plein_ecran


QSize TaillePanneauLecture(float coPE, float coDimH, float coDimV) {
  return {platform::Trunc32(coPE * coDimH * passage_plein_ecran::kLargeurPanneauLecture),
          platform::Trunc32(coPE * coDimV * passage_plein_ecran::kHauteurPanneauLecture)};
}

void TFicheOscillo_QL7_001::changeModePE(bool modePE1) {
  passage_plein_ecran::TPassageEnCours passage(passagePEEncours);
  if (EcranO == nullptr || ficheEcran == nullptr || iEcran == nullptr || pEcran2 == nullptr) return;
  modePE = modePE1;
  RemonteFenetresDessus();
  if (EcranEnOpenGL(*this)) passage_plein_ecran::PleinEcranGL(*this, modePE1);
  else passage_plein_ecran::PleinEcranGDI(*this, modePE1);
  RemonteFenetresDessus();
  if (acquisitionX != nullptr) acquisitionX->moteur.modePE = modePE;
}

void TFicheOscillo_QL7_001::SBpleinEcranClick(bool down) {
  const int m = DM1.modeGeneral;
  const bool aecMoteur = acquisitionX != nullptr && acquisitionX->moteur.aec;
  const bool attente = QL7 != nullptr && QL7->attenteDeclenchement;
  const int modeBal = acquisitionX != nullptr ? acquisitionX->moteur.modeBalayage : 0;
  TProtocoleSortie* p = acquisitionX != nullptr ? &acquisitionX->moteur.protocole : nullptr;
  if (down && !modePE) {
    if (lien.activeMosaique) lien.activeMosaique(false);
    if (lien.enfonceVoirOscillo) lien.enfonceVoirOscillo();
    if (MICModePleinEcran != nullptr) MICModePleinEcran->setText(TextesUI[32]);
    if ((m == mgBalayage || m == mgXY) && aecMoteur && !attente && modeBal != 0 && p != nullptr) {
      // A frame is being recorded: the switch waits for its end, and the window cannot be
      // hidden meanwhile.
      if (lien.activeCacherOscillo) lien.activeCacherOscillo(false);
      p->MPpe = true;
      p->LeveDrapeau(TDrapeauEFDT::changePE);
      return;
    }
    changeModePE(true);
    passage_plein_ecran::RedessineAnalyseurGL(*this);
  } else if (!down && modePE) {
    if (lien.activeMosaique) lien.activeMosaique(true);
    if (lien.activeCacherOscillo) lien.activeCacherOscillo(true);
    if (MICModePleinEcran != nullptr) MICModePleinEcran->setText(TextesUI[33]);
    if ((m == mgBalayage || m == mgXY) && aecMoteur && !attente && modeBal != 0 && p != nullptr) {
      p->MPpe = false;
      p->LeveDrapeau(TDrapeauEFDT::changePE);
      return;
    }
    const bool acquiert = (QL7 != nullptr && QL7->acqPeriodiqueEnCours) ||
                          (acquisitionX != nullptr && acquisitionX->moteur.ModePermanent);
    if (m == mgSpectre && acquiert && p != nullptr) {
      p->MPpe = false;
      p->PosteCode(TCodeSortie::PleinEcran);
      return;
    }
    changeModePE(false);
    passage_plein_ecran::RedessineAnalyseurGL(*this);
  }
}
