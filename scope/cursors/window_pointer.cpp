// The pointer and the arrow keys on the scope screen. On the GDI image the left button takes a
// measuring cursor and drags it; a drag step repaints only what moved: the cursor's old place
// from the curve layer, the four cursors and the read-out of the moved axis. On the OpenGL host
// window the left button takes a read-out panel or a cursor (in the Bode and impedance modes it
// may choose the diagram of the cursors), a drag step rebuilds only the moved element's list,
// and the arrow keys step the cursor last taken. None of this goes through the acquisition loop.
#include <QDebug>
#include <QMouseEvent>
#include <cmath>

#include "foundation/numbers.h"
#include "platform/canvas/canvas.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/bode_z_cursors.h"
#include "scope/cursors/cursor_kinds.h"
#include "scope/cursors/gdi_pointer.h"
#include "scope/cursors/gl_pointer.h"
#include "scope/cursors/pointer_state.h"
#include "scope/display/floating_panels.h"
#include "scope/window/scope_window.h"

namespace {

bool EstVertical(int code) { return code == kCurseurVMin || code == kCurseurVMax; }
bool EstPremier(int code) { return code == kCurseurVMin || code == kCurseurHMin; }

float& PositionCurseurGDI(TEtatCurseurs& c, int m, int code) {
  const auto i = static_cast<std::size_t>(m);
  switch (code) {
    case kCurseurVMin: return c.xCurVMin[i];
    case kCurseurVMax: return c.xCurVMax[i];
    case kCurseurHMin: return c.yCurHMin[i];
    default: return c.yCurHMax[i];
  }
}

float& PositionCurseurGL(TEtatCurseurs& c, int m, int code) {
  const auto i = static_cast<std::size_t>(m);
  switch (code) {
    case kCurseurVMin: return c.yCurVMinGL[i];
    case kCurseurVMax: return c.yCurVMaxGL[i];
    case kCurseurHMin: return c.zCurHMinGL[i];
    default: return c.zCurHMaxGL[i];
  }
}

float IncertitudeDuCanal(const std::array<float, 4>& t, int c) { return c >= 0 && c < 4 ? t[static_cast<std::size_t>(c)] : 0.0f; }

// The grid channel whose scale the horizontal cursors of mode m read.
int CanalCurseursHorizontaux(const TFicheOscillo_QL7_001& f, int m) {
  if (m == mgXY) return f.quadrillage.canalQuadrilleeXYPhys;
  if (m == mgSpectre) return f.CanalQuadrilleeSpectrePhys;
  return f.quadrillage.canalQuadrilleeBalPhys;
}

void TextesPaireGlissee(QString& sMin, QString& sMax, QString& sDelta, long double vMin, long double vMax,
                 const QString& unite, float u) {
  sMin = FormateValeurIncertitude(unite, vMin, u);
  sMax = FormateValeurIncertitude(unite, vMax, u);
  sDelta = FormateValeurIncertitude(unite, vMax - vMin, 2 * u);
}

// The moved cursor's value, the difference of its pair and their texts. A value that is not
// finite is not taken: the cursor keeps its former value and texts.
void ValeurDeplacee(TFicheOscillo_QL7_001& f, int m, int code, long double v) {
  if (!std::isfinite(v)) return;
  const bool premier = EstPremier(code);
  if (EstVertical(code) && m == mgBalayage) {
    (premier ? f.t0O : f.tFinO) = v;
    f.DeltaTO = f.tFinO - f.t0O;
    TCurseursTemps::Textes(f);  // no texts (and 1/Δt kept) for a span of 1e-9 s or less
  } else if (EstVertical(code) && m == mgXY) {
    (premier ? f.UMinOX : f.UMaxOX) = v;
    f.DeltaUOX = f.UMaxOX - f.UMinOX;
    TextesPaireGlissee(f.sUMinOX, f.sUmaxOX, f.sDeltaUOX, f.UMinOX, f.UMaxOX, QStringLiteral("V"),
                IncertitudeDuCanal(f.incert, f.CanalAbsPhys));
  } else if (EstVertical(code)) {
    (premier ? f.fMinOSPEC_LIN : f.fMaxOSPEC_LIN) = v;
    f.DeltafOSpecLIN = f.fMaxOSPEC_LIN - f.fMinOSPEC_LIN;
    TextesPaireGlissee(f.sfMinO, f.sfMaxO, f.sDeltafO, f.fMinOSPEC_LIN, f.fMaxOSPEC_LIN, QStringLiteral("Hz"),
                f.incertFreqSpec);
  } else {
    (premier ? f.UMinOY : f.UMaxOY) = v;
    f.DeltaUOY = f.UMaxOY - f.UMinOY;
    const int c = CanalCurseursHorizontaux(f, m);
    TextesPaireGlissee(f.sUMinOY, f.sUMaxOY, f.sDeltaUOY, f.UMinOY, f.UMaxOY, f.quadrillage.uniteCursH,
                m == mgSpectre ? IncertitudeDuCanal(f.incertUSpec_, c) : IncertitudeDuCanal(f.incert, c));
  }
}

long double ValeurGDI(const TFicheOscillo_QL7_001& f, int m, int code, float p) {
  const TTransformationsOscillo t = f.Transformations();
  const int c = CanalCurseursHorizontaux(f, m);
  if (m == mgBalayage) {
    if (code == kCurseurVMin) return MaxReel(t.trOsc(p), 0);
    if (code == kCurseurVMax) return MinReel(f.DM1.dureeTotaleDo, t.trOsc(p));
    return t.U1rOsc(p, c);
  }
  if (m == mgXY) return EstVertical(code) ? t.U1rOscXY(p) : t.U1rOsc(p, c);
  if (code == kCurseurVMin) return MaxReel(t.frSpecLIN(p), 0);
  if (code == kCurseurVMax) return t.frSpecLIN(p);
  return f.DM1.ModeSpectre != 0 ? t.UrSpecS(p, c) : t.UrSpec(p, c);
}

long double ValeurGL(const TFicheOscillo_QL7_001& f, int m, int code, float p) {
  const TConvertisseursGL gl = f.ConvertisseursGL();
  const int c = CanalCurseursHorizontaux(f, m);
  if (m == mgBalayage) {
    if (code == kCurseurVMin) return std::max(gl.tGL(p), 0.0f);
    if (code == kCurseurVMax) return std::min(static_cast<double>(gl.tGL(p)), f.DM1.dureeTotaleDo);
    return gl.uGL(p, c);
  }
  if (m == mgXY) return EstVertical(code) ? gl.UGLXY(p) : gl.uGL(p, c);
  if (code == kCurseurVMin) return MaxReel(gl.frGLSpecLIN(p), 0);
  if (code == kCurseurVMax) return gl.frGLSpecLIN(p);
  // The amplitude scale the cursor update reads on the same diagram.
  return f.DM1.ModeSpectre == 1 ? gl.uGLSpecS(p, c) : gl.uGLSpec(p, c);
}

}  // namespace

