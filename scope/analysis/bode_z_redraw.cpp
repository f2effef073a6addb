// The redraw of the Bode and impedance screens, the sweep information, the slider's drawing and
// mouse, and the circuit sketch.
#include <algorithm>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/analysis/bode_z_display.h"
#include "scope/analysis/impedance_circuit_sketch.h"
#include "scope/screen/scope_screen.h"

namespace analyse_bodez {

namespace {

// Rounds before formatting, so a limit of 12.4 is written as 12; the limit itself is not changed.
QString TexteFrequence(float f) {
  return QStringLiteral("   ") + FormateNombre(3, 4, static_cast<long double>(platform::Round(f))) +
         QStringLiteral("Hz");
}

}  // namespace

// Prepares the ranges, then the layout, then the limits of each series, which are searched with
// the screen's own fg1BodeZ and fg2BodeZ. Without a screen model nothing is done, not even the
// frequency edits.
void TAffichageBodeZ::MAJBode() {
  TDonnees& d = h_.DM1();
  TEcranOscillo* e = h_.EcranO();
  if (e == nullptr) return;
  e->PrepareQuadBodeZV(d.fBMin, d.fBMax);
  // The gain quadrant's share of the height: half until someone sets another.
  const float part = e->propGainPhase > 0 && e->propGainPhase <= 1 ? e->propGainPhase : 0.5f;
  e->PrepareQuadBodeHTrGain(d.trMin, d.trMax, d.phaseMin, d.phaseMax, part, d.typeEchBodeGain);
  if (h_.modeGL()) {
    e->dimensionnementBodeGL(h_.coDiv());
    h_.GenListQuadBodeZ(3);
  } else {
    e->dimensionnementBode();
  }
  h_.editsFrequences(TexteFrequence(d.fBMin), TexteFrequence(d.fBMax));
  // During a sweep the method ends here: ApresFrequence sets the visible limits of the run's
  // series itself, and the search below would overwrite them.
  if (h_.AcquisitionBodeEnCours()) {
    dessineIntervalleFreqBodeZ(h_.frequenceCouranteBodeZ());
    return;
  }
  if (d.BodeDispoDo) {
    // The counts are bounded by the real vector sizes, here and for the points, so a count ahead
    // of its storage cannot lead to a read past the end.
    const int n = std::clamp(d.nbCourbesBode, 0, static_cast<int>(d.CMB.size()));
    for (int i = 0; i < n; ++i) {
      TSerieBode& s = d.CMB[static_cast<std::size_t>(i)];
      const int nbPts = std::clamp(s.nbVBode, 0, static_cast<int>(s.VBode.size()));
      // For points at 10, 100, 1000 and 10000 Hz and a range of 50 to 2000, kMinB is 1 and kMaxB
      // is 2. A range of 200 to 500 falls between two points and gives 2 and 1, an empty loop;
      // kMinR and kMaxR span all the points in each case.
      const TPartieVisible p =
          PartieVisible(nbPts, e->fg1BodeZ, e->fg2BodeZ, [&](int k) { return s.VBode[static_cast<std::size_t>(k)].fr2; });
      s.kMinB = p.kMinB;
      s.kMaxB = p.kMaxB;
      s.kMinR = p.kMinR;
      s.kMaxR = p.kMaxR;
    }
  }
  dessineIntervalleFreqBodeZ();
}

// Follows the course of MAJBode for the impedance series, with two differences: the layout comes
// before the ranges, and the circuit sketch is redrawn on both ways out.
void TAffichageBodeZ::MAJZ() {
  TDonnees& d = h_.DM1();
  TEcranOscillo* e = h_.EcranO();
  if (e == nullptr) return;
  h_.PrepareZZExtremes(2);
  // Shared by both branches so that GDI and OpenGL get the same ranges. It reads the impedance
  // limits from the screen model when called, hence after PrepareZZExtremes.
  const auto plages = [&] {
    e->PrepareQuadBodeZV(d.fZMin, d.fZMax);
    e->PrepareQuadZHorZ(e->Z1Ut, e->Z2Ut, e->LogZ1Ut, e->LogZ2Ut, e->PhiZ1, e->PhiZ2, e->propZZ_Phase, d.typeEchZZ);
  };
  if (h_.modeGL()) {
    e->dimensionnementZGL(h_.coDiv());
    plages();
    h_.GenListQuadBodeZ(4);
  } else {
    e->dimensionnementZ();
    plages();
  }
  h_.editsFrequences(TexteFrequence(d.fZMin), TexteFrequence(d.fZMax));
  // The component fill is derived from the panel colour, so the sketch follows a change of that
  // colour.
  const platform::TColor panneau = h_.couleurPanelMontageZ();
  if (h_.AcquisitionZEnCours()) {
    dessineIntervalleFreqBodeZ(h_.frequenceCouranteBodeZ());
    dessineMontageZ(panneau, AssombritCouleur(panneau, 10));
    return;
  }
  if (d.ZDispoDo) {
    const int n = std::clamp(d.nbCourbesZ, 0, static_cast<int>(d.CMZ.size()));
    for (int i = 0; i < n; ++i) {
      TSerieZ& s = d.CMZ[static_cast<std::size_t>(i)];
      const int nbPts = std::clamp(s.nbVZ, 0, static_cast<int>(s.VZ.size()));
      const TPartieVisible p =
          PartieVisible(nbPts, e->fg1BodeZ, e->fg2BodeZ, [&](int k) { return s.VZ[static_cast<std::size_t>(k)].fr2; });
      s.kMinB = p.kMinB;
      s.kMaxB_ = p.kMaxB;
      s.kMinR = p.kMinR;
      s.kMaxR = p.kMaxR;
    }
  }
  dessineIntervalleFreqBodeZ();
  dessineMontageZ(panneau, AssombritCouleur(panneau, 10));
}

// Diagrams against frequency take precedence, then Nyquist, then Black. When no diagram applies,
// the old place stays and the host is not told.
void TAffichageBodeZ::MAJInfoAcqBodeZ(int mg) {
  if (mg != 3 && mg != 4) return;
  TEcranOscillo* e = h_.EcranO();
  if (e == nullptr) return;
  const TDonnees& d = h_.DM1();
  TInfoAcqBodeZ& info = h_.infoAcq();
  const bool zz = e->UnModeZZActif();
  const bool contreFrequence = mg == 3 ? (d.ModesBode[0] || d.ModesBode[1]) : (zz || d.ModesZ[3]);
  if (!h_.modeGL()) {
    if (contreFrequence) {
      const int w = h_.largeurTexteInfo(info.sInfoAcqBodeZ);
      // With the front at 500, a text 120 wide and the right end at 620, 520 exceeds 491, so the
      // text goes to 371. The flag then holds it on the left at later calls, which keeps it from
      // jumping from side to side.
      if (!info.bascule) {
        info.xeInfoAcqBodeZ = info.xeFrontAcqBodeZ + 20;
        // Past the right end of the quadrants: once to the left of the front, for the sweep.
        if (info.xeInfoAcqBodeZ > e->xeBodeGainPhaseZ2 - w - 9) {
          info.xeInfoAcqBodeZ = info.xeFrontAcqBodeZ - w - 9;
          info.bascule = true;
        }
      } else {
        info.xeInfoAcqBodeZ = info.xeFrontAcqBodeZ - w - 9;
      }
      // The text sits at the top of the upper quadrant shown: gain before phase, modulus quadrant
      // before phi.
      if (mg == 3) info.yeInfoAcqBodeZ = d.ModesBode[0] ? e->yeBodeGain1 + e->mSupBodeGain + 3 : e->yeBodePhase1 + e->mSupBodePhase + 3;
      else info.yeInfoAcqBodeZ = zz ? e->yeZZ1 + e->mSupZZ + 3 : e->yeZPhi1 + e->mSupZPhi + 3;
    } else if (mg == 3 && d.ModesBode[2]) {
      info.xeInfoAcqBodeZ = e->xeBodeNyq1 + e->mGauBodeNyq + 5;
      info.yeInfoAcqBodeZ = e->yeBodeNyq1 + e->mSupBodeNyq + 3;
    } else if (mg == 3 && d.ModesBode[3]) {
      info.xeInfoAcqBodeZ = e->xeBodeBlack1 + e->mGauBodeBlack + 5;
      info.yeInfoAcqBodeZ = e->yeBodeBlack1 + e->mSupBodeBlack + 3;
    } else if (mg == 4 && d.ModesZ[4]) {
      info.xeInfoAcqBodeZ = e->xeZNyq1 + e->mGauZNyq + 5;
      info.yeInfoAcqBodeZ = e->yeZNyq1 + e->mSupZNyq + 3;
    } else {
      return;
    }
  } else {
    // A scale of zero or less is replaced by 1, as it divides the sizes below.
    const float ech = h_.echAAA() > 0 ? h_.echAAA() : 1.0f;
    const float taille = static_cast<float>(h_.taillePoliceBodeGL());
    // The width is an estimate of 0.55 of the font size per character: 20 characters at size 12
    // and scale 2 give 66.
    const float L = static_cast<float>(info.sInfoAcqBodeZ.length()) * taille * 0.55f / ech;
    const float hauteur = taille / ech;
    if (contreFrequence) {
      // Same rule as on the GDI screen, but the text extends towards smaller y. With the front at
      // 100, a division of 50, a length of 66 and the edge at 30, the start of 85 is below 96, so
      // the text moves to 166.
      if (!info.bascule) {
        info.yInfoAcqBodeZGL = info.yFrontAcqBodeZGL - 0.3f * h_.coDiv();
        if (info.yInfoAcqBodeZGL < L + e->yBodeZGLGainPhase1) {
          info.yInfoAcqBodeZGL = info.yFrontAcqBodeZGL + L;
          info.bascule = true;
        }
      } else {
        info.yInfoAcqBodeZGL = info.yFrontAcqBodeZGL + L;
      }
      if (mg == 3) info.zInfoAcqBodeZGL = (d.ModesBode[0] ? e->zBodeGLGain2 - e->mSupBodeGLGain : e->zBodeGLPhase2 - e->mSupBodeGLPhase) - hauteur;
      else info.zInfoAcqBodeZGL = (zz ? e->zZGLZ2 - e->mSupZGLZ : e->zZGLPhi2 - e->mSupZGLPhi) - hauteur;
    } else if (mg == 3 && d.ModesBode[2]) {
      info.yInfoAcqBodeZGL = e->yBodeGLNyq2 - e->mGauBodeGLNyq - 5 / ech;
      info.zInfoAcqBodeZGL = e->zBodeGLNyq2 - e->mSupBodeGLNyq - hauteur;
    } else if (mg == 3 && d.ModesBode[3]) {
      info.yInfoAcqBodeZGL = e->yBodeGLBlack2 - e->mGauBodeGLBlack - 5 / ech;
      info.zInfoAcqBodeZGL = e->zBodeGLBlack2 - e->mSupBodeGLBlack - hauteur;
    } else if (mg == 4 && d.ModesZ[4]) {
      info.yInfoAcqBodeZGL = e->yZGLNyq2 - e->mGauZGLNyq - 5 / ech;
      info.zInfoAcqBodeZGL = e->zZGLNyq2 - e->mSupZGLNyq - hauteur;
    } else {
      return;
    }
  }
  h_.infoAcqPlacee();
}

// The geometry is refreshed even when there is no image to paint, so the mouse methods still work
// with current values. The inner block ends the canvas before the host shows the image.
void TAffichageBodeZ::dessineIntervalleFreqBodeZ() {
  h_.geometrieCurseurFreq(curseur_);
  QImage* image = h_.imageCurseurFreq();
  if (image == nullptr || image->isNull()) return;
  const TDonnees& d = h_.DM1();
  const bool z = d.modeGeneral == 4;
  {
    platform::TCanvas c(image);
    curseur_.dessine(c, z ? d.fZMin : d.fBMin, z ? d.fZMax : d.fBMax, h_.couleursCurseurFreq());
  }
  h_.curseurFreqDessine(curseur_);
}

// Reads the Bode limits for an impedance sweep as well; setBodeZEtendueFreq gives both analysers
// the same range. An empty freq is passed on as it is, for a sweep still before its first point.
void TAffichageBodeZ::dessineIntervalleFreqBodeZ(std::optional<float> freq) {
  h_.geometrieCurseurFreq(curseur_);
  QImage* image = h_.imageCurseurFreq();
  if (image == nullptr || image->isNull()) return;
  const TDonnees& d = h_.DM1();
  {
    platform::TCanvas c(image);
    curseur_.dessineBalayage(c, d.fBMin, d.fBMax, freq, h_.couleursCurseurFreq());
  }
  h_.curseurFreqDessine(curseur_);
}

// Unlike PartieVisible, this has no mark for a series outside the range: one wholly below it ends
// on its last point, one wholly above it on its first. An empty series gives 0 and -1. The other
// pair, kMinR and kMaxR, is left alone.
void TAffichageBodeZ::rechercheLimitesFreqDessineesBODEZ() {
  TDonnees& d = h_.DM1();
  const TEcranOscillo* e = h_.EcranO();
  if (e == nullptr) return;
  // The upper limit comes as a separate reference because the two series types name that field
  // differently.
  const auto cherche = [&](auto& s, auto& points, int nb, std::int32_t& kMaxB) {
    const int n = std::clamp(nb, 0, static_cast<int>(points.size()));
    int k = 0;
    while (k < n - 1 && points[static_cast<std::size_t>(k)].fr2 < e->fg1BodeZ) ++k;
    s.kMinB = k;
    k = n - 1;
    while (k > 0 && points[static_cast<std::size_t>(k)].fr2 > e->fg2BodeZ) --k;
    kMaxB = k;
  };
  if (d.modeGeneral == 3) {
    const int n = std::clamp(d.nbCourbesBode, 0, static_cast<int>(d.CMB.size()));
    for (int i = 0; i < n; ++i) {
      TSerieBode& s = d.CMB[static_cast<std::size_t>(i)];
      cherche(s, s.VBode, s.nbVBode, s.kMaxB);
    }
  } else if (d.modeGeneral == 4) {
    const int n = std::clamp(d.nbCourbesZ, 0, static_cast<int>(d.CMZ.size()));
    for (int i = 0; i < n; ++i) {
      TSerieZ& s = d.CMZ[static_cast<std::size_t>(i)];
      cherche(s, s.VZ, s.nbVZ, s.kMaxB_);
    }
  }
}

// Without a usable image the host is not notified either.
void TAffichageBodeZ::dessineMontageZ(platform::TColor clFond1, platform::TColor clComp) {
  QImage* image = h_.imageMontageZ();
  if (image == nullptr || image->isNull()) return;
  {
    platform::TCanvas c(image);
    DessineMontageZ(c, image->width(), clFond1, clComp);
  }
  h_.montageZDessine();
}

// ---- the slider's mouse

void TAffichageBodeZ::IPosFreqBodeMouseDown(int X, int Y) {
  const TDonnees& d = h_.DM1();
  // The slider is told whether either sweep is running and gets the window's shared mouse state.
  curseur_.MouseDown(X, Y, h_.AcquisitionBodeEnCours() || h_.AcquisitionZEnCours(), d.fBMin, d.fBMax,
                     h_.modeSouris());
}

void TAffichageBodeZ::IPosFreqBodeMouseMove(int X) {
  const TDonnees& d = h_.DM1();
  const int mg = d.modeGeneral;
  if (mg != 3 && mg != 4) return;
  const std::optional<TEtendueFreq> e = curseur_.MouseMove(X, h_.modeSouris(), d.fBMin, d.fBMax, h_.optionDecades());
  // No value means that the move changes no range, so the costly redraw is skipped.
  if (!e.has_value()) return;
  setBodeZEtendueFreq(e->fMin, e->fMax);
  dessineIntervalleFreqBodeZ();
  // Comes after the range update, whose MAJBode or MAJZ has set the screen's limits, and before
  // the cursors and the drawing, which then find the limits set here.
  rechercheLimitesFreqDessineesBODEZ();
  h_.MAJCurseurs(0);
  dessineEcran(mg);
}

void TAffichageBodeZ::IPosFreqBodeMouseUp(bool gauche) {
  if (!gauche) return;
  // Copied before MouseUpGauche receives the shared state, so the test further down still sees the
  // state at the moment of release.
  const int etat = h_.modeSouris();
  h_.geometrieCurseurFreq(curseur_);
  if (!curseur_.MouseUpGauche(h_.modeSouris())) return;
  h_.setPosFIBZ(curseur_.posFIBZ);
  if (etat == kSourisIBZAGauche || etat == kSourisIBZADroite) dessineIntervalleFreqBodeZ();
  // The settings are recorded once, at the release, and not for each step of the drag.
  h_.MemoriserReglages();
}

}  // namespace analyse_bodez
