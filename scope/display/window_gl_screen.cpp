// The scope window's OpenGL screen: the scene on a window inside ficheEcran, fed from the
// window's state before every frame and list.
#include "scope/display/window_gl_screen.h"

#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <stdexcept>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/gl_scene.h"
#include "scope/screen/gl_view.h"
#include "scope/window/scope_window.h"

// The scene with its host window, and the face the cursor code sees of it.
class TEcranGLFenetre : public TSceneCurseursGL {
 public:
  explicit TEcranGLFenetre(TFicheOscillo_QL7_001& f) : f_(f) {}
  ~TEcranGLFenetre() override { scene.reset(); }

  bool vueDisponible() const override { return scene != nullptr && scene->disponible(); }
  void MAJCentragesGL() override { avecVue([&] { scene->MAJCentragesGL(); }); }
  void MAJPretrigX() override { avecVue([&] { scene->MAJPretrigX(); }); }
  void MAJSeuilGL() override { avecVue([&] { scene->MAJSeuilGL(); }); }
  void MAJFront() override { avecVue([&] { scene->MAJFront(); }); }
  void MAJPanneauX() override { avecVue([&] { scene->MAJPanneauX(); }); }
  void MAJPanneauY() override { avecVue([&] { scene->MAJPanneauY(); }); }
  void MAJCurseurGL(int code) override { avecVue([&] { scene->MAJCurseurGL(code); }); }
  void dessineGL() override { avecVue([&] { scene->dessineGL(); }); }
  void MAJCourbesGL() override { avecVue([&] { scene->MAJCourbesGL(); }); }
  TPanneauxGL panneaux() const override {
    if (scene == nullptr) return {};
    const TSceneGLOscillo& s = *scene;
    return {s.larPanneauGL, s.hauPanneauGL, s.xPX, s.yPX, s.zPX, s.xPY, s.yPY, s.zPY, s.panneauXPlaceParUtilisateur,
            s.panneauYPlaceParUtilisateur};
  }
  void setPanneaux(const TPanneauxGL& p) override {
    if (scene == nullptr) return;
    TSceneGLOscillo& s = *scene;
    s.xPX = p.xPX;
    s.yPX = p.yPX;
    s.zPX = p.zPX;
    s.xPY = p.xPY;
    s.yPY = p.yPY;
    s.zPY = p.zPY;
    s.panneauXPlaceParUtilisateur = p.placeParUtilisateurX;
    s.panneauYPlaceParUtilisateur = p.placeParUtilisateurY;
  }

  // The window's state handed over, the screen view made current with its state, then f.
  template <class F>
  void avecVue(F f) {
    if (!vueDisponible()) return;
    MAJEtatSceneGL(f_);
    scene->activeVueEcran();
    scene->parametreVueOGLEcran();
    f();
  }

  QWindow* fenetre = nullptr;  // owned by its container
  QWidget* conteneur = nullptr;
  std::unique_ptr<TSceneGLOscillo> scene;

 private:
  TFicheOscillo_QL7_001& f_;
};

namespace {

TEcranGLFenetre* EcranGL(TFicheOscillo_QL7_001& f) { return f.look.ecranGL.get(); }

// The lists that show settings rather than samples, compiled again from the state just handed
// over: the zero lines; in the sweep the pretrigger ruler and the trigger level; in the spectrum
// the two grids with their frequency labels. The window's setting handlers change the level,
// the pretrigger, positions, sensitivities and the spectrum's scales and then ask for a refresh:
// the refresh shows them as they are now, as the GDI screen redraws its marks and scales.
void MAJListesReglages(TSceneGLOscillo& s) {
  switch (s.DM1.modeGeneral) {
    case mgBalayage:
      s.MAJCentragesGL();
      s.MAJPretrigX();
      s.MAJSeuilGL();
      break;
    case mgXY:
      s.MAJCentragesGL();
      break;
    case mgSpectre:
      s.MAJCentragesGL();
      if (s.policeSpectreGL != nullptr && s.policeSymbolGL1 != nullptr) {
        s.prepareGLL = true;
        s.EcranO.GenListQuadSpecAvecCourbe(*s.policeSpectreGL, *s.policeSymbolGL1, s.echAAA);
        s.EcranO.GenListQuadSpecSansCourbe(*s.policeSpectreGL, *s.policeSymbolGL1, s.echAAA);
        s.prepareGLL = false;
      }
      break;
    default:
      break;
  }
}

// The OpenGL frame and the empty screen handed to the refresh (nothing while the scene is not
// there: the refresh then draws with GDI).
void BrancheRafraichissement(TFicheOscillo_QL7_001& f) {
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  if (f.rafraichissementO == nullptr) return;
  TEcranGLRafraichi& gl = f.rafraichissementO->ecranGDI.gl;
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) {
    gl = TEcranGLRafraichi{};
    return;
  }
  // A refresh renders the curve lists as their owners last compiled them: the frame routines
  // while samples arrive, the settings handlers after a change (or none shown, GLLCFin -1). The
  // marks and scales of the settings are compiled again first, during an acquisition or not.
  gl.dessineGL = [e] {
    e->avecVue([&] {
      MAJListesReglages(*e->scene);
      e->scene->dessineGL();
    });
  };
  gl.EffaceEcranGL = [e](int mg1) { e->avecVue([&] { e->scene->EffaceEcranGL(mg1); }); };
  gl.XqOpenGL1 = e->scene->TXqOpenGL1.get();
  gl.idxVueEcran = e->scene->vueOGL_Ecran;
}

