#pragma once
// The section titles of the Bode and impedance panels and the edits of their amplitude
// limitation: controls of the scope window, created with its Bode and impedance controls,
// placed by the layout and shown with their panel.
#include <QSize>

class QLabel;
class TFicheOscillo_QL7_001;
class TLabelPm;
class TEditPm;

struct TLabelsBodeZ {
  // Bode panel (Lfg1, Lfg2: the ends of the scanned range, under the range image, on the
  // panel of the present mode like the rest of the frequency part).
  TLabelPm *LBodeDiagrammeGain = nullptr, *LUnitePhase = nullptr, *LNyquistPtCritique = nullptr,
           *LUe = nullptr, *LLImitationUe = nullptr, *LBodeAcqsPrecedentes = nullptr,
           *Lfg1 = nullptr, *Lfg2 = nullptr;
  TEditPm* EditLimitationUe = nullptr;
  // The zoom of the range image (beside LZoomFreq and the two zoom buttons): shows the zoom.
  TEditPm* EditZoomFreq = nullptr;
  // Impedance panel and its wiring panel.
  TLabelPm *LZDiagrammeZ = nullptr, *LZUnitePhase = nullptr, *LZNyquistOrtho = nullptr,
           *LZAcqsPrecedentes = nullptr, *LBranchementsZ = nullptr, *LLimitationUeZ = nullptr;
  TEditPm* EditLimitationUeZ = nullptr;
};

// Creates them in the Bode, impedance and wiring panels (once).
void CreeLabelsBodeZ(TFicheOscillo_QL7_001& f);
// Their captions from the catalogue, and the zoom's text.
void MAJTextesBodeZ(TFicheOscillo_QL7_001& f);
// The font of a title of the Bode and impedance panels: the window's narrow face, of the given
// height (negative: character height), bold or not; the label takes its text's size, returned.
QSize PoliceTitreBodeZ(QLabel* l, int hauteur, bool gras);
