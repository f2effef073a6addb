#pragma once
// The control bar's coordination with Fenra, the maker's data-processing program, over the
// acquisition unit that both may want: Fenra is recognised by its running process and by the
// unit driver library it has loaded, and addressed over the bar's messaging component as the
// peer "FenraPro". The bar asks it to release the unit (type 1) when the program drives the
// unit Fenra drives, and tells it that it may take it back (type 2) at a unit change to another
// type and at the end.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "shell/seam_timer.h"

class TBroadCast;

// What the coordination asks of the system (the real one reads the running processes).
class TRequetesProcessus {
 public:
  virtual ~TRequetesProcessus() = default;
  virtual bool ProcessusEnCours(const QString& nomExecutable);
  // For each file name, in order, whether some process has loaded it (one look for all).
  virtual std::vector<bool> ModulesEnCours(const QStringList& nomsFichiers);
};

class TCoordinationFenra {
 public:
  static constexpr int kBloqueCarteFenra = 1;    // release the unit: the program drives it
  static constexpr int kDebloqueCarteFenra = 2;  // Fenra may take the unit back
  static constexpr int kTailleMessage = 256;
  // Tries of the unit type once Fenra appeared, and the wait before each.
  static constexpr int kEssais = 30;
  static constexpr int kAttenteEssaiMs = 500;

  // `typeUnite` gives the unit object's type, or -1 while there is none.
  TCoordinationFenra(TBroadCast& broadCast, TRequetesProcessus& requetes, std::function<int()> typeUnite);

  // The 256-byte payload of both messages: the length of the name, the name in 8-bit
  // characters (at most 255), zeros after it.
  static QByteArray MessageBlocageFenra(const QString& aNomApplication);
  void BloqueCarteFenra(const QString& aNomApplication);
  void DebloqueCarteFenra(const QString& aNomApplication);

  // Reads which family driver library some process has loaded, in the order QL7, Telmar, K4,
  // PCI, Zolb; the first found sets typeCentraleDansFenra. None found: it keeps its value.
  void DetecteCentraleFenra();

  // Right after the bar exists: a Fenra already running with the active unit's driver is
  // asked to release the unit.
  void GestionFENRAauDemarrage(int typeCentraleActive);
  // The peer list changed (only while a unit object exists). When Fenra has just appeared, the
  // wait for its driver starts and runs from the event loop (AttenteFenra), never inside the
  // caller, which may itself be handling an event.
  void BroadCast1MAJListeClient(const QString& aListeClient);
  // Ticks while Fenra's driver is awaited, kAttenteEssaiMs after the start and after each try
  // ended: one try a tick, then one more tick once a driver showed or the tries ran out, then
  // the release request.
  TMinuterieSeam AttenteFenra{kAttenteEssaiMs};
  bool AttenteEnCours() const { return AttenteFenra.Actif(); }
  // A unit change, after the old unit was freed.
  void ChangementCentrale(int nouveauType);
  // Right after the message loop, and when the bar is destroyed.
  void FinBoucleMessages();
  void DestructionBarre();
  // The bar is closing: a wait for Fenra's driver stops.
  void Abandonne();

  // Where "FENRAPRO fermé" is written (the measurement window's message field).
  std::function<void(const QString&)> MessageFenetreMesures;

  bool fenraProLanceX = false;
  bool AncFenraProLance = false;
  bool bloqueBroadCast = false;
  int typeCentraleDansFenra = 0;
  bool QL7Chargee = false;
  bool K4Chargee = false;
  bool TELMARChargee = false;
  bool PCIChargee = false;
  bool ZolbChargee = false;
  // Tries made by the last wait for Fenra's driver (for the log and the tests).
  int essaisDetection = 0;

 private:
  bool FenraEnCours();
  bool UneBibliothequeChargee() const;
  void EssaiAttente();
  TBroadCast& broadCast_;
  TRequetesProcessus& requetes_;
  std::function<int()> typeUnite_;
  bool abandon_ = false;
  bool derniereAttente_ = false;  // the tries are over: the next tick ends the wait
};
