/*
 * Decides when to ask Fenra to release the acquisition unit and when to give it back. Events come
 * from the bar (start, unit change, end) and from the peer list; each leads to a look at the
 * loaded driver libraries, or reuses the flags of the last one, and then to a 256-byte message
 * sent through broadCast_. Fenra may appear before its driver is loaded, so a peer list change
 * starts a timer that repeats the look. bloqueBroadCast keeps list changes from starting that wait
 * while pending events are processed.
 */
#include "shell/fenra_coordination.h"

#include <algorithm>
#include <iterator>

#include "foundation/catalogue_annex.h"
#include "foundation/system_queries.h"
#include "platform/time_seam.h"
#include "shell/broadcast.h"

namespace {
const QString kProcessusFenra = QStringLiteral("FENRAPRO.EXE");
const QString kPairFenra = QStringLiteral("FenraPro");
const QString kNomProgramme = QStringLiteral("Pelmorax");
}  // namespace

// The leading :: reaches the free function of the same name; without it the method would call
// itself.
bool TRequetesProcessus::ProcessusEnCours(const QString& nomExecutable) { return ::ProcessusEnCours(nomExecutable); }
std::vector<bool> TRequetesProcessus::ModulesEnCours(const QStringList& nomsFichiers) {
  return ::ModulesEnCours(nomsFichiers);
}

TCoordinationFenra::TCoordinationFenra(TBroadCast& broadCast, TRequetesProcessus& requetes,
                                       std::function<int()> typeUnite)
    : broadCast_(broadCast), requetes_(requetes), typeUnite_(std::move(typeUnite)) {
  AttenteFenra.setHandler([this] { EssaiAttente(); });
}

// The flag is not cleared again in this class, so a later peer list change cannot restart the
// wait.
void TCoordinationFenra::Abandonne() {
  abandon_ = true;
  AttenteFenra.Arrete();
}

QByteArray TCoordinationFenra::MessageBlocageFenra(const QString& aNomApplication) {
  // Zeros after the name: no byte of our memory goes to another program by chance.
  QByteArray message(kTailleMessage, '\0');
  // Cut to 255 so that the length fits its single byte and the name fits behind it: "Pelmorax"
  // gives 8, the eight characters, then 247 zeros.
  const QByteArray nom = aNomApplication.toLatin1().left(kTailleMessage - 1);
  message[0] = static_cast<char>(nom.size());
  std::copy(nom.begin(), nom.end(), message.begin() + 1);
  return message;
}

void TCoordinationFenra::BloqueCarteFenra(const QString& aNomApplication) {
  broadCast_.Send_Custum(MessageBlocageFenra(aNomApplication), kBloqueCarteFenra, kPairFenra);
}

void TCoordinationFenra::DebloqueCarteFenra(const QString& aNomApplication) {
  broadCast_.Send_Custum(MessageBlocageFenra(aNomApplication), kDebloqueCarteFenra, kPairFenra);
}

bool TCoordinationFenra::FenraEnCours() { return requetes_.ProcessusEnCours(kProcessusFenra); }

// The flags are asked rather than typeCentraleDansFenra, whose 0 is both the reset value and the
// type of PCI and Zolb.
bool TCoordinationFenra::UneBibliothequeChargee() const {
  return QL7Chargee || K4Chargee || TELMARChargee || PCIChargee || ZolbChargee;
}

void TCoordinationFenra::DetecteCentraleFenra() {
  struct Pilote {
    const char* fichier;
    bool TCoordinationFenra::*drapeau;
    int type;
  };
  // The table's order is the search order, and the file names sent to ModulesEnCours keep it, so
  // index i means the same driver in both.
  static const Pilote kPilotes[] = {{"TORVAQL7.DLL", &TCoordinationFenra::QL7Chargee, 1},
                                    {"TORVATELMAR.DLL", &TCoordinationFenra::TELMARChargee, 3},
                                    {"TORVAK4.DLL", &TCoordinationFenra::K4Chargee, 2},
                                    {"TORVAPCI.DLL", &TCoordinationFenra::PCIChargee, 0},
                                    {"TORVAZOLB.DLL", &TCoordinationFenra::ZolbChargee, 0}};
  // One look at the processes for the five drivers: a look reads every process's map.
  QStringList fichiers;
  for (const Pilote& p : kPilotes) fichiers.append(QString::fromLatin1(p.fichier));
  const std::vector<bool> chargees = requetes_.ModulesEnCours(fichiers);
  for (std::size_t i = 0; i < std::size(kPilotes); ++i) {
    const Pilote& p = kPilotes[i];
    // An answer shorter than the table counts as not loaded for the entries it lacks.
    this->*p.drapeau = i < chargees.size() && chargees[i];
    if (this->*p.drapeau) {
      typeCentraleDansFenra = p.type;
      return;
    }
  }
}

