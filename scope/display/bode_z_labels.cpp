/*
 * Creates the titles and read-only edits of the Bode and impedance panels, and writes their
 * captions. Creation stores the controls in the window's labelsBodeZ and ends by filling in the
 * texts; the text pass can then be repeated on its own, and does nothing before creation. The
 * pointer LUe serves both functions as the sign that the set exists. Fonts are applied separately,
 * label by label, and the resulting size is handed back to the caller.
 */
#include "scope/display/bode_z_labels.h"

#include "foundation/catalogue.h"
#include "platform/canvas/font_mapping.h"
#include "scope/acquisition/bode_frequency_zoom.h"
#include "scope/window/scope_window.h"

namespace {

// The explicit show is needed because a child widget added to a parent that is already visible
// stays hidden until it is shown.
TLabelPm* NouveauLabelBodeZ(QWidget* parent) {
  auto* l = new TLabelPm(parent);
  l->show();
  return l;
}

}  // namespace

void CreeLabelsBodeZ(TFicheOscillo_QL7_001& f) {
  TLabelsBodeZ& b = f.labelsBodeZ;
  // A second call stops here, since one pass creates the whole set. A call made before both panels
  // exist changes nothing and can be repeated later.
  if (b.LUe != nullptr || f.PanelBode == nullptr || f.PanelZ == nullptr) return;
  b.LBodeDiagrammeGain = NouveauLabelBodeZ(f.PanelBode);
  b.LUnitePhase = NouveauLabelBodeZ(f.PanelBode);
  b.LNyquistPtCritique = NouveauLabelBodeZ(f.PanelBode);
  b.LUe = NouveauLabelBodeZ(f.PanelBode);
  b.LLImitationUe = NouveauLabelBodeZ(f.PanelBode);
  b.LBodeAcqsPrecedentes = NouveauLabelBodeZ(f.PanelBode);
  b.Lfg1 = NouveauLabelBodeZ(f.PanelBode);
  b.Lfg2 = NouveauLabelBodeZ(f.PanelBode);
  b.EditLimitationUe = new TEditPm(f.PanelBode);
  b.LZDiagrammeZ = NouveauLabelBodeZ(f.PanelZ);
  b.LZUnitePhase = NouveauLabelBodeZ(f.PanelZ);
  b.LZNyquistOrtho = NouveauLabelBodeZ(f.PanelZ);
  b.LZAcqsPrecedentes = NouveauLabelBodeZ(f.PanelZ);
  // Without a wiring panel, its controls go on the impedance panel itself. The cast gives both
  // arms of the conditional a common type.
  QWidget* montage = f.PanelMontageZ != nullptr ? static_cast<QWidget*>(f.PanelMontageZ) : f.PanelZ;
  b.LBranchementsZ = NouveauLabelBodeZ(montage);
  b.LLimitationUeZ = NouveauLabelBodeZ(montage);
  b.EditLimitationUeZ = new TEditPm(montage);
  b.EditZoomFreq = new TEditPm(f.PanelBode);
  for (TEditPm* ed : {b.EditLimitationUe, b.EditLimitationUeZ, b.EditZoomFreq}) {
    ed->setReadOnly(true);  // they show values written by the window (a bar, the zoom)
    ed->ShowHint = true;
  }
  MAJTextesBodeZ(f);
}

void MAJTextesBodeZ(TFicheOscillo_QL7_001& f) {
  TLabelsBodeZ& b = f.labelsBodeZ;
  if (b.LUe == nullptr) return;
  b.LBodeDiagrammeGain->setText(TextesUI[695]);
  b.LUnitePhase->setText(TextesUI[681]);
  b.LZUnitePhase->setText(TextesUI[681]);
  b.LNyquistPtCritique->setText(TextesUI[688]);
  b.LUe->setText(TextesUI[696]);
  b.LBodeAcqsPrecedentes->setText(TextesUI[712]);
  b.LZAcqsPrecedentes->setText(TextesUI[712]);
  b.LZDiagrammeZ->setText(TextesUI[811]);
  b.LZNyquistOrtho->setText(QStringLiteral("NYQUIST"));
  // Titles that have no entry of their own in the catalogue.
  b.Lfg1->setText(QStringLiteral("MIN"));
  b.Lfg2->setText(QStringLiteral("MAX"));
  b.LLImitationUe->setText(QStringLiteral("Ue max"));
  b.LLimitationUeZ->setText(QStringLiteral("Ue max"));
  b.LBranchementsZ->setText(QStringLiteral("BRANCHEMENTS"));
  // LZoomFreq is not created with the others, so it is tested and resized on its own.
  if (f.LZoomFreq != nullptr) {
    f.LZoomFreq->setText(TextesUI[135]);
    f.LZoomFreq->adjustSize();
  }
  b.EditZoomFreq->setText(TexteZoomFreqBodeZ(f.zoomEchFIBZ));
  // A label does not resize itself when its text changes, so this must follow the setText calls.
  for (TLabelPm* l : {b.LBodeDiagrammeGain, b.LUnitePhase, b.LZUnitePhase, b.LNyquistPtCritique,
                      b.LUe, b.LBodeAcqsPrecedentes, b.LZAcqsPrecedentes, b.LZDiagrammeZ,
                      b.LZNyquistOrtho, b.Lfg1, b.Lfg2, b.LLImitationUe, b.LLimitationUeZ,
                      b.LBranchementsZ})
    l->adjustSize();
}

// Measures the label's present text, so the caption must be set first. A null label gives a
// default QSize, whose width and height are -1, not 0.
QSize PoliceTitreBodeZ(QLabel* l, int hauteur, bool gras) {
  if (l == nullptr) return {};
  platform::TFont police;
  police.Name = QStringLiteral("Arial Narrow");
  police.Height = hauteur;
  police.Style.Bold = gras;
  l->setFont(platform::ResolveFont(police));
  l->adjustSize();
  return l->size();
}
