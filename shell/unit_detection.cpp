/*
 * Probes the unit types one after another, keeps a table of those whose driver reports itself
 * installed, and settles which entry the program drives. At start-up, detection fills the table,
 * the choice probes it again and records an index, and the driver objects of the other entries are
 * then freed. That order matters, since the choice needs the objects that the last step frees. The
 * table owns them through bare pointers, so they are released through LibereCentrale.
 */
#include "shell/unit_detection.h"

#include <exception>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/unit_names.h"
#include "platform/time_seam.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/startup_log_window.h"
#include "shell/title_window.h"

namespace {

struct NomsCentrale {
  const char* nom;
  const char* nomPetit;
};
// The names are string literals, so the returned pointers stay valid for good. The default row
// serves the sound card and any number outside 1 to 4.
NomsCentrale NomsDuType(int type) {
  switch (type) {
    case 1: return {"TORVA QL7", "Torva QL7"};
    case 2: return {"TORVA K4", "Torva K4"};
    case 3: return {"TORVA TELMAR", "Torva Telmar"};
    case 4: return {"SIMULATION QL7", "Simulation QL7"};
    default: return {"AUDIO", "Audio"};
  }
}

// While units are probed, every wait of a driver lets the window system run, so that the
// windows keep painting while a silent unit is given its time to answer.
class TempsAvecPompe final : public platform::TimeSource {
 public:
  explicit TempsAvecPompe(platform::TimeSource& source) : source_(source) {}
  std::int64_t tickCountMs() override { return source_.tickCountMs(); }
  std::int64_t performanceCounter() override { return source_.performanceCounter(); }
  std::int64_t performanceFrequency() override { return source_.performanceFrequency(); }
  // Events run once per call, after the sleep: one long wait lets the windows paint only at its
  // end, many short ones keep them responsive.
  void sleepMs(std::int64_t ms) override {
    source_.sleepMs(ms);
    source_.processEvents();
  }
  void processEvents() override { source_.processEvents(); }

 private:
  platform::TimeSource& source_;
};

class PompeDurantSondage {
 public:
  // pompe_ must stay declared before garde_: members are built in that order and destroyed in
  // reverse, so the guard goes before the object it refers to.
  PompeDurantSondage() : pompe_(platform::time()), garde_(pompe_) {}

 private:
  TempsAvecPompe pompe_;
  platform::ScopedTimeSource garde_;
};

// Whether the unit of an entry answers: the sound card by its microphones, the Telmar unit only
// as the plain board (its other models are installed but not counted as connected), every other
// unit by its presence check.
bool Repond(int type, TCentrale& objet) {
  if (type == kTypeCentraleAudio) return objet.CentralePresente;
  const bool presente = objet.Presente();
  if (type == kTypeCentraleTelmar) {
    return presente && objet.TypeCentraleTelmar == QStringLiteral("TELMAR");
  }
  return presente;
}

void Journal(const QString& ligne) {
  if (TFicheInfoDem* log = Programme().FicheInfoDem) log->Ajoute(ligne);
}

}  // namespace

TDetectionCentrales::TDetectionCentrales(TFabriqueCentrales& fabrique, TDossiersPilotes dossiers)
    : fabrique_(fabrique), dossiers_(std::move(dossiers)) {}

TDetectionCentrales::~TDetectionCentrales() {
  for (TCentraleInsPre& c : centralesIP) LibereCentrale(c.Centrale1);
}

int TDetectionCentrales::IndexDuType(int typeCentrale) const {
  for (std::size_t i = 0; i < centralesIP.size(); ++i) {
    if (centralesIP[i].typecentrale == typeCentrale) return static_cast<int>(i);
  }
  return -1;
}

