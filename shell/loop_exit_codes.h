#pragma once
// The scope's acquisition loop's exit codes. While the loop runs, a control that changes what the
// loop does stores its value in a pending field and posts one of these codes: the frame loop
// leaves, and the code is served between two frames (scope/acquisition/exit_protocol.h). They are
// declared here, below the scope, because the control bar posts some of them too, through
// TFenetresInstrument::PosteCodeSortieOscillo.
//
// Each code's comment begins with who serves it:
//  * loop: TMoteurAcquisition::servirCode (scope/acquisition/acquisition_loop.cpp);
//  * window: TAcquisitionFenetre::appliqueCode (scope/acquisition/scope_window_acquisition.cpp);
//  * core: the window core's TFicheOscillo_QL7_001::ServirCodeReglages
//    (scope/acquisition/scope_window_settings_link.cpp), through appliqueCode;
//  * bar: TPelmorax::ServirCodeBarre (shell/bar_commands.cpp), through appliqueCode;
//  * run: TBalayageBodeZ::ServirSortie (scope/analysis/sweep_run.cpp), during a Bode or
//    impedance run, which leaves every other code to the loop that started it.
// Which frame loops serve a code: CodeServiDansBoucle (scope/acquisition/exit_protocol.cpp).
enum class TCodeSortie : int {
  Aucun = 0,                          // no code pending
  ArretPermanent = 1,                 // loop: continuous mode stopped
  ActivationVoie = 2,                 // core: a channel switched on or off
  Sensibilite = 3,                    // window and core: a channel's sensitivity, shown at once
  ModeDiff = 6,                       // core: a channel's differential mode
  TypeDecl = 7,                       // window: the trigger type
  SeuilSaisi = 8,                     // core: the trigger level typed, or its track bar let go
  SensDecl = 9,                       // core: the trigger edge
  CanalSynchro = 10,                  // core: the trigger channel
  Pretrig = 11,                       // core: the pretrigger
  BaseDeTemps = 14,                   // core: the time base
  Quitter = 15,                       // loop, run: the program quit once confirmed
  ModeGeneral = 16,                   // loop (a run ends on it): the general mode
  VoieAbs = 17,                       // core: the XY abscissa channel
  Memoriser = 21,                     // window: the frame's curves memorised
  GestionMesures = 22,                // window: the measurement window opened
  ParametreGBF = 23,                  // window: a parameter of generator output MPGBF
  ActivationVoieSpectre = 24,         // core: a channel of the spectrum switched on or off
  DureeSpectre = 26,                  // core: the spectrum's duration
  SpectreAvecSignaux = 27,            // core: the spectrum with or without the signals
  SynchroAutoSansDeclenchement = 29,  // loop: no trigger in automatic mode
  Filtre = 30,                        // core: a channel's input filter
  TypeSpectre = 31,                   // core: the spectrum's type
  Options = 32,                       // bar: the preferences dialog
  ReglagePrecedent = 33,              // window: the previous memorised settings
  ReglageSuivant = 34,                // window: the next memorised settings
  Configurations = 35,                // bar: the configurations panel
  SeuilVolts = 37,                    // core: the trigger level from its buttons or track bar
  PleinEcran = 38,                    // window: the full screen on or off
  Capture = 39,                       // run: the screen capture (a frame loop: its flag captures)
  MenuEcran = 40,                     // window: the screen's menu asked for during the frame
  ModeGBF = 42,                       // window: the mode MPModeGBF of generator output MPGBF
  ActivationDecalBal = 43,            // core: the time-base vernier on or off
  DecalBal = 44,                      // core: the time-base vernier's factor
  Mosaique = 47,                      // bar: the windows' mosaic
  ArretMonocoup = 48,                 // loop: the single shot stopped
  ReglagesDemarrage = 50,             // bar: the start-up settings
  EnvoiSpectreGBF = 51,               // core: the spectrum sent to a generator
  MiseEnRouteGBF = 55,                // loop: generator output MPGBF started
  ArretGBF = 56,                      // loop: generator output MPGBF stopped
  VoieCapteur = 60,                   // core: a channel's sensor input
  ChangementCentrale = 65,            // loop (a run ends on it): the unit changed from the bar
  PasDeDeclenchement = 70,            // loop: no trigger within the frame's time
  PasDEchantillons = 71,              // loop: no samples from the unit
  PointBodeZ = 72,                    // run: the frequency point got no samples in time
  SourceAudio = 80,                   // core: a channel's sound-card input chosen
  FluxAudioInterrompu = 82,           // loop: the sound card's stream interrupted
  TailleEcran = 84,                   // window: the screen resized, the time base set again
  ArretBode = 100,                    // run: a Bode run stopped at the frequency being measured
  ArretZ = 101,                       // run: an impedance run stopped likewise
};