void AbandonneOpenGL(TFicheOscillo_QL7_001& f) {
  QString texte = TextesUI[146];
  texte.replace(QStringLiteral("%0:s"), QStringLiteral("\n"));
  const AfficheurMessageGL afficheur = DefinitAfficheurMessageGL(nullptr);
  DefinitAfficheurMessageGL(afficheur);
  if (afficheur) afficheur(texte);
  f.barre().registre.modeGL = false;
  if (EcranGL(f) != nullptr) EcranGL(f)->scene.reset();
  f.sceneCurseursGL = nullptr;
  BrancheRafraichissement(f);
  if (f.ficheEcran != nullptr && !f.modePE) f.ficheEcran->hide();
  if (f.iEcran != nullptr) f.iEcran->show();
}

}  // namespace

TSceneGLOscillo* SceneGLFenetre(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  return e != nullptr && e->vueDisponible() ? e->scene.get() : nullptr;
}

void MAJEtatSceneGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || e->scene == nullptr || f.rafraichissementO == nullptr) return;
  TSceneGLOscillo& s = *e->scene;
  TAffichageOscillo& a = f.rafraichissementO->affichage;
  f.CurseursVersAffichage();
  EtatMarquesEcran(f, a.etat);
  a.etat.TypeDecl = f.TypeDecl;
  a.etat.modePE = f.modePE;
  a.etat.coDiv = f.reglages.coDiv;
  s.dOeilX = 20 * f.reglages.coDiv;
  s.coDimH = f.coDimH;
  s.coDimV = f.coDimV;
  s.modePE = f.modePE;
  s.clsBode = f.clsBode;
  s.EffetPassageOGL = f.barre().registre.EffetPassageOGL;
  s.nbPtsGLLC = std::max(1, f.baseTemps.nbPtsGLLC);
  s.DessinerCourbesModeSpectre = DessinerCourbesSpectre(f);
  if (TCentrale* u = f.QL7) {
    s.centraleInstallee = u->CentraleInstallee;
    s.synchroDisponible = u->synchroDisponible();
    s.acqPeriodiqueEnCours = u->acqPeriodiqueEnCours;
    s.attenteDeclenchement = u->attenteDeclenchement;
    s.nbVoiesSignaux = u->nbVoiesSignaux;
    s.intituleVoie = [u](int c) { return u->getIntituleVoieSimplifie(c); };
  } else {
    s.centraleInstallee = false;
    s.intituleVoie = nullptr;
  }
  f.echAAA = s.echAAA;
}