void TFicheOscillo_QL7_001::PrepareSourisEcran() {
  // The image's pointer events come to the window's handlers.
  class TSourisImage final : public QObject {
   public:
    TSourisImage(TFicheOscillo_QL7_001& f, QObject* parent) : QObject(parent), f_(f) {}
    bool eventFilter(QObject* /*objet*/, QEvent* e) override {
      const auto t = e->type();
      if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
      const auto* s = static_cast<QMouseEvent*>(e);
      const QPoint p = s->position().toPoint();
      // A handler runs also while the acquisition loop pumps events: nothing it throws leaves it.
      // A cursor taken or dragged keeps its events: the window's own drag must not see them.
      bool garde = false;
      try {
        if (t == QEvent::MouseButtonPress) {
          f_.iEcranMouseDown(s->button(), p.x(), p.y());
          garde = f_.modeSouris >= kCurseurVMin && f_.modeSouris <= kCurseurHMax;
        } else if (t == QEvent::MouseMove) {
          garde = f_.modeSouris >= kCurseurVMin && f_.modeSouris <= kCurseurHMax;
          f_.iEcranMouseMove(p.x(), p.y());
        } else {
          f_.iEcranMouseUp();
        }
      } catch (const std::exception& x) {
        qWarning() << "scope screen pointer failed:" << x.what();
      } catch (...) {
        qWarning() << "scope screen pointer failed";
      }
      return garde;
    }

   private:
    TFicheOscillo_QL7_001& f_;
  };
  if (iEcran != nullptr) iEcran->installEventFilter(new TSourisImage(*this, iEcran));
}

