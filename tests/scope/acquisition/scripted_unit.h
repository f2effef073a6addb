#pragma once
// The test harness of the acquisition loop: a scripted unit, a clock whose event pump runs
// scripted user actions at a chosen frame and read, and the bench that puts them together with
// the recording host (recording_acquisition_host.h) and the engine.
//
// The scripted unit implements the operations and fields the loop uses. Per frame, LireFifo
// follows a script of results (word counts, 0, negative codes); once a frame's script is used
// up, the rest of the frame comes in blocks. The words are the codes of a signal source per
// input (12-bit codes shifted left by 4), interleaved in the unit's order (idxTraitt).
#include <QString>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "platform/time_seam.h"
#include "scope/acquisition/acquisition_engine.h"
#include "tests/scope/acquisition/recording_acquisition_host.h"
#include "tests/support/fake_time.h"

namespace testing_support {

using TSource = std::function<double(double t)>;

inline TSource Sinus(double amplitude, double frequence, double decalage = 0) {
  return [=](double t) { return decalage + amplitude * std::sin(2 * M_PI * frequence * t); };
}
inline TSource Carre(double amplitude, double frequence) {
  return [=](double t) {
    const double phase = t * frequence - std::floor(t * frequence);
    return phase < 0.5 ? amplitude : -amplitude;
  };
}
inline TSource Continu(double valeur) {
  return [=](double) { return valeur; };
}
// A source given point by point (sample index → volts), for exact expectations.
inline TSource Rampe(double pas, double dt) {
  return [=](double t) { return pas * std::round(t / dt); };
}

class TCentraleScriptee : public TCentrale {
 public:
  // ±10 V over 12 bits: volts = (code - 2048) × 10 / 2048.
  static constexpr double kVoltsParCode = 10.0 / 2048.0;
  static int CodeDe(double volts) {
    const long c = std::lround(volts / kVoltsParCode) + 2048;
    return static_cast<int>(std::clamp<long>(c, 0, 4095));
  }
  static double VoltsDe(int code) { return (code - 2048) * kVoltsParCode; }

  explicit TCentraleScriptee(int nbVoies = 2, std::int64_t nbPts = 100, double dt = 1e-4)
      : TCentrale(0) {
    nomCentrale = QStringLiteral("QL7 scriptée");
    typeCentrale = 4;
    CentraleInstallee = true;
    CentralePresente = true;
    VoiesX.resize(8);
    for (TVoie& v : VoiesX) DecritTension(v.cap, QStringLiteral("u"));
    VoiesRDesCanaux = {0, 1, 2, 3};
    nbVoiesSignaux = nbVoies;
    for (int i = 0; i < nbVoies; ++i) {
      idxTraitt.push_back(i);
      OrdreTraitt.push_back(i);
    }
    nbPts0X = nbPts;
    dt0X = dt;
    dureeTotale0X = static_cast<double>(nbPts) * dt;
    tSleepFifo = 10;
    NbPtsFifo = 256;
    tRemanence = 0.15;
    sources.fill(Continu(0));
  }

  std::array<TSource, 8> sources;              // by input number, volts over time
  std::map<int, std::vector<int>> scripts;     // frame → LireFifo results
  int lecturesAttente = 0;                     // zeros before data in a frame without script
  int bloc = 256;                              // words of one automatic read
  int resultatApresFin = 0;                    // LireFifo once the frame is delivered
  std::deque<bool> presences;                  // results of the next Presente calls
  bool presenceParDefaut = true;
  bool synchro = true;
  double dtPretrigScript = 0;
  float kAuto = 0.8f;
  bool tempsReel = true;  // the signals move with the clock (else every frame starts at t = 0)
  bool pompeALaPreparation = false;  // prepareTousPRX lets the window system run

  std::vector<std::string> journal;
  int trameCourante = -1;
  int lectureCourante = 0;
  std::int64_t motsLivres = 0;
  double debutTrame = 0;

