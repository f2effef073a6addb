#pragma once
// Detection of the installed units and choice of the one the program drives. Each unit type
// whose driver library loads gets an entry in the table of installed units; the unit is taken
// without a question when only one entry exists or exactly one unit (other than the sound card)
// answers, otherwise the user chooses it in the message window. The driver objects of the
// entries not chosen are freed: afterwards at most one driver object is alive.
#include <QString>
#include <array>
#include <vector>

#include "shell/unit_factory.h"
#include "shell/unit_record.h"

class TDetectionCentrales {
 public:
  TDetectionCentrales(TFabriqueCentrales& fabrique, TDossiersPilotes dossiers);
  ~TDetectionCentrales();
  TDetectionCentrales(const TDetectionCentrales&) = delete;
  TDetectionCentrales& operator=(const TDetectionCentrales&) = delete;

  // Empties the table and runs the detectors: option 0 every unit type of this build at
  // start-up, 11..15 the single type option - 10.
  void detectionCentrales(int option);
  // The start-up: the log lines, the detection, the no-unit message or the choice, then the
  // freeing of the objects not chosen. Events are pumped through the time seam meanwhile.
  void DetectionDemarrage();
  // The choice among the entries (at least one), repeated until a unit is taken or the user
  // abandons.
  void Choix();
  // Frees the driver object of every entry but the chosen one (all of them after abandoning).
  void LibereCentralesNonChoisies();
  // The chosen entry's object; nullptr when no unit is installed or the choice was abandoned.
  TCentrale* CentraleChoisie() const;

  int nbCentralesGerees() const { return static_cast<int>(centralesIP.size()); }
  // The index of the entry of a unit type; -1 when the type has none.
  int IndexDuType(int typeCentrale) const;

  std::vector<TCentraleInsPre> centralesIP;
  int nbCentralesConnectees = 0;
  int idxCentraleSelectionnee = 0;
  int typeCentraleActive = 1;
  QString cheminDLLCentrale;
  std::array<QString, 6> cheminsDLLCentrales{};  // by unit type 1..5
  bool CentraleAUDIODispo = false;
  bool renonce = false;
  bool aucuneCentrale = false;  // no unit installed at all

  TFabriqueCentrales& fabrique() { return fabrique_; }
  const TDossiersPilotes& dossiers() const { return dossiers_; }
  // Creates the driver object of a type into an existing entry (second path tried), as the
  // detectors and the unit change do; the entry keeps nullptr when no library loads.
  TCentrale* CreeObjet(int typeCentrale, QString& cheminUtilise);

 private:
  void Detecteur(int typeCentrale);
  void Prend(int index);
  void Sonde();

  TFabriqueCentrales& fabrique_;
  TDossiersPilotes dossiers_;
};