// ---- GDI image ----------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::iEcranMouseDown(Qt::MouseButton Button, int X, int Y) {
  // The right button opens the screen menu through the dispatcher (acquisition/); the Bode and
  // impedance diagrams take their cursors by rules of their own.
  if (Button != Qt::LeftButton || !curseursVisibles || EcranO == nullptr) return;
  const int m = DM1.modeGeneral;
  if (m < mgBalayage || m > mgZ) return;
  int code = 0;
  if (m == mgBode || m == mgZ) {
    // A press in another diagram moves the cursors there; one in theirs may take one.
    class THote final : public THoteDiagrammesGDI {
     public:
      explicit THote(TFicheOscillo_QL7_001& f) : f_(f) {}
      void MAJCurseurs(int priorite) override { f_.MAJCurseurs(priorite); }
      void dessinNormalEcran(bool avecBase) override { f_.dessinNormalEcran(avecBase); }

     private:
      TFicheOscillo_QL7_001& f_;
    } hote(*this);
    code = AppuiDiagrammesGDI(*this, DM1, *EcranO, X, Y, modeSouris, hote);
  } else {
    code = CurseurSousPointeurGDI(*this, *EcranO, m, X, Y);
  }
  if (code == 0) return;
  modeSouris = code;
  const auto i = static_cast<std::size_t>(m);
  switch (code) {
    case kCurseurVMin: x0Souris = X; AncxCurVMin = xCurVMin[i]; break;
    case kCurseurVMax: x0Souris = X; AncxCurVMax = xCurVMax[i]; break;
    case kCurseurHMax: y0Souris = Y; AncYCurHMax = yCurHMax[i]; break;
    default: y0Souris = Y; AncYCurHMin = yCurHMin[i]; break;
  }
}

void TFicheOscillo_QL7_001::iEcranMouseUp() {
  const bool curseur = modeSouris >= kCurseurVMin && modeSouris <= kCurseurHMax;
  modeSouris = 0;
  // A cursor dropped under a read-out panel: the screen drawn again places the panels off it.
  if (curseur && PanneauSurUnCurseur(*this)) dessinNormalEcran(false);
}

void TFicheOscillo_QL7_001::iEcranMouseMove(int X, int Y) {
  if (!curseursVisibles || modeSouris < kCurseurVMin || modeSouris > kCurseurHMax || EcranO == nullptr) return;
  const int m = DM1.modeGeneral;
  if (m < mgBalayage || m > mgZ || rafraichissementO == nullptr) return;
  const int code = modeSouris;
  const bool analyse = m == mgBode || m == mgZ;
  const int d = m == mgBode ? DM1.modeSourisBode : DM1.modeSourisZ;
  if (analyse && (m == mgBode ? (d < 0 || d > 3) : (d != 0 && d != 3 && d != 4))) return;
  float& position = PositionCurseurGDI(*this, m, code);
  const float ancienne = position;
  float p = 0;
  switch (code) {
    case kCurseurVMin: p = static_cast<float>(X - x0Souris) + AncxCurVMin; break;
    case kCurseurVMax: p = static_cast<float>(X - x0Souris) + AncxCurVMax; break;
    case kCurseurHMax: p = static_cast<float>(Y - y0Souris) + AncYCurHMax; break;
    default: p = static_cast<float>(Y - y0Souris) + AncYCurHMin; break;
  }
  if (analyse) {
    position = BorneGlissementBodeZGDI(*this, *EcranO, m, d, code, p);
    LectureGlissementBodeZGDI(*this, ContexteCurseurs(), code);
  } else {
    position = BorneGlissementGDI(*this, *EcranO, m, DM1.ModeSpectre, code, p);
    ValeurDeplacee(*this, m, code, ValeurGDI(*this, m, code, position));
  }
  RepeintGlissementGDI(code, ancienne);
}

void TFicheOscillo_QL7_001::RepeintGlissementGDI(int code, float ancienne) {
  TEcranGDI& g = rafraichissementO->ecranGDI;
  TAffichageOscillo& a = rafraichissementO->affichage;
  CurseursVersAffichage();
  // The layer is worked on in place: its other holders let it go first.
  g.iEcran = QImage();
  bmEcran1 = QImage();
  if (iEcran != nullptr) iEcran->Picture = QImage();
  if (!RepeintGlissementCalque(g, a, code, ancienne)) {
    // No marks layer to work on yet: the whole screen once.
    dessinNormalEcran(false);
    return;
  }
  // The painter placed the cursors again from their values: the window keeps those places.
  const auto i = static_cast<std::size_t>(DM1.modeGeneral);
  xCurVMin[i] = a.curseurs.xCurVMin[i];
  xCurVMax[i] = a.curseurs.xCurVMax[i];
  yCurHMin[i] = a.curseurs.yCurHMin[i];
  yCurHMax[i] = a.curseurs.yCurHMax[i];
  g.iEcran = g.bmEcran1;
  bmEcran1 = g.bmEcran1;
  if (iEcran != nullptr) {
    iEcran->Picture = g.bmEcran1;
    iEcran->repaint();  // at once: the spectrum's image too
  }
  MontrePanneauxLecture(*this);
}