// The caller owns the returned object, and cheminUtilise is written only on success. An object
// that reports itself not installed is freed and the next path tried, whereas a null result,
// including one from a caught exception, ends the search at once.
TCentrale* TDetectionCentrales::CreeObjet(int typeCentrale, QString& cheminUtilise) {
  const QStringList chemins = CheminsPilote(typeCentrale, dossiers_);
  // A type without library paths still gets one attempt, with an empty path; otherwise the sound
  // card would never be created.
  const QStringList essais = chemins.isEmpty() ? QStringList{QString()} : chemins;
  for (const QString& chemin : essais) {
    TCentrale* objet = nullptr;
    platform::ProcessMessages();
    try {
      objet = fabrique_.CreeCentrale(typeCentrale, chemin);
    } catch (const std::exception&) {
      objet = nullptr;  // a library that lacks a function: not installed
    }
    platform::ProcessMessages();
    if (objet == nullptr) return nullptr;  // no driver for this type in this build
    if (objet->CentraleInstallee) {
      cheminUtilise = chemin;
      return objet;
    }
    LibereCentrale(objet);
  }
  return nullptr;
}

void TDetectionCentrales::Detecteur(int type) {
  TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre;
  if (titre != nullptr && (type == kTypeCentraleQL7 || type == kTypeCentraleTelmar)) {
    titre->EtapeProgression(type == kTypeCentraleQL7 ? QStringLiteral("Détection TORVA QL7...")
                                                     : QStringLiteral("Détection TORVA TELMAR..."));
  }
  if (type == kTypeCentraleTelmar && !BibliothequeD2XXPresente(dossiers_)) return;

  QString chemin;
  TCentrale* objet = CreeObjet(type, chemin);
  if (objet == nullptr) return;  // not installed: no entry

  TCentraleInsPre entree;
  entree.Centrale1 = objet;
  entree.typecentrale = type;
  entree.nom = QString::fromLatin1(NomsDuType(type).nom);
  entree.nomPetit = QString::fromLatin1(NomsDuType(type).nomPetit);
  entree.installee = true;
  entree.presente = Repond(type, *objet);
  if (type == kTypeCentraleAudio) {
    // A sound card without any microphone is no unit at all.
    entree.installee = entree.presente;
    CentraleAUDIODispo = true;
  } else {
    entree.cheminDLL = chemin;
    cheminsDLLCentrales[static_cast<std::size_t>(type)] = chemin;
  }
  // A sound card dropped below is not counted here, since its two flags are equal; the count
  // covers only entries that enter the table.
  if (entree.presente) {
    ++nbCentralesConnectees;
    objet->RecupereCalibration();
    entree.numeroSerie = objet->numeroSerie.left(30);
  }
  if (!entree.installee) {
    LibereCentrale(entree.Centrale1);
    return;
  }
  // The copy in the table takes over the driver object; entree frees nothing when it goes out of
  // scope.
  centralesIP.push_back(entree);
}

// Objects are freed before clear(), which would only drop their pointers. Option 13 gives
// Detecteur(3), and an option that is neither 0 nor 11 to 15 leaves the table empty.
void TDetectionCentrales::detectionCentrales(int option) {
  PompeDurantSondage pompe;
  for (TCentraleInsPre& c : centralesIP) LibereCentrale(c.Centrale1);
  centralesIP.clear();
  nbCentralesConnectees = 0;
  if (option == 0) {
    // This order becomes the table order, so index 0, which Choix takes when there is nobody to
    // ask, is the first installed type of this list.
    for (int type : {kTypeCentraleQL7, kTypeCentraleK4, kTypeCentraleTelmar,
                     kTypeCentraleSimulationQL7, kTypeCentraleAudio}) {
      Detecteur(type);
    }
  } else if (option >= 11 && option <= 15) {
    Detecteur(option - 10);
  }
}

