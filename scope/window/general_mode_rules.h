#pragma once
// The rules of the scope window's general modes (sweep, XY, spectrum, Bode, impedance): what a
// switch undoes of the mode it leaves, the transition the unit is told about, the channels'
// track bars and the help tags of each mode, the division counts of the screen and the limits
// of the trigger level. The window applies them (general_mode_switch.cpp).
#include <QString>

// The channels whose controls leaving a mode switches off.
enum class TVoiesQuittees { Aucune, Utilisees, Quatre };

// Which way the unit's calibration is swapped: the sweep, XY and spectrum modes keep one saved
// state, the Bode and impedance modes another.
enum class TEchangeCalibrage { Aucun, VersBodeZ, VersBalayage };

// What leaving mode `de` for mode `vers` undoes, in the order of the fields.
struct TSortieMode {
  bool arreteGenerateurs = false;      // both generator outputs stopped
  int contexteEmission = 0;            // the transition sent with the outputs (0: none sent)
  TVoiesQuittees voies = TVoiesQuittees::Aucune;
  bool cacheAbscisse = false;          // LAbscisse and the XY abscissa buttons
  bool cacheSpectre = false;           // the spectrum's controls
  bool cacheEchellesFreqSpectre = false;  // with them the frequency-scale type buttons
  bool cachePanelBode = false, cachePanelZ = false;
  bool cacheDiagrammesBode = false, cacheDiagrammesZ = false;
  bool restaureGenerateurs = false;    // the generator windows as the bar's buttons say
  bool restaureDeclenchement = false;  // the six trigger settings saved on the way in
  TEchangeCalibrage calibrage = TEchangeCalibrage::Aucun;
};
// Nothing when the modes are equal or outside 0..4.
TSortieMode SortieMode(int de, int vers);

// The window's title in a general mode: "Bode" in the Bode mode, "Diagramme Z" (in the present
// language) in the impedance mode (the analysers' runs set them too), "Oscilloscope" in the
// sweep, XY and spectrum modes.
QString TitreFenetreMode(int mode);

// The transition told to the unit when the generator outputs are sent again on leaving an
// analyser: Bode to sweep 3, impedance to sweep 4, Bode to XY 5, impedance to XY 6, Bode to
// spectrum 7, impedance to spectrum 8, impedance to Bode 2, Bode to impedance 1; 0 otherwise.
int ContexteEmission(int de, int vers);

// The two track bars of a channel in a mode: the vertical expansion (the spectrum's zoom in
// the spectrum mode) and the vertical position.
struct TEntreeBarresVoie {
  int mode = 0;
  int niveau = 2;  // feature level of the unit
  int nbDivVO = 10;
  bool sbDecalBas = false;  // the expansion switch is down
  float decalSens = 1;      // expansion factor, sweep and XY
  float zoomOSpec = 1;      // spectrum zoom
  float posVertX = 0;       // vertical position (divisions), sweep, XY, Bode, impedance
  float posVertSpec = 0;    // vertical position of the spectrum
};
struct TBarresVoie {
  int decalMin = 100, decalMax = 250, decalTick = 25, decalAide = 42;
  bool decalActif = false;
  int decalPosition = 100;
  QString libelleX1, libelleX2;  // the labels at the two ends of the expansion bar
  bool sbDecalActif = false;     // the expansion switch (not used by the spectrum)
  bool sbDecalChange = true;     // the spectrum leaves the switch as it is (it is hidden)
  int posMin = -100, posMax = 100, posTick = 20;
  bool posActif = true;
  bool posPlageChangee = true;  // level 1 spectrum: the range stays as it was
  int posPosition = 0;
};
TBarresVoie BarresVoie(const TEntreeBarresVoie& e);

// The help tags (topic × 10000 + code) and help contexts that differ between modes; 0 leaves a
// control as it is.
struct TAidesMode {
  int SBMonocoup = 0;
  int baseTemps = 0;  // SBBals1[k] (sweep) or SBDureesXY[k] (XY): this + k
  int SBSpectreMonoVoieCourbe = 0, SBSpectreMonoVoieBarres = 0;
  int TBPosFreqSPEC = 0, TBPosTSpec = 0;  // help contexts
  int SBEchtSpec = 0;                     // SBEchtSpec[k]: this + k
  int LPositionFrequence = 0;
  int SBBodeEchFreqLog = 0, SBBodeEchFreqLin = 0;
};
TAidesMode AidesMode(int mode, int modeSpectre2);

// The vertical divisions of the screen for an index (clamped to 0..3): 8, 10, 16 or 20, the
// factor against 8 divisions and the OpenGL eye distance 20 × that factor.
struct TDivisionsEcran {
  int index = 1;
  int nbDiv = 10;
  float coDiv = 1.25f;
  float dOeilX = 25;
};
TDivisionsEcran DivisionsEcran(int index);

// A level kept within ±max with its sign (0 stays 0).
float BorneAvecSigne(float valeur, float max);
// The tick spacing of the trigger level's track bar: a quarter of its range, rounded.
int GraduationSeuil(int tbMin, int tbMax);


// The time uncertainties of the sweep read-outs: a sample interval's and a pixel's worth
// (balayageDo per division over ppdOh pixels), and the larger rounded up to one digit. Nothing
// is computed (false, the values left as they are) while no sample interval is known (dtDo at
// most 1e-9 s).
struct TIncertitudesTemps {
  float incertTEch = 0, incertTPix = 0, incertT = 0;
};
bool IncertitudesTemps(double dtDo, double balayageDo, float ppdOh, TIncertitudesTemps& i);