bool PrepareOpenGLFenetre(TFicheOscillo_QL7_001& f) {
  if (!f.barre().registre.modeGL || f.EcranO == nullptr || f.ficheEcran == nullptr) return false;
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  if (f.rafraichissementO == nullptr) return false;
  if (f.look.ecranGL == nullptr) f.look.ecranGL = std::make_shared<TEcranGLFenetre>(f);
  TEcranGLFenetre& e = *f.look.ecranGL;
  if (e.fenetre == nullptr) {
    e.fenetre = new QWindow;
    e.fenetre->setObjectName(QStringLiteral("fenetreGLEcran"));
    // The container creates the window: it must be an OpenGL surface with the view's buffers
    // from the start (double-buffered, 8 bits a colour, depth and stencil).
    e.fenetre->setSurfaceType(QSurface::OpenGLSurface);
    e.fenetre->setFormat(FormatPixel());
    e.conteneur = QWidget::createWindowContainer(e.fenetre, f.ficheEcran);
    e.conteneur->setObjectName(QStringLiteral("conteneurGLEcran"));
    auto* disposition = new QVBoxLayout(f.ficheEcran);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(e.conteneur);
    // The view's pointer and keys belong to the host.
    f.ficheEcran->surveilleVue(e.fenetre);
  }
  if (e.scene == nullptr)
    e.scene = std::make_unique<TSceneGLOscillo>(*f.EcranO, f.DM1, f.rafraichissementO->affichage, f,
                                                &f.baseTemps.GLLCFin);
  // The host is out of sight from the moment the context is made until the screen is laid out.
  e.scene->masqueHote = [&f] {
    if (f.ficheEcran != nullptr) f.ficheEcran->hide();
  };
  // The host is sized and shown before its view is made (the view's window must exist); the
  // fonts follow the screen height. In full screen the host already covers the computer screen.
  if (!f.modePE) f.ficheEcran->setGeometry(f.iEcran != nullptr ? f.iEcran->geometry() : f.pEcran2->rect());
  f.ficheEcran->show();
  e.fenetre->resize(f.ficheEcran->size());
  MAJEtatSceneGL(f);
  // Docked, the view is its own reference: the fonts are made at the design size.
  if (!f.modePE) e.scene->coPEGL = 1;
  try {
    e.scene->prepareOpenGL(e.fenetre, f.ficheEcran->width(), f.ficheEcran->height());
    // Full screen keeps the docked screen's reference height: the size factor that the first
    // sizing found makes the fonts of the second one.
    if (f.modePE) e.scene->prepareOpenGL(e.fenetre, f.ficheEcran->width(), f.ficheEcran->height());
  } catch (const std::exception&) {
    AbandonneOpenGL(f);
    return false;
  }
  // The reference height is the one of the docked screen's sizing.
  if (!f.modePE) {
    e.scene->hi = static_cast<float>(f.EcranO->hauTglE);
    e.scene->coPEGL = 1;
  }
  f.echAAA = e.scene->echAAA;
  f.sceneCurseursGL = &e;
  BrancheRafraichissement(f);
  if (f.iEcran != nullptr) f.iEcran->hide();
  e.avecVue([&] {
    e.scene->MAJCourbesGL();
    e.scene->MAJCentragesGL();
  });
  return true;
}

void QuitteOpenGL(TFicheOscillo_QL7_001& f) {
  f.barre().registre.modeGL = false;
  if (EcranGL(f) != nullptr) EcranGL(f)->scene.reset();
  f.sceneCurseursGL = nullptr;
  BrancheRafraichissement(f);
  if (f.ficheEcran != nullptr && !f.modePE) f.ficheEcran->hide();
  if (f.iEcran != nullptr) f.iEcran->show();
}

void MontreEcranGL(TFicheOscillo_QL7_001& f) {
  if (!f.barre().registre.modeGL || f.ficheEcran == nullptr || SceneGLFenetre(f) == nullptr) return;
  f.ficheEcran->show();
  // At once: until the next frame the view would show nothing (a stopped acquisition sends
  // none); the host's painting renders it again when the window system first shows it.
  if (f.sceneCurseursGL != nullptr) f.sceneCurseursGL->dessineGL();
}

void RedimensionneSceneGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible() || f.ficheEcran == nullptr) return;
  if (!f.modePE) f.ficheEcran->setGeometry(f.iEcran != nullptr ? f.iEcran->geometry() : f.pEcran2->rect());
  e->avecVue([&] {
    e->scene->redimGL(f.ficheEcran->width(), f.ficheEcran->height());
    f.echAAA = e->scene->echAAA;
  });
  f.MAJCurseurs();
  e->avecVue([&] {
    e->scene->MAJCourbesGL();
    e->scene->MAJCentragesGL();
    e->scene->MAJPretrigX();
    e->scene->MAJSeuilGL();
    e->scene->MAJFront();
    e->scene->MAJCurseurGL(21);
  });
  f.ficheEcran->show();
  // Shown at once at its new size: until the next frame the view would keep the picture of the
  // previous size (a stopped acquisition sends none), or none at all.
  e->dessineGL();
}

void DivisionsEcranGL(TFicheOscillo_QL7_001& f, int ancNbDivHO, int ancNbDivVO) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible() || f.ficheEcran == nullptr || f.EcranO == nullptr) return;
  const TEcranOscillo& ecran = *f.EcranO;
  // The factors of the grid's new size (1 where a count was none).
  const float kH = ancNbDivHO > 0 ? static_cast<float>(ecran.nbDivHO) / static_cast<float>(ancNbDivHO) : 1.0f;
  const float kV = ancNbDivVO > 0 ? static_cast<float>(ecran.nbDivVO) / static_cast<float>(ancNbDivVO) : 1.0f;
  e->avecVue([&] {
    TSceneGLOscillo& s = *e->scene;
    // The view is sized for its host (the screen panel, or the computer screen in full screen).
    s.redimGL(f.ficheEcran->width(), f.ficheEcran->height());
    s.prepareListesEcran();
    for (std::size_t m = 0; m < 5; ++m) {
      f.yCurVMinGL[m] *= kH;
      f.yCurVMaxGL[m] *= kH;
      f.zCurHMinGL[m] *= kV;
      f.zCurHMaxGL[m] *= kV;
    }
    s.yPX *= kH;
    s.yPY *= kH;
    s.zPX *= kV;
    s.zPY *= kV;
    if (std::abs(s.hi) >= 0.001f) s.coPEGL = static_cast<float>(ecran.hauTglE) / s.hi;
    f.echAAA = s.echAAA;
  });
  f.CurseursVersAffichage();
}

