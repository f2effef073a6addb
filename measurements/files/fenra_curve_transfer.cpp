/*
 * Turns the selected series of a record into pairs of curves and sends them one by one to Fenra,
 * starting that program when needed. TransfertFenraPro drives everything: it checks the selection,
 * makes sure a peer is there, then lets PourChaqueCourbeFenra pick the builder for the record's
 * mode. The builders know nothing of the bus: they hand each pair to a callback, which serialises
 * it with MessageCourbesFenra, sends it and returns false to stop the walk. The broadcast lock and
 * the library flags in TCoordinationFenra are shared with the rest of the program, so the order in
 * which they are set and cleared matters.
 */
#include "measurements/files/fenra_curve_transfer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "measurements/files/export_texts.h"
#include "platform/time_seam.h"
#include "scope/screen/label_texts.h"
#include "shell/broadcast.h"
#include "shell/fenra_coordination.h"

namespace {

constexpr int kLongueurUnite = 38;
const QString kNomFenraMessages = QStringLiteral("FENRAPRO");
const QString kNomProgrammeFenra = QStringLiteral("Pelmorax");

TCourbe_Fenra_1D Courbe(const QString& nom, TUniteFenra unite, std::size_t n) {
  TCourbe_Fenra_1D c;
  c.Nom = nom;
  c.Unite = unite;
  c.Data.reserve(n);
  return c;
}

// The abscissa k * pas for k = 0 .. n - 1.
TCourbe_Fenra_1D AbscisseReguliere(const QString& nom, TUniteFenra unite, double pas, std::size_t n) {
  TCourbe_Fenra_1D c = Courbe(nom, unite, n);
  // Each value is a product, not a running sum, so the rounding error does not build up along a
  // long curve.
  for (std::size_t k = 0; k < n; ++k) c.Data.push_back(static_cast<double>(k) * pas);
  return c;
}

// Tells whether a stored index may be used on its series list; the curve builders skip an entry
// that fails and go on with the next one.
template <typename Serie>
bool SerieDe(const std::vector<Serie>& series, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < series.size();
}

// The selection list within its count.
std::size_t Selectionnees(const TArrayOfInteger& liste, std::int32_t nombre) {
  // The negative count is raised to 0 before the cast: -1 turned into an unsigned size would be
  // huge and let the whole list through.
  return std::min(liste.size(), static_cast<std::size_t>(std::max(nombre, 0)));
}

// All the series share one sample range and one abscissa. The range is bounded by the shortest
// listed series, which is what makes the unchecked reads of tvA[0] below stay inside the arrays.
bool CourbesBalayage(const TDonnees& dm, float t0, long double tFin, const TEnvoiCourbe& envoie) {
  const int nbSeries = static_cast<int>(Selectionnees(dm.VD, dm.nbVD));
  const TIntervalleEchantillons e = IntervalleEchantillons(t0, tFin, dm.dtDo, EchantillonsDisponibles(dm, nbSeries));
  const std::size_t n = e.nombre() > 0 ? static_cast<std::size_t>(e.nombre()) : 0;
  // The abscissa restarts at 0 whatever the span: samples 200 to 299 with dtDo = 0.001 go out with
  // the times 0 to 0.099.
  const TCourbe_Fenra_1D abscisse = AbscisseReguliere(TextesUI[508], TUniteFenra::Seconde, dm.dtDo, n);
  for (int j = 0; j < nbSeries; ++j) {
    const std::int32_t v = dm.VD[static_cast<std::size_t>(j)];
    if (!SerieDe(dm.VM, v)) continue;
    const TVoieMesuree& serie = dm.VM[static_cast<std::size_t>(v)];
    TCourbe_Fenra_1D ordonnee = Courbe(NomCourbeFenra(serie.sEnteteVMX, {}, {}, false), TUniteFenra::Volt, n);
    for (std::size_t k = 0; k < n; ++k)
      ordonnee.Data.push_back(serie.tvA[0][static_cast<std::size_t>(e.premier) + k]);
    if (!envoie(abscisse, ordonnee)) return false;
  }
  return true;
}

bool CourbesSpectre(const TDonnees& dm, const TEnvoiCourbe& envoie) {
  // The last stored point is left out: nbPtsDoS = 1025 gives 1024 signal samples and m = 512
  // frequency bins. A count of 0 is raised to 0 samples instead of -1, which the later casts to an
  // unsigned size could not take.
  const std::int64_t nSignal = std::max<std::int64_t>(dm.nbPtsDoS - 1, 0);
  const std::size_t m = static_cast<std::size_t>(nSignal / 2);
  const QString frequence = QStringLiteral("Fréquence");
  for (std::size_t j = 0; j < Selectionnees(dm.CDS, dm.nbCDS); ++j) {
    const std::int32_t s = dm.CDS[j];
    if (!SerieDe(dm.VMS, s)) continue;
    const TVoieMesureeSpectre& spectre = dm.VMS[static_cast<std::size_t>(s)];
    // A signal array shorter than the record's count shortens its curve, and the abscissa below is
    // built with the same n so that both records hold as many values.
    const std::size_t n = std::min(static_cast<std::size_t>(nSignal), spectre.tvA[0].size());
    TCourbe_Fenra_1D signal = Courbe(NomCourbeFenra(spectre.sEnteteVMS, TextesUI[536], {}, false), TUniteFenra::Volt, n);
    signal.Data.assign(spectre.tvA[0].begin(), spectre.tvA[0].begin() + static_cast<std::ptrdiff_t>(n));
    if (!envoie(AbscisseReguliere(TextesUI[508], TUniteFenra::Seconde, dm.dtDoS, n), signal)) return false;
    // The amplitudes must hold more than m values, so with m = 512 at least 513. Otherwise both
    // the amplitude and the phase of this series are skipped, while its signal has already gone.
    if (spectre.SPAmpl.size() <= m) continue;
    const TCourbe_Fenra_1D abscisse = AbscisseReguliere(frequence, TUniteFenra::Hertz, dm.pasFDo, m);
    TCourbe_Fenra_1D amplitude = Courbe(NomCourbeFenra(spectre.sEnteteVMS, TextesUI[537], {}, false), TUniteFenra::Volt, m);
    amplitude.Data.assign(spectre.SPAmpl.begin(), spectre.SPAmpl.begin() + static_cast<std::ptrdiff_t>(m));
    if (!envoie(abscisse, amplitude)) return false;
    // A phase array shorter than the amplitudes is not read past its end.
    if (spectre.SPPhiX.size() < m) continue;
    TCourbe_Fenra_1D phase = Courbe(NomCourbeFenra(spectre.sEnteteVMS, TextesUI[538], {}, false), TUniteFenra::Radian, m);
    phase.Data.assign(spectre.SPPhiX.begin(), spectre.SPPhiX.begin() + static_cast<std::ptrdiff_t>(m));
    if (!envoie(abscisse, phase)) return false;
  }
  return true;
}

// One quantity of the Bode and impedance points: its catalogue suffix, bars, unit and value.
template <typename Point>
struct TGrandeurPoints {
  // Index into TextesUI of the text appended to the curve's name.
  int entreeSuffixe;
  bool sansBarres;
  TUniteFenra unite;
  // A pointer to member, so that CourbesPoints can read a different field for each quantity and
  // serve both the Bode and the impedance point types.
  float Point::*valeur;
};

// The points measured without error, counted from the points themselves: the stored count of
// valid points may disagree with them.
template <typename Point, std::size_t N>
bool CourbesPoints(const std::vector<Point>& points, std::int32_t nbPoints, const QString& entete,
                   const std::array<TGrandeurPoints<Point>, N>& grandeurs, const TEnvoiCourbe& envoie) {
  // Holds pointers into `points`, valid as long as that vector is not changed during the walk.
  // Filtering once keeps the abscissa and all the ordinates aligned: if point 1 of 4 has an error,
  // each curve has the 3 values of points 0, 2 and 3.
  std::vector<const Point*> valides;
  const std::size_t total = std::min(points.size(), static_cast<std::size_t>(std::max(nbPoints, 0)));
  for (std::size_t k = 0; k < total; ++k)
    if (points[k].err == 0) valides.push_back(&points[k]);
  TCourbe_Fenra_1D abscisse = Courbe(QStringLiteral("Fréquence"), TUniteFenra::Hertz, valides.size());
  for (const Point* p : valides) abscisse.Data.push_back(p->fr2);
  for (const TGrandeurPoints<Point>& g : grandeurs) {
    TCourbe_Fenra_1D ordonnee = Courbe(NomCourbeFenra(entete, {}, TextesUI[g.entreeSuffixe], g.sansBarres), g.unite,
                                       valides.size());
    for (const Point* p : valides) ordonnee.Data.push_back(p->*g.valeur);
    if (!envoie(abscisse, ordonnee)) return false;
  }
  return true;
}

bool CourbesBode(const TDonnees& dm, const TEnvoiCourbe& envoie) {
  // The order of the rows is the order of sending. The values go out as stored, with no conversion
  // to the phase unit chosen for display.
  static const std::array<TGrandeurPoints<TEBode>, 3> kGrandeurs{{{738, true, TUniteFenra::SansUnite, &TEBode::tr},
                                                                   {739, false, TUniteFenra::Decibel, &TEBode::db},
                                                                   {740, false, TUniteFenra::Radian, &TEBode::phi}}};
  for (std::size_t j = 0; j < Selectionnees(dm.CDB, dm.nbCDB); ++j) {
    if (!SerieDe(dm.CMB, dm.CDB[j])) continue;
    const TSerieBode& s = dm.CMB[static_cast<std::size_t>(dm.CDB[j])];
    if (!CourbesPoints(s.VBode, s.nbVBode, s.sEnteteCMB, kGrandeurs, envoie)) return false;
  }
  return true;
}

bool CourbesImpedance(const TDonnees& dm, const TEnvoiCourbe& envoie) {
  // The rows follow the order of sending, which is not the numeric order of the catalogue entries:
  // the logarithm (836) goes before the phase (835).
  static const std::array<TGrandeurPoints<TEZ>, 3> kGrandeurs{{{834, true, TUniteFenra::Ohm, &TEZ::ZZ},
                                                                {836, true, TUniteFenra::SansUnite, &TEZ::LogZZ},
                                                                {835, false, TUniteFenra::Radian, &TEZ::phi}}};
  for (std::size_t j = 0; j < Selectionnees(dm.CDZ, dm.nbCDZ); ++j) {
    if (!SerieDe(dm.CMZ, dm.CDZ[j])) continue;
    const TSerieZ& s = dm.CMZ[static_cast<std::size_t>(dm.CDZ[j])];
    if (!CourbesPoints(s.VZ, s.nbVZ, s.sEnteteCMZ, kGrandeurs, envoie)) return false;
  }
  return true;
}

// Copies the bytes as they lie in memory, so the caller must have put multi-byte values in
// little-endian order beforehand.
void Ajoute(QByteArray& tampon, const void* octets, qsizetype taille) {
  tampon.append(static_cast<const char*>(octets), taille);
}

// The hourglass for the time of the transfer, put back on every way out.
class TSablierFenra {
 public:
  explicit TSablierFenra(THoteTransfertFenra& hote) : hote_(hote) { hote_.Sablier(true); }
  ~TSablierFenra() { hote_.Sablier(false); }
  // Not copyable: a second object would call Sablier(false) twice for a single Sablier(true).
  TSablierFenra(const TSablierFenra&) = delete;
  TSablierFenra& operator=(const TSablierFenra&) = delete;

