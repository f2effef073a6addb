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

// Where a panel of the given size goes on creation, on its first show and when the layout of
// the diagrams changes. In the Bode mode with a gain or phase diagram: inside the upper diagram
// of that column, in the top-right corner of its plotting area (the Y panel in the corner, the
// X panel left of it, or under it when the area is too narrow for both), clear of the axis
// titles and numbers written in the margins and of the diagrams beside it. Elsewhere the X
// panel (number 0) at the top-left corner of the grid, the Y panel (number 1) at its top-right
// corner, 2 pixels inwards and upwards.
QPoint PositionInitialePanneau(const TEcranOscillo& e, int numPanneau, int largeur, int hauteur);

// The layout of the screen the panels' places depend on: one number for the Bode mode with each
// choice of diagrams, another for every other mode.
int DispositionPanneaux(const TEcranOscillo& e);

// The panels already shown go to their places when the layout of the diagrams has changed since
// they were last placed (the user's own places stay while it does not); a panel not shown yet
// takes its place on its first show.
void SuitDispositionPanneaux(TFicheOscillo_QL7_001& f);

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