  std::uint16_t Mot(std::int64_t w) const {
    const int m = static_cast<int>(idxTraitt.size());
    const std::int64_t j = w / m;
    const int p = static_cast<int>(w % m);
    int entree = 0;
    for (std::size_t i = 0; i < idxTraitt.size(); ++i)
      if (idxTraitt[i] == p) entree = OrdreTraitt[i];
    const double t = debutTrame + static_cast<double>(j) * dt0X;
    return static_cast<std::uint16_t>(CodeDe(sources[static_cast<std::size_t>(entree)](t)) << 4);
  }

  double Ux(int, int vNum) override { return VoltsDe(vNum); }
  void Reset() override { journal.emplace_back("Reset"); }
  void RecupereCalibration() override { journal.emplace_back("RecupereCalibration"); }
  void MAJCalibrage() override { journal.emplace_back("MAJCalibrage"); }
  void prepareTousPRX(bool applique) override {
    journal.push_back(std::string("prepareTousPRX(") + (applique ? "1" : "0") + ")");
    // A unit that lets the window system run while its settings settle (the Telmar unit).
    if (pompeALaPreparation) platform::ProcessMessages();
  }
  void prepareTousPRXSA(int SA, bool) override { journal.push_back("prepareTousPRXSA(" + std::to_string(SA) + ")"); }
  bool prepareInterfacePourAcq(bool) override { journal.emplace_back("prepareInterfacePourAcq"); return true; }
  void prepareInterfaceSA(int SA) override { journal.push_back("prepareInterfaceSA(" + std::to_string(SA) + ")"); }
  void declencheSA(int SA) override { journal.push_back("declencheSA(" + std::to_string(SA) + ")"); }
  void ReprepareEmission(int mg, int) override { journal.push_back("ReprepareEmission(" + std::to_string(mg) + ")"); }
  int TailleTransfertFifo(int t) override { journal.push_back("TailleTransfertFifo(" + std::to_string(t) + ")"); return t; }
  void ViderFifo() override { journal.emplace_back("ViderFifo"); }
  void setModeDeclenchement(int m, bool applique) override {
    modeDecl = m;
    journal.push_back("setModeDeclenchement(" + std::to_string(m) + "," + (applique ? "1" : "0") + ")");
  }
  float filtreUSeuilAuto() override { return kAuto; }
  bool synchroDisponible() override { return synchro; }
  void getDTPretrig() override { dtPretrig = dtPretrigScript; }
  bool memesParametresTemporels() override { return false; }
  void memoriseParametresTemporels() override {}
  QString getIntituleVoieSimplifie(int numV) override { return QStringLiteral("EA%1").arg(numV); }
  bool Presente() override {
    bool p = presenceParDefaut;
    if (!presences.empty()) {
      p = presences.front();
      presences.pop_front();
    }
    journal.push_back(std::string("Presente=") + (p ? "1" : "0"));
    return p;
  }
  void declencheAcq() override {
    ++trameCourante;
    lectureCourante = 0;
    motsLivres = 0;
    debutTrame = tempsReel ? static_cast<double>(platform::GetTickCount()) / 1000.0 : 0.0;
    acqPeriodiqueEnCours = true;
    if (chronometre) chronometre->Declenche();
    journal.emplace_back("declencheAcq");
  }
  void arreteAcq() override {
    acqPeriodiqueEnCours = false;
    journal.emplace_back("arreteAcq");
  }
  int LireFifo(TPtrFifoQL7 tampon) override {
    const std::size_t k = static_cast<std::size_t>(lectureCourante++);
    const auto m = static_cast<std::int64_t>(idxTraitt.size());
    int res;
    const auto it = scripts.find(trameCourante);
    if (it != scripts.end() && k < it->second.size()) {
      res = it->second[k];
    } else if (it == scripts.end() && static_cast<int>(k) < lecturesAttente) {
      res = 0;
    } else {
      const std::int64_t restant = nbPts0X * m - motsLivres;
      const int parBloc = static_cast<int>(std::max<std::int64_t>(1, bloc / m * m));
      res = restant <= 0 ? resultatApresFin : static_cast<int>(std::min<std::int64_t>(parBloc, restant));
    }
    if (res > 0) {
      for (int w = 0; w < std::min(res, 256); ++w) (*tampon)[static_cast<std::size_t>(w)] = Mot(motsLivres + w);
      motsLivres += res;
    }
    journal.push_back("LireFifo=" + std::to_string(res));
    return res;
  }
  std::size_t Compte(const std::string& entree) const {
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entree));
  }
};

