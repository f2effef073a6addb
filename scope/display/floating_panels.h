#pragma once
// The two floating read-out panels of the scope window (FichePanneauX, FichePanneauY) at the end
// of a layout: they keep their offset from the screen's drawing area, take the read-out size
// with the picture they show, get their read-outs written again on the GDI screen, and the time
// base (or the spectrum resolution) of the present mode is applied again for the new size.
#include <QPoint>

class QWidget;
class TEcranOscillo;
class TFicheOscillo_QL7_001;
class TImagePm;

// The picture a floating panel shows, filling the panel (none for another widget).
TImagePm* ImagePanneauLecture(QWidget* panneau);

// Where a panel of the given width goes on creation and on its first show: the X panel
// (number 0) at the top-left corner of the grid, the Y panel (number 1) at its top-right
// corner, 2 pixels inwards and upwards.
QPoint PositionInitialePanneau(const TEcranOscillo& e, int numPanneau, int largeur);

// Writes the read-outs of the present mode at the panels' size and shows them on the panels.
void EcritPanneauxLecture(TFicheOscillo_QL7_001& f);
// Shows the read-out pictures last written by the screen refresh on the panels.
void MontrePanneauxLecture(TFicheOscillo_QL7_001& f);

// The end of the layout when the panels exist, with (x1, y1) the corner of the drawing area
// before the screen model took its new size: the panels placed and sized, their read-outs
// written (GDI), the time base of the sweep and XY modes or the resolution of the spectrum mode
// set again (not in the Bode and impedance modes; between two frames when the acquisition runs).
// False, with nothing done, without panels.
bool FinDispositionPanneaux(TFicheOscillo_QL7_001& f, int x1, int y1);
