#pragma once
// The curve transfer to Fenra, the maker's data-processing program: each selected series of the
// stored record goes, with its abscissa, as one data message of type 0 to the peer "FenraPro"
// of the programs' bus. A Fenra that does not run is started first; the transfer then waits
// until it has loaded a unit driver library, and asks it to release the unit the program drives.
//
// A curve message is two curve records, the abscissa then the ordinate, each of 123 + 8n bytes,
// little-endian, without padding:
//   0    80 bytes  the name: 40 UTF-16 code units, zeros after the text
//   80   1 byte    38, the length of the unit identifier
//   81   38 bytes  the unit identifier, a GUID in braces (ASCII, upper-case hexadecimal)
//   119  4 bytes   n, signed 32 bits
//   123  8n bytes  the values as IEEE 754 doubles
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "scope/acquisition/measurement_record.h"

class QLineEdit;
class QWidget;
class TBroadCast;
class TCoordinationFenra;
class TRequetesProcessus;

enum class TUniteFenra { Seconde, Volt, Hertz, Decibel, Radian, Ohm, SansUnite };
// The identifier of a unit, as Fenra knows it.
QString IdentifiantUnite(TUniteFenra unite);

// One curve before it is written.
struct TCourbe_Fenra_1D {
  QString Nom;  // written as at most 40 UTF-16 code units
  TUniteFenra Unite = TUniteFenra::SansUnite;
  std::vector<double> Data;
};

inline constexpr int kLongueurNomCourbe = 40;
inline constexpr int kTailleEnteteCourbe = 123;
inline constexpr int kTypeDonneesCourbe = 0;
inline const QString kClientFenra = QStringLiteral("FenraPro");
inline const QString kExecutableFenra = QStringLiteral("FENRAPRO.EXE");

// The size of a message whose records hold n values each: 246 + 16n.
qsizetype TailleMessageCourbes(qsizetype n);
// Appends one curve record to `tampon`; n is the number of values of the curve.
void EcritCourbe(QByteArray& tampon, const TCourbe_Fenra_1D& courbe);
// The message of one curve: its abscissa record, then its ordinate record. Both must hold as
// many values.
QByteArray MessageCourbesFenra(const TCourbe_Fenra_1D& abscisse, const TCourbe_Fenra_1D& ordonnee);

// The name of an ordinate: the series header without its prefix up to "/" and without its
// first brackets, between `prefixe` and `suffixe`; every "-" becomes "_", with `sansBarres`
// every "|" goes, and the name is cut to 40 characters.
QString NomCourbeFenra(const QString& entete, const QString& prefixe, const QString& suffixe, bool sansBarres);

// The curves of the record's general mode in the order they are sent, handed one at a time to
// `envoie` (which stops the walk by returning false). Sweep and XY: one curve per drawn series,
// over the samples of the span [t0, tFin]; spectrum: the signal, then the amplitude and the
// phase when the spectrum holds them; Bode: modulus, gain and phase; impedance: modulus, its
// logarithm and phase, each over the points measured without error.
using TEnvoiCourbe = std::function<bool(const TCourbe_Fenra_1D& abscisse, const TCourbe_Fenra_1D& ordonnee)>;
void PourChaqueCourbeFenra(const TDonnees& dm, float t0, long double tFin, const TEnvoiCourbe& envoie);

// What the transfer asks of the window and of the system.
class THoteTransfertFenra {
 public:
  virtual ~THoteTransfertFenra() = default;
  // The selected-series check; it shows its own warning.
  virtual bool VerifieSerieSelectionnee() = 0;
  // Starts Fenra's program; whether it started is not looked at.
  virtual void LanceFenra(const QString& chemin) = 0;
  // The status line of the information panel, repainted at once.
  virtual void Message(const QString& texte) = 0;
  // A warning box with one OK button (the windows that stay on top lowered meanwhile).
  virtual void Avertissement(const QString& texte) = 0;
  virtual void Sablier(bool actif) = 0;
};

// The window's side: Fenra started as a detached program, the status line, a warning box over
// the window, the hourglass; the selected-series check given.
class THoteFenetreFenra : public THoteTransfertFenra {
 public:
  THoteFenetreFenra(QWidget* fenetre, QLineEdit* ligneEtat, std::function<bool()> verifieSerie)
      : fenetre_(fenetre), ligneEtat_(ligneEtat), verifieSerie_(std::move(verifieSerie)) {}
  bool VerifieSerieSelectionnee() override { return verifieSerie_(); }
  void LanceFenra(const QString& chemin) override;
  void Message(const QString& texte) override;
  void Avertissement(const QString& texte) override;
  void Sablier(bool actif) override;

 private:
  QWidget* fenetre_;
  QLineEdit* ligneEtat_;
  std::function<bool()> verifieSerie_;
};

// The bar's side of the transfer: its messaging component, its coordination with Fenra (the
// client-list flags, the driver libraries seen, the release request) and the process queries.
struct TLienFenra {
  TBroadCast& broadCast;
  TCoordinationFenra& coordination;
  TRequetesProcessus& requetes;
  QString cheminFenraPro;
  int typeCentraleActive = 0;
};

// Polls for Fenra's driver library once started, and the wait after the last poll.
inline constexpr int kSondagesFenra = 30;
inline constexpr int kAttenteSondageFenraMs = 500;
inline constexpr int kAttenteFinaleFenraMs = 2000;

// The whole transfer. True when every message was delivered and answered with 0.
bool TransfertFenraPro(const TDonnees& dm, float t0, long double tFin, TLienFenra& lien, THoteTransfertFenra& hote);
