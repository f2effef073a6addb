#pragma once
// The two floating read-out panels of the scope window (FichePanneauX, FichePanneauY) at the end
// of a layout: they keep their offset from the screen's drawing area, take the read-out size
// with the picture they show, get their read-outs written again on the GDI screen, and the time
// base (or the spectrum resolution) of the present mode is applied again for the new size.
#include <QPoint>
#include <QImage>
#include <QRect>
#include <vector>


class QWidget;
class TEcranOscillo;
struct TDonnees;
class TFicheOscillo_QL7_001;
class TImagePm;

// The picture a floating panel shows, filling the panel (none for another widget).
TImagePm* ImagePanneauLecture(QWidget* panneau);

// Where a panel of the given size goes on creation, on its first show and when the layout of
// the screen changes. In the spectrum mode and the Bode and impedance modes: inside the plotting
// area of the diagram the panels read (DiagrammeDesPanneaux of the record: the spectrum; the
// diagram that holds the cursors), in its top-right corner (the Y panel in the corner, the X panel
// left of it, or under it when the area is too narrow for both, or in the diagram that shares its
// frequencies when the area is too small for both), clear of the axis titles and numbers written
// in the margins and of the diagrams beside it. Elsewhere the X panel (number 0) at the top-left
// corner of the grid, the Y panel (number 1) at its top-right corner, 2 pixels inwards and
// upwards.
QPoint PositionInitialePanneau(const TEcranOscillo& e, const TDonnees& dm, int numPanneau, int largeur, int hauteur);

// The layout of the screen the panels' places depend on: one number for each choice of
// diagrams of the Bode and impedance modes with the diagram holding the cursors (`diagramme`),
// and of the spectrum (with its signals or without), one for XY, another for the sweep.
int DispositionPanneaux(const TEcranOscillo& e, int modeSpectre, int diagramme);

// The panels already shown go to their places when the layout of the screen has changed since
// they were last placed, and are placed by the screen again from then on (the user's own places
// stay while it does not); a panel not shown yet takes its place on its first show.
void SuitDispositionPanneaux(TFicheOscillo_QL7_001& f);

// The GDI screen of XY, of the spectrum or of an analyser just drawn, with the boxes of the texts
// it wrote (its picture's pixels) and its traces: what its curves changed on the picture without
// them (same size and format), and the rectangles of other traces (a run's information text).
// The panels, shown with the cursors, stay in the diagram they read (DiagrammeDesPanneaux) where
// they are while that is still good, else go where they cover no text, no cursor line or grip
// and as few traces as can be (PlacesPanneaux); not while the user has dragged one of them since the layout (with the
// diagram holding the cursors) last changed.
void PlacePanneauxLecture(TFicheOscillo_QL7_001& f, const std::vector<QRect>& textes, const QImage& sansCourbes,
                          const QImage& avecCourbes, const std::vector<QRect>& autresTraces = {});

// The screen of XY, of the spectrum or of an analyser places the panels (classic screen, cursors
// shown, neither panel dragged by the user) and one of them lies over a cursor's line or grip
// (ZonesDesCurseursGDI): a cursor was dropped under it.
bool PanneauSurUnCurseur(const TFicheOscillo_QL7_001& f);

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
