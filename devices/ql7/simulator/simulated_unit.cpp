#include "devices/ql7/simulator/simulated_unit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/ql7/ql7_registers.h"
#include "devices/ql7/simulator/simulated_calibration.h"
#include "devices/ql7/simulator/simulated_time.h"

namespace ql7sim {

namespace {

// Registers that the unit computes and that writes do not change.
bool LectureSeule(std::uint8_t adresse) {
  return (adresse >= ql7::reg::Capteur0 && adresse < ql7::reg::Capteur0 + 4) ||
         (adresse >= ql7::reg::MesureDirecte && adresse < ql7::reg::MesureDirecte + 16) ||
         (adresse >= ql7::reg::DataPreTrig && adresse <= ql7::reg::DTrigExt + 3);
}

// The default delay of the external trigger step after arming: 1 ms.
constexpr std::int64_t kRetardExterneDefaut = kTicksParSeconde / 1000;

// Values of one input computed at once.
constexpr std::size_t kBlocTensions = 512;

std::int64_t HorlogeNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SimulatedUnit::SimulatedUnit()
    : calibrage_(CalibrageSimule()),
      acquisition_(
          [this](int entree, std::int64_t tick, std::int64_t periode, std::size_t nombre,
                 std::uint16_t* codes) { CodesEntree(entree, tick, periode, nombre, codes); },
          [this](int entree) { return BornesCodes(entree); }) {
  Reinitialise();
  // The program runs the simulated unit on the wall clock, as a real unit runs.
  const char* temps = std::getenv("PELMORAX_QL7SIM_TIME");
  if (temps != nullptr && std::strcmp(temps, "realtime") == 0) FixeModeTemps(ModeTemps::Reel);
}

namespace {

// The line that says why PELMORAX_QL7SIM_CIRCUIT wired nothing: the kinds and what their
// values are, from the table of circuits.
std::string TexteCircuitRefuse(const char* texte) {
  std::string ligne = std::string("PELMORAX_QL7SIM_CIRCUIT=\"") + texte +
                      "\" wires no circuit: expected \"<kind> <R> <value>\", R in ohms above 0, kind ";
  for (std::size_t i = 0; i < kCircuitsSimules.size(); ++i) {
    const TCircuitSimule& c = kCircuitsSimules[i];
    if (i > 0) ligne += ", ";
    ligne += std::string(c.nom) + " (value " + std::string(c.valeur) +
             (c.valeurNulleAdmise ? ", 0 or above)" : " above 0)");
  }
  return ligne;
}

}  // namespace

void SimulatedUnit::CircuitDeLEnvironnement() {
  // "<kind> <R> <value>" wires the circuit between output 1 and EA1; EA0 stays the loopback
  // of output 1. Anything else wires nothing and says so on the standard error, once for a
  // given text (the unit is set back to its defaults at every reset).
  const char* texte = std::getenv("PELMORAX_QL7SIM_CIRCUIT");
  if (texte == nullptr) return;
  char nom[32] = {};
  double r = 0.0, valeur = 0.0;
  int fin = 0;
  const bool lu = std::sscanf(texte, "%31s %lf %lf %n", nom, &r, &valeur, &fin) == 3 && texte[fin] == '\0';
  const TCircuitSimule* circuit = lu ? CircuitSimuleNomme(nom) : nullptr;
  if (circuit != nullptr && FixeCircuit(1, static_cast<std::int32_t>(circuit->genre), 1, r, valeur)) return;
  static std::string dernierRefuse;
  if (dernierRefuse == texte) return;
  dernierRefuse = texte;
  std::fprintf(stderr, "%s\n", TexteCircuitRefuse(texte).c_str());
}

void SimulatedUnit::CapteursDeLEnvironnement() {
  // "<c0> <c1> <c2> <c3>": the sensor codes of the four connectors (fewer codes leave the
  // other connectors empty).
  const char* texte = std::getenv("PELMORAX_QL7SIM_CAPTEURS");
  if (texte == nullptr) return;
  int codes[4] = {};
  const int lus = std::sscanf(texte, "%d %d %d %d", &codes[0], &codes[1], &codes[2], &codes[3]);
  for (int c = 0; c < std::max(lus, 0); ++c) FixeCodeCapteur(c, codes[c]);
}

void SimulatedUnit::Reinitialise() {
  MiseSousTension();
  branche_ = true;
  signaux_.Defaut();
  for (SimulatedCircuit& c : circuits_) c.Retire();
  capteurs_.fill(0);
  entreesPortB_ = 0;
  retardExterneTicks_ = kRetardExterneDefaut;
  modeTemps_ = ModeTemps::ADemande;
  maintenant_ = 0;
  journal_.clear();
  affichagesInfos_ = 0;
  CircuitDeLEnvironnement();
  CapteursDeLEnvironnement();
}

void SimulatedUnit::MiseSousTension() {
  RetourAuRepos();
  memoire_.Efface();
}

void SimulatedUnit::RetourAuRepos() {
  registres_.Efface();
  memoire_.Ferme();
  acquisition_.Repos();
  sorties_ = {};
  for (SimulatedCircuit& c : circuits_) c.Repos();
  tailleBloc_ = 256;
}

void SimulatedUnit::Journalise(QL7SimTypeEvenement type, std::int32_t adresse,
                               std::int32_t valeur) {
  if (journal_.size() < kTailleJournalMax)
    journal_.push_back(QL7SimEvenement{type, adresse, valeur});
}

// ---- The driver library's interface ----------------------------------------------------------

void SimulatedUnit::Reset() {
  Journalise(QL7SIM_RESET, 0, 0);
  if (!branche_) return;
  Rattrape();
  RetourAuRepos();
}

std::uint8_t SimulatedUnit::LireRegistre(std::int32_t adresse) {
  if (!branche_ || adresse < 0 || adresse > 255) return 0;
  Rattrape();
  const auto a = static_cast<std::uint8_t>(adresse);
  if (a >= ql7::reg::Capteur0 && a < ql7::reg::Capteur0 + 4)
    return capteurs_[a - ql7::reg::Capteur0];
  if (a >= ql7::reg::MesureDirecte && a < ql7::reg::MesureDirecte + 16) {
    // Input i: bits 3..0 of its code in bits 7..4 of 53+2i, bits 11..4 in 54+2i.
    const int entree = (a - ql7::reg::MesureDirecte) / 2;
    const std::uint16_t code = CodeEntree(entree, maintenant_);
    return (a - ql7::reg::MesureDirecte) % 2 == 0 ? static_cast<std::uint8_t>((code & 0xF) << 4)
                                                   : static_cast<std::uint8_t>(code >> 4);
  }
  if (a >= ql7::reg::DataPreTrig && a <= ql7::reg::DTrigExt + 3) {
    if (!acquisition_.Declenche()) return 0;
    if (a < ql7::reg::DataPostTrig)
      return static_cast<std::uint8_t>(acquisition_.MotPre() >> (8 * (a - ql7::reg::DataPreTrig)));
    if (a < ql7::reg::DTrigExt)
      return static_cast<std::uint8_t>(acquisition_.MotPost() >>
                                       (8 * (a - ql7::reg::DataPostTrig)));
    const auto retard = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(acquisition_.RetardExterne(), 0, 0xFFFFFFFF));
    return static_cast<std::uint8_t>(retard >> (8 * (a - ql7::reg::DTrigExt)));
  }
  if (a == ql7::reg::PortBValeur) return BrochesPortB();
  return registres_.Lit(a);
}

void SimulatedUnit::EcrireRegistre(std::int32_t adresse, std::int32_t valeur) {
  Journalise(QL7SIM_ECRITURE_REGISTRE, adresse, valeur);
  if (!branche_ || adresse < 0 || adresse > 255) return;
  const auto a = static_cast<std::uint8_t>(adresse);
  if (LectureSeule(a)) return;
  Rattrape();
  // The values due were taken with the registers as they were.
  acquisition_.Calcule();
  const auto v = static_cast<std::uint8_t>(valeur);
  const std::uint8_t ancien = registres_.Lit(a);
  registres_.Ecrit(a, v);
  if (a == ql7::reg::Controle) {
    EcritControle(ancien, v);
  } else if (a == ql7::reg::SAActive) {
    if ((v & 1) != 0) {
      memoire_.Ouvre(static_cast<std::int64_t>(registres_.LitMulti(ql7::reg::SADebutRam, 3)),
                     static_cast<std::int64_t>(registres_.LitMulti(ql7::reg::SAFinRam, 3)));
    } else {
      memoire_.Ferme();
    }
  }
}

void SimulatedUnit::EcritControle(std::uint8_t ancien, std::uint8_t nouveau) {
  const auto monte = [&](std::uint8_t bit) { return (ancien & bit) == 0 && (nouveau & bit) != 0; };
  const auto descend = [&](std::uint8_t bit) {
    return (ancien & bit) != 0 && (nouveau & bit) == 0;
  };
  // Outputs: a rising bit starts the table from its first sample, a falling bit stops it.
  const std::uint8_t bitsSortie[2] = {ql7::controle::SA1, ql7::controle::SA2};
  for (std::size_t s = 0; s < 2; ++s) {
    if (monte(bitsSortie[s])) {
      sorties_[s] = EtatSortie{true, maintenant_};
      SuitSortie(static_cast<int>(s) + 1, true);
    }
    if (descend(bitsSortie[s])) {
      sorties_[s].enMarche = false;
      SuitSortie(static_cast<int>(s) + 1, false);
    }
  }
  // Acquisition: the rising run bit starts one, unless the unit is in direct measurement.
  if (monte(ql7::controle::Acquisition) && (nouveau & ql7::controle::MesureDirecte) == 0) {
    acquisition_.Demarre(ReglagesDepuisRegistres(), maintenant_);
  }
  if (descend(ql7::controle::Acquisition)) acquisition_.Arrete();
}

void SimulatedUnit::EcrireFifo(const std::uint16_t* tampon, std::int32_t nombre) {
  Journalise(QL7SIM_ECRITURE_FIFO,
             memoire_.Ouverte() ? static_cast<std::int32_t>(memoire_.Curseur()) : -1, nombre);
  if (!branche_) return;
  Rattrape();
  acquisition_.Calcule();  // the loopback inputs play this memory
  memoire_.Ecrit(tampon, nombre);
}

void SimulatedUnit::RecupereCalibration(TCalibrageQL7* calibrage) const {
  // The simulator answers even when no unit is plugged in.
  if (calibrage != nullptr) *calibrage = calibrage_;
}

std::int32_t SimulatedUnit::LireFifo(std::uint16_t* tampon) {
  if (!branche_ || tampon == nullptr) return 0;
  Rattrape();
  AvanceJusqua(maintenant_);
  if (modeTemps_ == ModeTemps::ADemande && acquisition_.Actif() &&
      acquisition_.EnAttente() < tailleBloc_) {
    AvanceJusqua(acquisition_.EcheanceBloc(maintenant_, tailleBloc_));
  }
  return acquisition_.Lit(tampon, tailleBloc_);
}

void SimulatedUnit::ViderFifo() {
  Journalise(QL7SIM_VIDAGE_FIFO, 0, 0);
  if (!branche_) return;
  Rattrape();
  acquisition_.Vide();
}

std::int32_t SimulatedUnit::TailleTransfertFifo(std::int32_t taille) {
  Journalise(QL7SIM_TAILLE_TRANSFERT, 0, taille);
  if (!branche_) return 0;
  tailleBloc_ = static_cast<std::size_t>(std::clamp(taille, 1, ql7::kMotsParTamponFifo));
  return static_cast<std::int32_t>(tailleBloc_);
}

// ---- Test controls ---------------------------------------------------------------------------

void SimulatedUnit::FixeCodeCapteur(std::int32_t connecteur, std::int32_t code) {
  if (connecteur < 0 || connecteur > 3) return;
  capteurs_[static_cast<std::size_t>(connecteur)] =
      static_cast<std::uint8_t>(std::clamp(code, 0, 255));
}

void SimulatedUnit::Branche(bool branche) {
  Rattrape();
  acquisition_.Calcule();
  if (branche && !branche_) MiseSousTension();
  if (!branche) {
    acquisition_.Arrete();
    sorties_ = {};
    SuitSortie(1, false);
    SuitSortie(2, false);
  }
  branche_ = branche;
}

void SimulatedUnit::FixeModeTemps(ModeTemps mode) {
  Rattrape();
  modeTemps_ = mode;
  origineSimulee_ = maintenant_;
  origineHorlogeNs_ = HorlogeNs();
}

void SimulatedUnit::Rattrape() {
  if (modeTemps_ != ModeTemps::Reel) return;
  // 80 ticks a microsecond: 2 ticks every 25 ns.
  const std::int64_t ecoule = std::max<std::int64_t>(HorlogeNs() - origineHorlogeNs_, 0);
  const std::int64_t ticks = ecoule / 25 * 2 + (ecoule % 25) * 2 / 25;
  AvanceJusqua(ticks >= kTicksMax - origineSimulee_ ? kTicksMax : origineSimulee_ + ticks);
}

std::int64_t SimulatedUnit::Maintenant() {
  Rattrape();
  return maintenant_;
}

std::size_t SimulatedUnit::ValeursEnFifo() {
  Rattrape();
  return acquisition_.EnAttente();
}

bool SimulatedUnit::DebordementFifo() {
  Rattrape();
  return acquisition_.Deborde();
}

void SimulatedUnit::FixeSignal(std::int32_t entree, std::int32_t forme, double amplitude,
                               double frequence, double phase, double decalage) {
  Rattrape();
  acquisition_.Calcule();  // the values due were taken with the signals as they were
  signaux_.Fixe(entree, forme, amplitude, frequence, phase, decalage);
}

void SimulatedUnit::AvanceJusqua(std::int64_t tick) {
  // Never backward; a step of zero still takes the samples due now.
  tick = std::clamp(tick, maintenant_, kTicksMax);
  acquisition_.AvanceJusqua(tick);
  maintenant_ = tick;
}

std::uint8_t SimulatedUnit::BrochesPortB() const {
  // Each half shows the unit's latch when it is an output, the outside levels when an input.
  const std::uint8_t sens = registres_.Lit(ql7::reg::PortBSens);
  const std::uint8_t verrou = registres_.Lit(ql7::reg::PortBValeur);
  const std::uint8_t masqueSorties =
      ((sens & 1) != 0 ? 0x0F : 0x00) | ((sens & 2) != 0 ? 0xF0 : 0x00);
  return static_cast<std::uint8_t>((verrou & masqueSorties) | (entreesPortB_ & ~masqueSorties));
}

// ---- Signal path -----------------------------------------------------------------------------

ReglagesAcquisition SimulatedUnit::ReglagesDepuisRegistres() const {
  ReglagesAcquisition r;
  const std::uint8_t masque = registres_.Lit(ql7::reg::VoiesAA);
  // One sample per channel first (input c, or input c+4 when c is not acquired), then the
  // second inputs of the channels whose first input is acquired too.
  for (int c = 0; c < 4; ++c) {
    if ((masque & (1 << c)) != 0) {
      r.ordre.push_back(c);
    } else if ((masque & (1 << (c + 4))) != 0) {
      r.ordre.push_back(c + 4);
    }
  }
  for (int c = 0; c < 4; ++c) {
    if ((masque & (1 << c)) != 0 && (masque & (1 << (c + 4))) != 0) r.ordre.push_back(c + 4);
  }
  const auto compte = static_cast<std::int64_t>(registres_.LitMulti(ql7::reg::Skip, 5));
  r.periodeTicks = std::min(kTicksPasAcquisition * (compte + 1), kPeriodeTicksMax);
  r.nbPts = static_cast<std::int64_t>(registres_.LitMulti(ql7::reg::NbPts, 3));
  const std::uint8_t decl = registres_.Lit(ql7::reg::Declenchement);
  if ((decl & ql7::declenchement::Externe) != 0) {
    r.mode = ModeDeclenchement::Externe;
  } else if ((decl & ql7::declenchement::Seuil) != 0) {
    r.mode = ModeDeclenchement::Seuil;
  }
  // The pretrigger count includes the converter's three-instant latency.
  const auto pretrig = static_cast<std::int64_t>(registres_.LitMulti(ql7::reg::NbPtsPreTrig, 3));
  r.nbPretrig = r.mode == ModeDeclenchement::Aucun ? 0 : std::max<std::int64_t>(pretrig - 3, 0);
  r.source = (decl >> 4) & 7;
  r.montant = (decl & ql7::declenchement::Sens) != 0;
  r.seuil = std::min<int>(static_cast<int>(registres_.LitMulti(ql7::reg::SeuilTrig, 2)), 4095);
  r.hysteresis = registres_.Lit(ql7::reg::HysteresisTrig);
  r.retardExterneTicks = retardExterneTicks_;
  r.continu = (registres_.Lit(ql7::reg::Controle) & ql7::controle::Continue) != 0;
  return r;
}

int SimulatedUnit::IndexCalibreEntree(int entree) const {
  const auto mot = static_cast<std::uint32_t>(registres_.LitMulti(ql7::reg::CalEA, 3));
  return IndexCalibre(static_cast<std::uint8_t>((mot >> (3 * entree)) & 7));
}

bool SimulatedUnit::EntreeDifferentielle(int entree) const {
  return entree < 4 && (registres_.Lit(ql7::reg::ModeDiff) & (1 << entree)) != 0;
}

bool SimulatedUnit::BancCable() const {
  return std::any_of(circuits_.begin(), circuits_.end(),
                     [](const SimulatedCircuit& c) { return c.Actif(); });
}

std::uint16_t SimulatedUnit::CodeEntree(int entree, std::int64_t tick) const {
  std::uint16_t code = 0;
  CodesEntree(entree, tick, 1, 1, &code);
  return code;
}

void SimulatedUnit::CodesEntree(int entree, std::int64_t tick, std::int64_t periode,
                                std::size_t nombre, std::uint16_t* codes) const {
  const bool diff = EntreeDifferentielle(entree);
  const int calibre = IndexCalibreEntree(entree);
  const bool tramage = BancCable();
  std::array<double, kBlocTensions> volts;
  std::array<double, kBlocTensions> moins;
  std::array<double, kBlocTensions> bruit;
  for (std::size_t fait = 0; fait < nombre;) {
    const std::size_t n = std::min(nombre - fait, kBlocTensions);
    const std::int64_t t = tick + static_cast<std::int64_t>(fait) * periode;
    TensionsEntree(entree, t, periode, n, volts.data());
    if (diff) {
      TensionsEntree(entree + 4, t, periode, n, moins.data());
      for (std::size_t j = 0; j < n; ++j) volts[j] = volts[j] - moins[j];
    }
    if (tramage) {
      for (std::size_t j = 0; j < n; ++j)
        bruit[j] = ql7sim::TramageEntree(entree, t + static_cast<std::int64_t>(j) * periode);
    }
    ql7sim::CodesEntree(calibrage_, entree, calibre, diff, volts.data(), n, codes + fait,
                        tramage ? bruit.data() : nullptr);
    fait += n;
  }
}

bool SimulatedUnit::BornesTension(int entree, double& minimum, double& maximum) const {
  if (entree < 0 || entree > 7) {
    minimum = maximum = 0.0;
    return true;
  }
  switch (signaux_.Signal(entree).forme) {
    case Forme::BouclageSA1:
    case Forme::BouclageSA2: {
      const int sortie = signaux_.Signal(entree).forme == Forme::BouclageSA1 ? 1 : 2;
      // A stopped output gives 0 V; a running one stays within its ±10 V.
      if (!sorties_[static_cast<std::size_t>(sortie - 1)].enMarche) {
        minimum = maximum = 0.0;
      } else {
        minimum = -10.0;
        maximum = 10.0;
      }
      return true;
    }
    case Forme::Circuit:
      maximum = circuits_[static_cast<std::size_t>(entree)].Borne();
      minimum = -maximum;
      return true;
    default: return signaux_.Bornes(entree, minimum, maximum);
  }
}

std::optional<std::pair<int, int>> SimulatedUnit::BornesCodes(int entree) const {
  double bas = 0, haut = 0;
  if (!BornesTension(entree, bas, haut)) return std::nullopt;
  const bool diff = EntreeDifferentielle(entree);
  if (diff) {
    double basMoins = 0, hautMoins = 0;
    if (!BornesTension(entree + 4, basMoins, hautMoins)) return std::nullopt;
    bas = bas - hautMoins;
    haut = haut - basMoins;
    if (!std::isfinite(bas) || !std::isfinite(haut)) return std::nullopt;
  }
  // The converter's code never decreases as the voltage grows; its dither moves a code by one
  // at most.
  const int calibre = IndexCalibreEntree(entree);
  const int marge = BancCable() ? 1 : 0;
  const int codeBas = ql7sim::CodeEntree(calibrage_, entree, calibre, diff, bas);
  const int codeHaut = ql7sim::CodeEntree(calibrage_, entree, calibre, diff, haut);
  return std::make_pair(std::max(codeBas - marge, 0), std::min(codeHaut + marge, 4095));
}

double SimulatedUnit::TensionEntree(int entree, std::int64_t tick) const {
  double volts = 0.0;
  TensionsEntree(entree, tick, 1, 1, &volts);
  return volts;
}

void SimulatedUnit::TensionsEntree(int entree, std::int64_t tick, std::int64_t periode,
                                   std::size_t nombre, double* volts) const {
  if (entree < 0 || entree > 7) {
    std::fill(volts, volts + nombre, 0.0);
    return;
  }
  switch (signaux_.Signal(entree).forme) {
    case Forme::BouclageSA1: TensionsSortie(1, tick, periode, nombre, volts); break;
    case Forme::BouclageSA2: TensionsSortie(2, tick, periode, nombre, volts); break;
    case Forme::Circuit:
      circuits_[static_cast<std::size_t>(entree)].Tensions(tick, periode, nombre, volts);
      break;
    default: signaux_.Tensions(entree, tick, periode, nombre, volts); break;
  }
}

double SimulatedUnit::TensionSortie(int sortie, std::int64_t tick) const {
  double volts = 0.0;
  TensionsSortie(sortie, tick, 1, 1, &volts);
  return volts;
}

void SimulatedUnit::TensionsSortie(int sortie, std::int64_t tick, std::int64_t periode,
                                   std::size_t nombre, double* volts) const {
  std::fill(volts, volts + nombre, 0.0);
  if (sortie < 1 || sortie > 2) return;
  const EtatSortie& etat = sorties_[static_cast<std::size_t>(sortie - 1)];
  if (!etat.enMarche) return;
  // The table of output 1 starts at 0, the table of output 2 ends at the top of the memory.
  const std::uint8_t regNbPts = sortie == 1 ? ql7::reg::SA1NbPts : ql7::reg::SA2NbPts;
  const std::uint8_t regSkip = sortie == 1 ? ql7::reg::SA1Skip : ql7::reg::SA2Skip;
  const auto n = std::min<std::int64_t>(static_cast<std::int64_t>(registres_.LitMulti(regNbPts, 3)),
                                        ql7::kTailleMemoireSortie);
  if (n <= 0) return;
  const auto compte = static_cast<std::int64_t>(registres_.LitMulti(regSkip, 5));
  const std::int64_t periodeSortie = std::min(kTicksPasSortie * (compte + 1), kPeriodeTicksMax);
  const bool monocoup = (registres_.Lit(ql7::reg::SAMonocoup) & (sortie == 1 ? 1 : 2)) != 0;
  const std::int64_t base = sortie == 1 ? 0 : ql7::kTailleMemoireSortie - n;
  const ql7sim::ConvertisseurSortie convertisseur(calibrage_, sortie - 1);
  // The sample played at an index of the table's run (a one-shot table holds its last one).
  // A sample is held for many instants: the last one converted is kept.
  std::int64_t dernierIndex = -1;
  double derniereValeur = 0.0;
  const auto valeur = [&](std::int64_t k) {
    if (k < 0) return 0.0;  // stopped before the start
    k = monocoup ? std::min(k, n - 1) : k % n;
    if (k != dernierIndex) {
      dernierIndex = k;
      derniereValeur = convertisseur.Tension(memoire_.Mot(base + k));
    }
    return derniereValeur;
  };
  for (std::size_t j = 0; j < nombre; ++j) {
    const std::int64_t t = tick + static_cast<std::int64_t>(j) * periode;
    if (t < etat.depart) continue;
    const std::int64_t index = (t - etat.depart) / periodeSortie;
    // Each sample is held for its step; an instant on the edge between two samples reads the
    // middle of the edge, so that inputs taken on the edges see the held output's half-step lag
    // as a circuit driven by it does, and not the table's values ahead of it.
    volts[j] = index >= 1 && (t - etat.depart) % periodeSortie == 0
                   ? (valeur(index - 1) + valeur(index)) / 2.0
                   : valeur(index);
  }
}

void SimulatedUnit::TableSortie(int sortie, std::vector<double>& table, std::int64_t& periodeTicks,
                                bool& monocoup) const {
  const std::uint8_t regNbPts = sortie == 1 ? ql7::reg::SA1NbPts : ql7::reg::SA2NbPts;
  const std::uint8_t regSkip = sortie == 1 ? ql7::reg::SA1Skip : ql7::reg::SA2Skip;
  const auto n = std::min<std::int64_t>(static_cast<std::int64_t>(registres_.LitMulti(regNbPts, 3)),
                                        ql7::kTailleMemoireSortie);
  const auto compte = static_cast<std::int64_t>(registres_.LitMulti(regSkip, 5));
  periodeTicks = std::min(kTicksPasSortie * (compte + 1), kPeriodeTicksMax);
  monocoup = (registres_.Lit(ql7::reg::SAMonocoup) & (sortie == 1 ? 1 : 2)) != 0;
  table.resize(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
  const std::int64_t base = sortie == 1 ? 0 : ql7::kTailleMemoireSortie - n;
  const ql7sim::ConvertisseurSortie convertisseur(calibrage_, sortie - 1);
  for (std::size_t j = 0; j < table.size(); ++j)
    table[j] = convertisseur.Tension(memoire_.Mot(base + static_cast<std::int64_t>(j)));
}

void SimulatedUnit::SuitSortie(int sortie, bool demarre) {
  bool tableFaite = false;
  std::int64_t periode = 1;
  bool monocoup = false;
  for (SimulatedCircuit& c : circuits_) {
    if (!c.Actif() || c.Sortie() != sortie) continue;
    if (!demarre) {
      c.Arrete(maintenant_);
      continue;
    }
    // The table is built once for all the circuits that the output drives.
    if (!tableFaite) TableSortie(sortie, tableSortie_, periode, monocoup);
    tableFaite = true;
    c.Demarre(maintenant_, tableSortie_, periode, monocoup);
  }
}

bool SimulatedUnit::FixeCircuit(std::int32_t entree, std::int32_t genre, std::int32_t sortie,
                                double resistance, double valeur) {
  if (entree < 0 || entree > 7) return false;
  Rattrape();
  acquisition_.Calcule();  // the values due were taken with the input as it was
  SimulatedCircuit& c = circuits_[static_cast<std::size_t>(entree)];
  if (genre == 0) {
    c.Retire();
    signaux_.RetablitDefaut(entree);
    return true;
  }
  if (!c.Fixe(genre, sortie, resistance, valeur)) return false;
  signaux_.FixeCircuit(entree);
  // An output already playing drives the circuit from now on, from rest.
  if (sorties_[static_cast<std::size_t>(sortie - 1)].enMarche) {
    std::int64_t periode = 1;
    bool monocoup = false;
    TableSortie(sortie, tableSortie_, periode, monocoup);
    c.Demarre(maintenant_, tableSortie_, periode, monocoup);
  }
  return true;
}

double SimulatedUnit::FrequenceSortie(int sortie) {
  if (sortie < 1 || sortie > 2 || !sorties_[static_cast<std::size_t>(sortie - 1)].enMarche)
    return 0.0;
  std::int64_t periode = 1;
  bool monocoup = false;
  TableSortie(sortie, tableSortie_, periode, monocoup);
  const std::vector<double>& table = tableSortie_;
  if (table.size() < 2) return 0.0;
  // Whole periods of the table: its upward crossings of its middle level, taken around the
  // loop the output plays.
  const auto [bas, haut] = std::minmax_element(table.begin(), table.end());
  const double milieu = (*bas + *haut) / 2.0;
  std::size_t montees = 0;
  for (std::size_t j = 0; j < table.size(); ++j) {
    const double avant = table[(j + table.size() - 1) % table.size()];
    if (avant < milieu && table[j] >= milieu) ++montees;
  }
  return static_cast<double>(montees) /
         (EnSecondes(periode) * static_cast<double>(table.size()));
}

SimulatedUnit& Unite() {
  static SimulatedUnit unite;
  return unite;
}

}  // namespace ql7sim
