#pragma once
// Where the driver libraries of the units are looked for, and the creation of the driver
// objects.
#include <QString>
#include <QStringList>

class TCentrale;

// The two folders tried in turn for a driver library (the program's folder, then the system's
// library folder), and the library file of each unit type.
struct TDossiersPilotes {
  QString premier;
  QString second;
};

// The library file name of a unit type ("libql7.so", "libftd2xx-k4.so", "libtelmar.so",
// "libql7sim.so"); empty for the sound card.
QString NomBibliothequeCentrale(int typeCentrale);
// The paths tried for a unit type, in order: two for types 1, 2 and 4, one for the Telmar unit
// (beside the program), none for the sound card.
QStringList CheminsPilote(int typeCentrale, const TDossiersPilotes& dossiers);
// The D2XX library exists in one of the two folders (the Telmar unit needs it).
bool BibliothequeD2XXPresente(const TDossiersPilotes& dossiers);

class TFabriqueCentrales {
 public:
  virtual ~TFabriqueCentrales() = default;
  // Creates the driver object of the type with its library path (empty for the sound card);
  // nullptr for an unknown type.
  virtual TCentrale* CreeCentrale(int typeCentrale, const QString& chemin) = 0;
};

// The drivers of this build: the QL7 and its simulator, the K4, the Telmar unit over its library,
// the sound card.
class TFabriqueCentralesPilotes : public TFabriqueCentrales {
 public:
  TCentrale* CreeCentrale(int typeCentrale, const QString& chemin) override;
};

// Frees a driver object with its library.
void LibereCentrale(TCentrale*& centrale);
