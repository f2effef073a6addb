#pragma once
// The parts of the scope window's column that follow the general mode and the spectrum
// display: the spectrum panel's controls (placed and shown for spectra alone or with their
// signals), the sampling fields, and the Bode and impedance controls switched on and off.
class TFicheOscillo_QL7_001;

// Shows or hides the sampling frequency and interval fields, sizes the time and spectrum
// panels and chains the trigger and measurement panels under them.
void PrepareAffParamEchantillonnage(TFicheOscillo_QL7_001& f);
// Places the spectrum panel's controls for the present spectrum display.
void MAJPositionnementComposantsSpectre(TFicheOscillo_QL7_001& f);
// Shows, hides and enables the spectrum panel's controls; the frequency-scale Tags.
void MAJActivationComposantsSpectre(TFicheOscillo_QL7_001& f);
// Switches the controls of the Bode or impedance panel on or off (nothing in the other modes).
void ActiveComposantsBodeZ(TFicheOscillo_QL7_001& f, bool actif);
// The frequency part of the analysers' panels (scale, range image, zoom, range edits) moved onto
// the panel of the present analyser, Bode or impedance, where it keeps its place.
void PlacePartieFreqBodeZ(TFicheOscillo_QL7_001& f);
// The measurement panel under the Bode and impedance panels (they share their place), down to
// the bottom of the column.
void PlacePanelGestionMesuresAnalyseur(TFicheOscillo_QL7_001& f);