void DebutTrameRapideGL(TFicheOscillo_QL7_001& f) {
  if (TSceneGLOscillo* s = SceneGLFenetre(f)) s->GLLCFin = 0;
}

void DessinFinalRapideGL(TFicheOscillo_QL7_001& f, bool enAttente) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible() || f.ficheEcran == nullptr) return;
  e->avecVue([&] {
    MAJListesReglages(*e->scene);
    e->scene->DessinFinalRapideGL(f.ficheEcran->width(), f.ficheEcran->height(), enAttente);
    f.echAAA = e->scene->echAAA;
  });
}

void DebutTrameLenteGL(TFicheOscillo_QL7_001& f, bool xy) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible() || f.rafraichissementO == nullptr) return;
  if (!xy) f.rafraichissementO->affichage.modeDessinVMO = 1;
  e->scene->DebutPiecesLentesGL();
}

void DessineLectureLenteGL(TFicheOscillo_QL7_001& f, const TLectureLente& lecture, bool xy) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) return;
  e->avecVue([&] {
    MAJListesReglages(*e->scene);
    e->scene->PiecesLentesGL(lecture, xy);
  });
}

void RendGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) return;
  e->avecVue([&] {
    MAJListesReglages(*e->scene);
    e->scene->dessineGL();
  });
}

void PrepareSpectreCourbesGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) return;
  e->avecVue([&] { e->scene->PrepareGLLspectreC(); });
}

namespace {

// One frame rendered into the back buffer and read back: the view alone or the whole host. After
// a swap the back buffer holds nothing that can be relied on: the frame is rendered again and
// read before any swap.
QImage RenduLu(TFicheOscillo_QL7_001& f, bool hoteEntier) {
  TEcranGLFenetre* e = EcranGL(f);
  QImage image;
  if (e == nullptr || !e->vueDisponible()) return image;
  e->avecVue([&] {
    MAJListesReglages(*e->scene);
    e->scene->regardeEcran();
    e->scene->callDessin(f.DM1.modeGeneral);
    if (hoteEntier) e->scene->TXqOpenGL1->SurfaceDansBMP(image);
    else e->scene->TXqOpenGL1->VueDansBMP(image);
  });
  return image;
}

}  // namespace

QImage ImageEcranGL(TFicheOscillo_QL7_001& f) { return RenduLu(f, false); }

QImage ImageHoteGL(TFicheOscillo_QL7_001& f) { return RenduLu(f, true); }

QPoint PositionVueGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible() || f.ficheEcran == nullptr) return {};
  const TTXqOpenGL1& gl = *e->scene->TXqOpenGL1;
  const int idx = e->scene->vueOGL_Ecran;
  if (idx < 0 || idx >= static_cast<int>(gl.vues.size()) || gl.vues[static_cast<std::size_t>(idx)] == nullptr)
    return {};
  const TVue& v = *gl.vues[static_cast<std::size_t>(idx)];
  return {v.xV, f.ficheEcran->height() - v.yV - v.hauVue};
}

void DessinSpectreGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) return;
  e->avecVue([&] {
    MAJListesReglages(*e->scene);
    e->scene->DessinSpectreGL();
  });
}

void QuadrantsBodeZGL(TFicheOscillo_QL7_001& f) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) return;
  e->avecVue([&] { e->scene->MAJListesMode(); });
}

void ChangementModeGL(TFicheOscillo_QL7_001& f, bool avecTranslation) {
  TEcranGLFenetre* e = EcranGL(f);
  if (e == nullptr || !e->vueDisponible()) return;
  const int de = f.DM1.ancModeGeneral, vers = f.DM1.modeGeneral;
  e->avecVue([&] { e->scene->MAJListesMode(); });
  if (avecTranslation && f.barre().registre.EffetPassageOGL && de != vers)
    e->avecVue([&] { e->scene->Translation(de, vers); });
  // The old mode's curves are not the new mode's: none is shown until the new mode's lists are
  // compiled (by its first frame or a settings change).
  f.baseTemps.GLLCFin = -1;
  // An analyser's screen gets no frame before a run: its diagrams are drawn at once, with the
  // record's series, instead of the last frame of the mode left.
  if (vers == mgBode || vers == mgZ) {
    f.MAJCourbesGL();
    RendGL(f);
  }
}