// ---- OpenGL host window -------------------------------------------------------------------------

void TFicheOscillo_QL7_001::PrendCurseurGL(int code, float y, float z) {
  const int m = DM1.modeGeneral;
  const auto i = static_cast<std::size_t>(m);
  modeSouris = curseurActif = code;
  TSceneCurseursGL* s = sceneCurseursGL;
  TPanneauxGL p = s != nullptr ? s->panneaux() : TPanneauxGL{};
  if (EstVertical(code)) {
    y0SourisGL = y;
    if (code == kCurseurVMin) yCurVMinGL0 = yCurVMinGL[i];
    else yCurVMaxGL0 = yCurVMaxGL[i];
    p.xPX = -3;
    p.xPY = -2;
  } else {
    z0SourisGL = z;
    if (code == kCurseurHMin) zCurHMinGL0 = zCurHMinGL[i];
    else zCurHMaxGL0 = zCurHMaxGL[i];
    p.xPY = -3;
    p.xPX = -2;
  }
  CurseursVersAffichage();
  if (s == nullptr) return;
  s->setPanneaux(p);
  s->MAJCurseurGL(kTousLesCurseurs);
  s->MAJPanneauX();
  s->MAJPanneauY();
  s->dessineGL();
}

void TFicheOscillo_QL7_001::EcranGLMouseDown(Qt::MouseButton Button, int X, int Y) {
  // The right button opens the screen menu through the dispatcher (acquisition/).
  if (Button != Qt::LeftButton || !curseursVisibles || EcranO == nullptr) return;
  const TConvertisseursGL gl = ConvertisseursGL();
  const float y = gl.yROscGL(X), z = gl.zROscGL(Y);
  const int m = DM1.modeGeneral;
  TSceneCurseursGL* s = sceneCurseursGL;
  auto toutReconstruit = [&] {
    CurseursVersAffichage();
    if (s == nullptr) return;
    s->MAJCurseurGL(kTousLesCurseurs);
    s->MAJPanneauX();
    s->MAJPanneauY();
    s->dessineGL();
  };
  // The panels first, the one in front first; cursors under a panel are not within reach.
  if (s != nullptr) {
    TPanneauxGL p = s->panneaux();
    bool panneauX = false;
    if (const int code = PanneauSousPointeurGL(p, m, y, z, panneauX); code != 0) {
      modeSouris = code;
      curseurActif = -1;
      y0SourisGL = y;
      z0SourisGL = z;
      if (panneauX) {
        yPX0 = p.yPX;
        zPX0 = p.zPX;
      } else {
        yPY0 = p.yPY;
        zPY0 = p.zPY;
      }
      p.xPX = panneauX ? -3.0f : -2.0f;
      p.xPY = panneauX ? -2.0f : -3.0f;
      s->setPanneaux(p);
      toutReconstruit();
      return;
    }
  }
  if (m >= mgBalayage && m <= mgSpectre) {
    if (const int code = CurseurSousPointeurGL(*this, *EcranO, m, reglages.coDiv, y, z); code != 0) {
      PrendCurseurGL(code, y, z);
      return;
    }
  } else if (m == mgBode || m == mgZ) {
    if (const int d = DiagrammeSousPointeurGL(*EcranO, DM1, y, z); d >= 0) {
      int& diagramme = m == mgBode ? DM1.modeSourisBode : DM1.modeSourisZ;
      if (d == diagramme) {
        if (const int code = CurseurDiagrammeGL(*this, m, reglages.coDiv, y, z); code != 0) {
          PrendCurseurGL(code, y, z);
          return;
        }
      } else {
        // The cursors go to the diagram clicked; a second press takes one there.
        diagramme = d;
        modeSouris = 0;
        MAJCurseurs(1);
      }
      toutReconstruit();
      return;
    }
  }
  curseurActif = -1;
  CurseursVersAffichage();
  if (s != nullptr) {
    s->MAJCurseurGL(kTousLesCurseurs);
    s->dessineGL();
  }
}

void TFicheOscillo_QL7_001::EcranGLMouseUp() {
  if (curseursVisibles) modeSouris = 0;
}

