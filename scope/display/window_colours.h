#pragma once
// The scope window in its colour set: the set chosen by prepareJeuCl applied to the window's
// background, panels, section titles, screen panel, screen host and screen model. Button faces
// and the screen's contents are repainted by their own code afterwards.
class TFicheOscillo_QL7_001;

void RePrepareCouleurs(TFicheOscillo_QL7_001& f);
