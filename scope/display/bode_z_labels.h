#pragma once
// The section titles of the Bode and impedance panels and the edits of their amplitude
// limitation: controls of the scope window, created with its Bode and impedance controls,
// placed by the layout and shown with their panel.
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
  // Impedance panel and its wiring panel.
  TLabelPm *LZDiagrammeZ = nullptr, *LZUnitePhase = nullptr, *LZNyquistOrtho = nullptr,
           *LZAcqsPrecedentes = nullptr, *LBranchementsZ = nullptr, *LLimitationUeZ = nullptr;
  TEditPm* EditLimitationUeZ = nullptr;
};

// Creates them in the Bode, impedance and wiring panels (once).
void CreeLabelsBodeZ(TFicheOscillo_QL7_001& f);
// Their captions from the catalogue.
void MAJTextesBodeZ(TFicheOscillo_QL7_001& f);