// The fake clock, plus user actions at a chosen frame and read of the scripted unit: an action
// runs in the first event pump after that read.
class THorlogeScriptee final : public platform::TimeSource {
 public:
  explicit THorlogeScriptee(const TCentraleScriptee& unite) : unite_(unite), guard_(*this) {}
  FakeTimeSource fake;

  void aLecture(int trame, int lecture, std::function<void()> action) {
    actions_.push_back({trame, lecture, std::move(action), false});
  }
  std::int64_t tickCountMs() override { return fake.tickCountMs(); }
  std::int64_t performanceCounter() override { return fake.performanceCounter(); }
  std::int64_t performanceFrequency() override { return fake.performanceFrequency(); }
  void sleepMs(std::int64_t ms) override { fake.sleepMs(ms); }
  void processEvents() override {
    fake.processEvents();
    for (auto& a : actions_) {
      if (a.fait) continue;
      if (unite_.trameCourante > a.trame ||
          (unite_.trameCourante == a.trame && unite_.lectureCourante >= a.lecture)) {
        a.fait = true;
        a.action();
      }
    }
  }
  bool toutesFaites() const {
    return std::all_of(actions_.begin(), actions_.end(), [](const Action& a) { return a.fait; });
  }

 private:
  struct Action {
    int trame;
    int lecture;
    std::function<void()> action;
    bool fait;
  };
  const TCentraleScriptee& unite_;
  std::vector<Action> actions_;
  platform::ScopedTimeSource guard_;
};

// A sweep record of m channels and n points per frame, sampled every dt.
inline void PrepareEnregistrementBalayage(TDonnees& dm, int m, std::int64_t n, double dt) {
  dm.modeGeneral = 0;
  dm.VM.assign(static_cast<std::size_t>(m), TVoieMesuree{});
  for (TVoieMesuree& vm : dm.VM) PrepareTrames(vm, n, n);
  dm.nbVM = m;
  dm.nbPtsDo = {n, n};
  dm.dtDo = dt;
  dm.dureeTotaleDo = static_cast<double>(n) * dt;
}

// A spectrum record of m channels: a transform window of nbEch samples, frames of nbPts
// samples every dt.
inline void PrepareEnregistrementSpectre(TDonnees& dm, int m, int nbEch, std::int64_t nbPts, double dt) {
  dm.modeGeneral = 2;
  dm.VMS.assign(static_cast<std::size_t>(m), TVoieMesureeSpectre{});
  for (TVoieMesureeSpectre& v : dm.VMS) {
    PrepareTrames(v, nbEch);
    v.SPAmpl.assign(static_cast<std::size_t>(nbEch), 0.0);
  }
  dm.nbVMS = dm.nbCDS = m;
  dm.CDS.clear();
  for (int i = 0; i < m; ++i) dm.CDS.push_back(i);
  dm.nbEchDo = nbEch;
  dm.nbPtsDoS = nbPts;
  dm.dtDoS = dt;
  dm.dureeTotaleDoSX = static_cast<double>(nbPts) * dt;
  dm.pasFDo = 1.0 / (nbEch * dt);
}

// Unit, clock, host and engine of one test, set for a fast sweep of m channels.
struct TBancAcquisition {
  explicit TBancAcquisition(int m = 2, std::int64_t n = 100, double dt = 1e-4)
      : unite(m, n, dt), horloge(unite), moteur(DM1, hote) {
    PrepareEnregistrementBalayage(DM1, m, n, dt);
    moteur.unite = &unite;
    for (int i = 0; i < m; ++i) moteur.CnxActifsBalXY.push_back(i);
    moteur.modeBalayage = 1;
  }
  TCentraleScriptee unite;
  THorlogeScriptee horloge;
  TDonnees DM1;
  THoteEnregistreur hote;
  TMoteurAcquisition moteur;
};

}  // namespace testing_support