void TDetectionCentrales::DetectionDemarrage() {
  PompeDurantSondage pompe;
  if (TFicheInfoDem* log = Programme().FicheInfoDem) log->Efface();
  Journal(QStringLiteral("I. Détection des centrales installées..."));
  detectionCentrales(0);
  TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre;
  if (centralesIP.empty()) {
    Journal(QStringLiteral("Aucune centrale installée. "));
    aucuneCentrale = true;
    typeCentraleActive = 1;
    if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) {
      m->prepareX(mncAucuneCentrale, QStringLiteral("\r\n"));
    }
    if (titre != nullptr) titre->MontreSiDemarrage();
    return;
  }
  Journal(QString::number(nbCentralesGerees()) +
          QStringLiteral(" centrales installées (pilotes présents) "));
  for (std::size_t i = 0; i < centralesIP.size(); ++i) {
    Journal(QString::number(i + 1) + QStringLiteral(" : ") + centralesIP[i].Centrale1->nomCentrale);
  }
  Journal(QString());
  Choix();
  if (titre != nullptr) titre->MontreSiDemarrage();
  LibereCentralesNonChoisies();
}

// Counts from zero on each call, so the entries follow units connected or removed since the last
// probe. An entry whose object was freed counts as absent.
void TDetectionCentrales::Sonde() {
  nbCentralesConnectees = 0;
  for (TCentraleInsPre& c : centralesIP) {
    if (c.Centrale1 == nullptr) {
      c.presente = false;
      continue;
    }
    c.presente = Repond(c.typecentrale, *c.Centrale1);
    if (c.presente) {
      ++nbCentralesConnectees;
      c.Centrale1->RecupereCalibration();
      c.numeroSerie = c.typecentrale == kTypeCentraleAudio ? QStringLiteral("PmAUDIO")
                                                            : c.Centrale1->numeroSerie.left(30);
    } else {
      c.numeroSerie.clear();
    }
  }
}

void TDetectionCentrales::Prend(int index) {
  idxCentraleSelectionnee = index;
  typeCentraleActive = centralesIP[static_cast<std::size_t>(index)].typecentrale;
  cheminDLLCentrale = centralesIP[static_cast<std::size_t>(index)].cheminDLL;
}

void TDetectionCentrales::Choix() {
  if (centralesIP.empty()) return;
  PompeDurantSondage pompe;
  for (;;) {
    Sonde();
    // A lone entry is taken even when its unit does not answer.
    if (centralesIP.size() == 1) {
      Prend(0);
      return;
    }
    // When only the sound card answers, the loop takes nothing and the question follows: with a
    // silent QL7 and a working microphone the count is 1, yet the user is asked.
    if (nbCentralesConnectees == 1) {
      for (std::size_t i = 0; i < centralesIP.size(); ++i) {
        if (centralesIP[i].presente && centralesIP[i].typecentrale != kTypeCentraleAudio) {
          Prend(static_cast<int>(i));
          return;
        }
      }
    }
    TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion;
    if (m == nullptr) {  // nobody to ask: the first entry
      Prend(0);
      return;
    }
    m->prepareChoixCentrale(centralesIP, typeCentraleActive);
    const int resultat = m->prepareX(mncChoixCentrale, QString());
    if (resultat == mrOK) {
      const int index = IndexDuType(m->optionCentraleUt1);
      if (index >= 0) {  // a type without an entry is no choice: ask again
        Prend(index);
        return;
      }
    } else if (resultat == mrAbandon) {
      // idxCentraleSelectionnee keeps its old value here, so renonce is what tells the later steps
      // that no entry was chosen.
      renonce = true;
      typeCentraleActive = 1;
      cheminDLLCentrale.clear();
      return;
    }
  }
}

// Freed entries stay in the table with a null object, so indexes, names and paths remain usable.
void TDetectionCentrales::LibereCentralesNonChoisies() {
  for (std::size_t i = 0; i < centralesIP.size(); ++i) {
    if (renonce || static_cast<int>(i) != idxCentraleSelectionnee) {
      LibereCentrale(centralesIP[i].Centrale1);
    }
  }
}

// The table keeps ownership of the returned object.
TCentrale* TDetectionCentrales::CentraleChoisie() const {
  if (renonce || centralesIP.empty()) return nullptr;
  return centralesIP[static_cast<std::size_t>(idxCentraleSelectionnee)].Centrale1;
}