 private:
  THoteTransfertFenra& hote_;
};

bool UneBibliothequeFenra(const TCoordinationFenra& c) {
  return c.QL7Chargee || c.TELMARChargee || c.K4Chargee || c.PCIChargee || c.ZolbChargee;
}

// Starts Fenra and waits for its driver library; false when none was seen.
bool DemarreFenra(TLienFenra& lien, THoteTransfertFenra& hote) {
  TCoordinationFenra& c = lien.coordination;
  // Set before the launch and cleared here on failure; after a success without a release request
  // it stays set until TransfertFenraPro clears it.
  c.bloqueBroadCast = true;
  hote.Message(FormateTexte(TextesUI[518], {kNomFenraMessages}));
  hote.LanceFenra(lien.cheminFenraPro);
  platform::ProcessMessages();
  // At most 30 polls of 500 ms, about 15 s, ended early as soon as a library is seen. Messages are
  // processed between the waits so that the program keeps responding and the bus can be served.
  for (int i = 0; i < kSondagesFenra; ++i) {
    platform::Sleep(kAttenteSondageFenraMs);
    platform::ProcessMessages();
    c.DetecteCentraleFenra();
    if (UneBibliothequeFenra(c)) break;
  }
  // This wait is made in both cases, library seen or polls exhausted, so a start takes at least
  // 2.5 s.
  platform::Sleep(kAttenteFinaleFenraMs);
  platform::ProcessMessages();
  // The loop can end by its break or by running out of polls; the flags themselves tell which.
  if (!UneBibliothequeFenra(c)) {
    hote.Avertissement(FormateTexte(TextesUI[535], {QStringLiteral("\r\n")}));
    c.bloqueBroadCast = false;
    return false;
  }
  const int t = lien.typeCentraleActive;
  // The release is asked for only when the library Fenra loaded matches the type of the active
  // unit. The PCI and Zolb libraries count as a sign that Fenra is ready but lead to no request.
  // The lock is lifted before BloqueCarteFenra is called; keep that order.
  if ((t == 1 && c.QL7Chargee) || (t == 2 && c.K4Chargee) || (t == 3 && c.TELMARChargee)) {
    c.bloqueBroadCast = false;
    c.BloqueCarteFenra(kNomProgrammeFenra);
  }
  return true;
}

}  // namespace