void TFicheOscillo_QL7_001::EcranGLMouseMove(int X, int Y) {
  if (!curseursVisibles || modeSouris == 0 || EcranO == nullptr) return;
  const TConvertisseursGL gl = ConvertisseursGL();
  const float y = gl.yROscGL(X), z = gl.zROscGL(Y);
  TSceneCurseursGL* s = sceneCurseursGL;
  if (modeSouris >= kPanneauXBalayage && modeSouris <= kPanneauYZ) {
    if (s == nullptr) return;
    TPanneauxGL p = s->panneaux();
    const bool panneauX = modeSouris != kPanneauYOscillo && modeSouris != kPanneauYBode && modeSouris != kPanneauYZ;
    float yc = (panneauX ? yPX0 : yPY0) + y - y0SourisGL;
    float zc = (panneauX ? zPX0 : zPY0) + z - z0SourisGL;
    BornePanneauGL(yc, zc, p.larPanneauGL, p.hauPanneauGL, *EcranO);
    (panneauX ? p.yPX : p.yPY) = yc;
    (panneauX ? p.zPX : p.zPY) = zc;
    (panneauX ? p.placeParUtilisateurX : p.placeParUtilisateurY) = true;
    s->setPanneaux(p);
    if (panneauX) s->MAJPanneauX();
    else s->MAJPanneauY();
    s->dessineGL();
    return;
  }
  const int m = DM1.modeGeneral;
  const int code = modeSouris;
  if (code < kCurseurVMin || code > kCurseurHMax || m < mgBalayage || m > mgZ) return;
  if (m == mgSpectre && TypeEchFreqSPEC != 0) {
    // Only the linear frequency scale moves the spectrum's cursors.
    if (s != nullptr) s->dessineGL();
    return;
  }
  float p = 0;
  switch (code) {
    case kCurseurVMin: p = yCurVMinGL0 + y - y0SourisGL; break;
    case kCurseurVMax: p = yCurVMaxGL0 + y - y0SourisGL; break;
    case kCurseurHMin: p = zCurHMinGL0 + z - z0SourisGL; break;
    default: p = zCurHMaxGL0 + z - z0SourisGL; break;
  }
  DeplaceCurseurGL(code, p);
}

void TFicheOscillo_QL7_001::DeplaceCurseurGL(int code, float p) {
  const int m = DM1.modeGeneral;
  float& position = PositionCurseurGL(*this, m, code);
  if (m == mgBode || m == mgZ) {
    const int d = m == mgBode ? DM1.modeSourisBode : DM1.modeSourisZ;
    if (m == mgBode ? (d < 0 || d > 3) : (d != 0 && d != 3 && d != 4)) return;
    position = BorneGlissementBodeZGL(*this, *EcranO, m, d, code, p);
    LectureGlissementBodeZGL(*this, ContexteCurseurs(), code);
  } else {
    position = BornePositionGL(*this, *EcranO, m, DM1.ModeSpectre, code, p);
    ValeurDeplacee(*this, m, code, ValeurGL(*this, m, code, position));
  }
  CurseursVersAffichage();
  if (TSceneCurseursGL* s = sceneCurseursGL) {
    s->MAJCurseurGL(code);
    s->dessineGL();
  }
}

void TFicheOscillo_QL7_001::EcranGLKeyUp(int Key) {
  if (curseurActif == -1 || modeSouris != 0 || EcranO == nullptr) return;
  int pas = 0;
  switch (Key) {
    case Qt::Key_Left: case Qt::Key_Down: pas = -1; break;
    case Qt::Key_Right: case Qt::Key_Up: pas = +1; break;
    default: return;
  }
  const int m = DM1.modeGeneral;
  if (m < mgBalayage || m > mgSpectre) return;
  if (m == mgSpectre && TypeEchFreqSPEC != 0) {
    CurseursVersAffichage();
    if (TSceneCurseursGL* s = sceneCurseursGL) {
      s->MAJCurseurGL(kTousLesCurseurs);
      s->dessineGL();
    }
    return;
  }
  const int code = curseurActif;
  if (code < kCurseurVMin || code > kCurseurHMax || !(echAAA > 0) || !std::isfinite(echAAA)) return;
  // One screen pixel; the scene's y grows to the left, so Right and Up move a vertical cursor
  // to the right.
  const float p = PositionCurseurGL(*this, m, code);
  DeplaceCurseurGL(code, EstVertical(code) ? p - pas / echAAA : p + pas / echAAA);
}