void TCoordinationFenra::GestionFENRAauDemarrage(int typeCentraleActive) {
  if (FenraEnCours()) {
    bloqueBroadCast = true;
    // Peer list changes delivered here update the Fenra flags but start no wait, since the look
    // follows directly.
    platform::ProcessMessages();
    DetecteCentraleFenra();
    const bool pilote = (typeCentraleActive == 1 && QL7Chargee) || (typeCentraleActive == 2 && K4Chargee) ||
                        (typeCentraleActive == 3 && TELMARChargee);
    if (pilote) {
      bloqueBroadCast = false;
      BloqueCarteFenra(kNomProgramme);
    }
  }
  bloqueBroadCast = false;
}

void TCoordinationFenra::BroadCast1MAJListeClient(const QString& aListeClient) {
  // Only a change between two lists acts: absent then present starts the wait, present then absent
  // writes the closing message, and a repeated list does nothing. The flags move even while
  // blocked.
  AncFenraProLance = fenraProLanceX;
  fenraProLanceX = aListeClient.contains(kPairFenra);
  if (bloqueBroadCast) return;
  if (fenraProLanceX && !AncFenraProLance) {
    // A list change during the wait does not start a second one.
    if (AttenteEnCours() || abandon_) return;
    typeCentraleDansFenra = 0;
    essaisDetection = 0;
    derniereAttente_ = false;
    AttenteFenra.Demarre();
  } else if (!fenraProLanceX && AncFenraProLance) {
    if (MessageFenetreMesures) MessageFenetreMesures(TexteAnnexe(TAnnexe::FenraproFerme));
  }
}

void TCoordinationFenra::EssaiAttente() {
  if (abandon_) {
    AttenteFenra.Arrete();
    return;
  }
  if (!derniereAttente_) {
    DetecteCentraleFenra();
    ++essaisDetection;
    derniereAttente_ = UneBibliothequeChargee() || essaisDetection >= kEssais;
    // The next tick one interval after this try ended: a try that took longer than the
    // interval (a loaded machine, many processes to read) is not followed at once by the
    // ticks it missed, and the event loop runs between two tries.
    AttenteFenra.Demarre();
    return;
  }
  AttenteFenra.Arrete();
  // The unit's type is read only now, since it may have changed during the wait; -1, for no unit,
  // matches no driver type.
  if (UneBibliothequeChargee() && typeUnite_ && typeUnite_() == typeCentraleDansFenra) BloqueCarteFenra(kNomProgramme);
}

void TCoordinationFenra::ChangementCentrale(int nouveauType) {
  if (!FenraEnCours()) return;
  bloqueBroadCast = true;
  platform::ProcessMessages();
  DetecteCentraleFenra();
  bloqueBroadCast = false;
  // With Fenra on K4 (type 2), a change to type 2 asks for the release, and a change to type 1
  // gives the unit back.
  if (typeCentraleDansFenra == nouveauType)
    BloqueCarteFenra(kNomProgramme);
  else
    DebloqueCarteFenra(kNomProgramme);
}

void TCoordinationFenra::FinBoucleMessages() {
  // Uses the flags left by the last list and the last look, without reading the processes again.
  if (fenraProLanceX && QL7Chargee) DebloqueCarteFenra(kNomProgramme);
}

void TCoordinationFenra::DestructionBarre() {
  if (!FenraEnCours()) return;
  bloqueBroadCast = false;
  DebloqueCarteFenra(kNomProgramme);
}