void THoteFenetreFenra::LanceFenra(const QString& chemin) {
  // Whether it started shows in the polls that follow.
  QProcess::startDetached(chemin, {});
}

void THoteFenetreFenra::Message(const QString& texte) {
  if (ligneEtat_ == nullptr) return;
  ligneEtat_->setText(texte);
  // The transfer runs on without returning to the event loop, so a plain setText might not show
  // until the end.
  ligneEtat_->repaint();
}

void THoteFenetreFenra::Avertissement(const QString& texte) {
  QMessageBox boite(QMessageBox::Warning, QString(), texte, QMessageBox::Ok, fenetre_);
  boite.setObjectName(QStringLiteral("BoiteErreur"));
  boite.exec();
}

void THoteFenetreFenra::Sablier(bool actif) {
  // Qt keeps override cursors on a stack: each call with true needs its own call with false, or
  // the hourglass stays.
  if (actif)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// SansUnite leaves the switch for the last return, as would a value outside the enumeration. The
// switch has no default label, so a compiler that checks enumerations can point out a unit added
// without an identifier.
QString IdentifiantUnite(TUniteFenra unite) {
  switch (unite) {
    case TUniteFenra::Seconde: return QStringLiteral("{69405710-DA29-48F9-BF51-15267642CEF1}");
    case TUniteFenra::Volt: return QStringLiteral("{BE8C061A-92EB-4234-8DAD-CA2018A2143C}");
    case TUniteFenra::Hertz: return QStringLiteral("{0B40F490-1268-4841-8022-0945716C5EA8}");
    case TUniteFenra::Decibel: return QStringLiteral("{566FDDC9-57E6-49C4-B922-EC769D1BD5EE}");
    case TUniteFenra::Radian: return QStringLiteral("{06546A82-1E7C-49D0-9C4B-BC7BF5F468CB}");
    case TUniteFenra::Ohm: return QStringLiteral("{395567C6-09D3-43F5-95E1-36A19F1C2A00}");
    case TUniteFenra::SansUnite: break;
  }
  return QStringLiteral("{00000000-0000-0000-0000-000000000000}");
}

// Two headers of 123 bytes and two doubles per point: n = 100 gives 246 + 1600 = 1846 bytes.
qsizetype TailleMessageCourbes(qsizetype n) { return 2 * kTailleEnteteCourbe + 16 * n; }

void EcritCourbe(QByteArray& tampon, const TCourbe_Fenra_1D& courbe) {
  // The name: 40 code units, zero-filled; a pair of surrogates is never cut in two.
  std::array<char16_t, kLongueurNomCourbe> nom{};
  qsizetype longueur = std::min<qsizetype>(courbe.Nom.size(), kLongueurNomCourbe);
  if (longueur == kLongueurNomCourbe && courbe.Nom.size() > kLongueurNomCourbe &&
      courbe.Nom.at(longueur - 1).isHighSurrogate())
    --longueur;
  for (qsizetype i = 0; i < longueur; ++i) nom[static_cast<std::size_t>(i)] = qToLittleEndian(courbe.Nom.at(i).unicode());
  // The whole array goes out, 80 bytes whatever the length of the name, which keeps the offsets of
  // the following fields fixed.
  Ajoute(tampon, nom.data(), sizeof nom);
  const QByteArray unite = IdentifiantUnite(courbe.Unite).toLatin1();
  tampon.append(static_cast<char>(kLongueurUnite));
  // Cut or padded to exactly the length announced by the byte before it, so that the count always
  // starts at offset 119.
  tampon.append(unite.left(kLongueurUnite).leftJustified(kLongueurUnite, '\0'));
  const std::int32_t n = qToLittleEndian(static_cast<std::int32_t>(courbe.Data.size()));
  Ajoute(tampon, &n, sizeof n);
  for (const double v : courbe.Data) {
    std::uint64_t bits = 0;
    // The bits are copied into an integer because the byte order is swapped on integers; memcpy
    // does this without breaking the aliasing rules.
    std::memcpy(&bits, &v, sizeof bits);
    bits = qToLittleEndian(bits);
    Ajoute(tampon, &bits, sizeof bits);
  }
}

QByteArray MessageCourbesFenra(const TCourbe_Fenra_1D& abscisse, const TCourbe_Fenra_1D& ordonnee) {
  QByteArray message;
  // Sized for the longer of the two curves. This only saves reallocations: the length of the
  // message comes from what EcritCourbe appends.
  message.reserve(TailleMessageCourbes(static_cast<qsizetype>(std::max(abscisse.Data.size(), ordonnee.Data.size()))));
  EcritCourbe(message, abscisse);
  EcritCourbe(message, ordonnee);
  return message;
}

// The cleaning applies to the header alone, but the replacements run on the joined name, so they
// reach the prefix and suffix too. The header "E1/[U-1]|" with no prefix or suffix becomes "U-1|",
// then "U_1|", and "U_1" with `sansBarres`. The cut comes last, after the removals have made room.
QString NomCourbeFenra(const QString& entete, const QString& prefixe, const QString& suffixe, bool sansBarres) {
  QString nettoye = entete;
  SupprimeJusquaBarre(nettoye);
  SupprimeCrochets(nettoye);
  QString nom = prefixe + nettoye + suffixe;
  nom.replace(QLatin1Char('-'), QLatin1Char('_'));
  if (sansBarres) nom.remove(QLatin1Char('|'));
  return nom.left(kLongueurNomCourbe);
}

// The results of the walkers are dropped here: a caller that needs to know whether the walk was
// stopped must record it in its own callback, as TransfertFenraPro does.
void PourChaqueCourbeFenra(const TDonnees& dm, float t0, long double tFin, const TEnvoiCourbe& envoie) {
  switch (dm.modeGeneral) {
    case 0:
    case 1: CourbesBalayage(dm, t0, tFin, envoie); return;
    case 2: CourbesSpectre(dm, envoie); return;
    case 3: CourbesBode(dm, envoie); return;
    case 4: CourbesImpedance(dm, envoie); return;
    default: return;
  }
}

bool TransfertFenraPro(const TDonnees& dm, float t0, long double tFin, TLienFenra& lien, THoteTransfertFenra& hote) {
  // Checked before the hourglass is shown, because this check may open a warning of its own.
  if (!hote.VerifieSerieSelectionnee()) return false;
  TSablierFenra sablier(hote);
  TCoordinationFenra& c = lien.coordination;
  // A launch needs both signs to be missing: the client flag and the running process. The process
  // query is not made when the flag is already set.
  if (!c.fenraProLanceX && !lien.requetes.ProcessusEnCours(kExecutableFenra)) {
    if (!DemarreFenra(lien, hote)) return false;
  }
  // Needed for a Fenra that was already running, and after a start in which no release was asked
  // for.
  c.bloqueBroadCast = false;
  // Each message must reach a listed Fenra and be answered with 0; the first that is not ends
  // the transfer (a peer that is not listed would receive nothing and still read as success).
  bool reussi = true;
  // Captures `reussi` by reference: the answer both stops the walk and decides the final message.
  // No answer at all counts as a failure, like a non-zero one.
  const auto envoie = [&](const TCourbe_Fenra_1D& abscisse, const TCourbe_Fenra_1D& ordonnee) {
    const std::optional<int> reponse =
        lien.broadCast.EnvoieDonnees(MessageCourbesFenra(abscisse, ordonnee), kTypeDonneesCourbe, kClientFenra);
    reussi = reponse.has_value() && *reponse == 0;
    return reussi;
  };
  // Called once on each way out of the try block: after it on a normal end, or in the handler
  // before the exception goes on.
  const auto fin = [&] {
    hote.Message(reussi ? FormateTexte(TextesUI[517], {kNomFenraMessages})
                        : FormateTexte(TextesUI[534], {QStringLiteral("\r\n")}));
  };
  try {
    if (lien.broadCast.ListeNomApplication().contains(kClientFenra, Qt::CaseInsensitive))
      PourChaqueCourbeFenra(dm, t0, tFin, envoie);
    else
      reussi = false;
  } catch (...) {
    reussi = false;
    fin();
    throw;
  }
  fin();
  return reussi;
}
