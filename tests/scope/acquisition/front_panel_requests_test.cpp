#include "scope/acquisition/front_panel_requests.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/numbers.h"
#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/qt_printers.h"
#include "tests/support/dispatcher_host_base.h"

namespace {

using testing_support::TBancAcquisition;

class HoteDispatcheurEnregistreur : public testing_support::HoteDispatcheurVide {
 public:
  std::vector<std::string> journal;
  bool configuration = false;
  bool configurationEnCours() override { return configuration; }
  bool bascule = false;
  bool basculeEnCours() override { return bascule; }
  void changeSensDecl(int s) override { journal.push_back("changeSensDecl(" + std::to_string(s) + ")"); }
  void changeTypeDecl(int t) override { journal.push_back("changeTypeDecl(" + std::to_string(t) + ")"); }
  void changeUSeuil(float v, bool) override { journal.push_back("changeUSeuil(" + std::to_string(v) + ")"); }
  void setBalayageX(int i) override { journal.push_back("setBalayageX(" + std::to_string(i) + ")"); }
  void MemoriserReglages() override { journal.emplace_back("MemoriserReglages"); }
  void setModeGeneral(int m, bool) override { journal.push_back("setModeGeneral(" + std::to_string(m) + ")"); }
  void positionTBUSeuil(int p) override { journal.push_back("TBUSeuilX=" + std::to_string(p)); }
  void ecritEditSeuil(const QString& t) override { edit = t; }
  void controleFamille(const TDemandeControle& d, bool enAcq) override {
    journal.push_back("famille " + std::to_string(d.code) + (enAcq ? " acq" : " repos"));
  }
  void popupEcran(TControle source, const QPoint& client) override {
    journal.push_back(std::string(source == TControle::iEcran ? "menu iEcran " : "menu ficheEcran ") +
                      std::to_string(client.x()) + "," + std::to_string(client.y()));
  }
  QString edit;
};

struct Banc : TBancAcquisition {
  Banc() : dispatcheur(moteur, hoteD) {}
  HoteDispatcheurEnregistreur hoteD;
  TDispatcheurChangements dispatcheur;
  // A continuous loop under way: continuous mode on and the loop entered. Continuous mode
  // alone is not enough: its loop may not have started yet.
  void enBoucle() {
    moteur.ModePermanent = true;
    moteur.aec = true;
  }
  void clic(TControle c, bool enfonce = true, int index = 0) {
    TDemandeControle d;
    d.controle = c;
    d.enfonce = enfonce;
    d.index = index;
    d.tbMin = -100;
    d.tbMax = 100;
    dispatcheur.Changements(d);
  }
};

TEST(Dispatcheur, LesGardesArretentTout) {
  for (int garde = 0; garde < 3; ++garde) {
    Banc b;
    b.dispatcheur.bloqueChange = garde == 0;
    b.dispatcheur.reglagesEnCours = garde == 1;
    b.hoteD.configuration = garde == 2;
    b.unite.attenteDeclenchement = true;
    b.clic(TControle::SBMontant);
    EXPECT_TRUE(b.hoteD.journal.empty()) << garde;
    EXPECT_TRUE(b.unite.journal.empty()) << garde;
    EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
  }
}

// While the window's settings are being set nothing is applied, except a mode button used in
// the middle of a mode switch: it goes to the window, which serves it at the switch's end; the
// request then posts no code and starts nothing (the switch's caller memorises and restarts).
// A button of an analyser keeps the continuous mode for the way back, as at any other time.
TEST(Dispatcheur, UnModeDemandePendantUneBasculeVaALaFenetre) {
  struct Cas {
    const char* nom;
    TControle controle;
    bool bascule;
    int mode;
    std::vector<std::string> attendu;
    bool permanentApres;
  };
  const Cas cas[] = {
      {"Balayage", TControle::SBBalayage, true, 1, {"setModeGeneral(0)"}, true},
      {"XY", TControle::SBXY, true, 0, {"setModeGeneral(1)"}, true},
      {"Spectre", TControle::SBSpectre, true, 1, {"setModeGeneral(2)"}, true},
      {"Bode", TControle::SBBode, true, 0, {"setModeGeneral(3)"}, false},
      {"Impedance", TControle::SBZ, true, 1, {"setModeGeneral(4)"}, false},
      {"UnAutreBouton", TControle::SBMontant, true, 0, {}, true},
      {"LesReglagesHorsBascule", TControle::SBBalayage, false, 1, {}, true},
  };
  for (const Cas& c : cas) {
    for (const bool boucle : {false, true}) {
      SCOPED_TRACE(std::string(c.nom) + (boucle ? " pendant la boucle" : " au repos"));
      Banc b;
      b.DM1.modeGeneral = c.mode;
      b.moteur.ModePermanent = true;
      b.moteur.aec = boucle;
      b.unite.acqPeriodiqueEnCours = boucle;
      b.moteur.MPAvantBode = false;
      b.dispatcheur.reglagesEnCours = true;
      b.hoteD.bascule = c.bascule;
      b.clic(c.controle);
      EXPECT_EQ(b.hoteD.journal, c.attendu);
      EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
      EXPECT_EQ(b.unite.Compte("declencheAcq"), 0u);
      EXPECT_EQ(b.moteur.ModePermanent, c.permanentApres);
      EXPECT_EQ(b.moteur.MPAvantBode, !c.permanentApres);
    }
  }
}

TEST(Dispatcheur, AuReposLeChangementEstAppliqueAussitot) {
  Banc b;
  b.clic(TControle::SBDescendant);
  EXPECT_EQ(b.hoteD.journal, (std::vector<std::string>{"changeSensDecl(1)", "MemoriserReglages"}));
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
}

TEST(Dispatcheur, EnAttenteDuDeclenchementLUniteEstArreteeDAbord) {
  Banc b;
  b.unite.acqPeriodiqueEnCours = true;
  b.unite.attenteDeclenchement = true;
  b.clic(TControle::SBAjouterCourbes_);
  EXPECT_EQ(b.unite.journal, std::vector<std::string>{"arreteAcq"});
  EXPECT_TRUE(b.hoteD.journal.empty());
}

TEST(Dispatcheur, FrontEnAttenteSortAvecLeCodeNeufEtInverseLaTrame) {
  Banc b;
  b.enBoucle();
  b.unite.attenteDeclenchement = true;
  b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changeSensDecl);
  b.clic(TControle::SBDescendant);
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::SensDecl);
  EXPECT_EQ(b.moteur.protocole.MPSensDecl, 1);
  EXPECT_TRUE(b.moteur.protocole.sortieBoucleX);
  EXPECT_FALSE(b.moteur.protocole.Drapeau(TDrapeauEFDT::changeSensDecl));
  EXPECT_EQ(b.DM1.trame, 1);
  EXPECT_TRUE(b.hoteD.journal.empty());
}

TEST(Dispatcheur, DeuxRequetesDuneMemePompeSontGardees) {
  Banc b;
  b.enBoucle();
  b.clic(TControle::SBBals, true, 7);
  b.clic(TControle::SBMontant);
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::BaseDeTemps);
  EXPECT_EQ(b.moteur.protocole.MPBalayage, 7);
  EXPECT_TRUE(b.moteur.protocole.Drapeau(TDrapeauEFDT::changeSensDecl));
  EXPECT_TRUE(b.moteur.protocole.sortieBoucleX);
}

TEST(Dispatcheur, LeNiveauSArreteAuMaximum) {
  Banc b;
  b.dispatcheur.vSeuilDeclMax = 5;
  b.dispatcheur.uSeuilDeclMax = 5;
  b.dispatcheur.divisionSynchro = 2;
  b.enBoucle();
  b.unite.vSeuilDecl = 4.5f;
  b.clic(TControle::bbSeuil10DPlus);
  EXPECT_FLOAT_EQ(b.unite.vSeuilDecl, 5.0f);
  EXPECT_FLOAT_EQ(b.moteur.protocole.MPUSeuil, 5.0f);
  EXPECT_TRUE(b.moteur.protocole.Drapeau(TDrapeauEFDT::changeSeuil));
  EXPECT_TRUE(b.moteur.memoriserReglageO);
  EXPECT_EQ(b.hoteD.journal, std::vector<std::string>{"TBUSeuilX=-100"});
  b.unite.vSeuilDecl = -4.9f;
  b.clic(TControle::bbSeuil01DMoins);
  EXPECT_FLOAT_EQ(b.unite.vSeuilDecl, -5.0f);
  EXPECT_FLOAT_EQ(NouveauNiveauBouton(TControle::bbSeuil01DPlus, 1.0f, 2.0f, 5.0f), 1.2f);
}

// During an acquisition the level buttons and the track bar write the level edit in the one form
// the window writes it in: the number with its prefix, then the unit, prefix and unit together.
TEST(Dispatcheur, LeTexteDuNiveauGardeLePrefixeContreLUnite) {
  struct Cas {
    const char* nom;
    TControle controle;
    float depart;
    int position;
    const char* lu;
  };
  for (const Cas& c : {Cas{"Bouton", TControle::bbSeuil01DPlus, 0.4f, 0, "600 mV"},
                       Cas{"BoutonNegatif", TControle::bbSeuil01DMoins, -0.4f, 0, "-600 mV"},
                       Cas{"Glissiere", TControle::TBUSeuilX, 0.0f, -6, "600 mV"}}) {
    SCOPED_TRACE(c.nom);
    Banc b;
    b.dispatcheur.vSeuilDeclMax = 5;
    b.dispatcheur.uSeuilDeclMax = 5;
    b.dispatcheur.divisionSynchro = 2;
    b.unite.unitevSeuil = QStringLiteral("V");
    b.enBoucle();
    b.unite.vSeuilDecl = c.depart;
    TDemandeControle d;
    d.controle = c.controle;
    d.position = c.position;
    d.tbMin = -50;
    d.tbMax = 50;
    d.enfonce = true;
    b.dispatcheur.Changements(d);
    EXPECT_EQ(b.hoteD.edit.simplified(), QString::fromLatin1(c.lu));
    EXPECT_EQ(b.hoteD.edit, QStringLiteral("  ") + FormateNombre(3, 4, b.moteur.protocole.MPVSeuil) + QStringLiteral("V"));
  }
}

TEST(Dispatcheur, NiveauParLaLoiDuCapteurAuRepos) {
  Banc b;
  b.unite.VoiesX[0].cap.a[0] = 2.0;
  b.unite.VoiesX[0].cap.b[0] = 1.0;
  b.unite.vSeuilDecl = 1.0f;
  b.dispatcheur.divisionSynchro = 1;
  b.clic(TControle::bbSeuil10DPlus);
  EXPECT_EQ(b.hoteD.journal, (std::vector<std::string>{"changeUSeuil(" + std::to_string(0.5f) + ")", "MemoriserReglages"}));
}

// The level buttons work the level in volts out by the trigger channel's law; a trigger
// channel that is not set, that names a sensor input, or whose channel reads no input, is
// taken as a plain voltage input (idle and during an acquisition).
TEST(Dispatcheur, NiveauSansEntreeDeSynchroValideParLaLoiDeTension) {
  struct Cas {
    const char* nom;
    int canalSynchro;
    int entreeDuCanal0;
  };
  for (const Cas& c : {Cas{"NonChoisi", -1, 0}, Cas{"EntreeCapteur4", 4, 0}, Cas{"EntreeCapteur7", 7, 0},
                       Cas{"CanalSansEntree", 0, -1}, Cas{"EntreeInconnue", 0, 12}}) {
    SCOPED_TRACE(c.nom);
    Banc b;
    b.unite.VoiesX[0].cap.a[0] = 2.0;
    b.unite.VoiesX[0].cap.b[0] = 1.0;
    b.unite.VoiesRDesCanaux[0] = c.entreeDuCanal0;
    b.moteur.canalSynchro = c.canalSynchro;
    b.unite.vSeuilDecl = 1.0f;
    b.dispatcheur.divisionSynchro = 1;
    b.clic(TControle::bbSeuil10DPlus);
    EXPECT_EQ(b.hoteD.journal, (std::vector<std::string>{"changeUSeuil(" + std::to_string(2.0f) + ")", "MemoriserReglages"}));
    b.enBoucle();
    b.clic(TControle::bbSeuil10DMoins);
    EXPECT_FLOAT_EQ(b.moteur.protocole.MPUSeuil, 0.0f);
    EXPECT_FLOAT_EQ(b.moteur.protocole.MPVSeuil, 0.0f);
  }
}

// Continuous mode is on but its loop has not started yet (the start timer is pending): no loop
// would serve a flag or a code, and the loop's entry clears the flags. The request is applied
// at once, as when idle. Once the loop runs, the same request waits for it.
TEST(Dispatcheur, AvantLeDebutDeLaBoucleLaRequeteEstAppliqueeAussitot) {
  struct Cas {
    const char* nom;
    TControle controle;
    bool enfonce;
    int index;
    std::vector<std::string> repos;  // what the idle branch does
    TCodeSortie code;                // during the loop: the code posted, or
    TDrapeauEFDT drapeau;            // the flag raised when no code
  };
  const std::string niveau = "changeUSeuil(" + std::to_string(1.0f + 2.0f) + ")";
  const Cas cas[] = {
      {"TypeAuto", TControle::SBSynchroAuto, true, 0, {"changeTypeDecl(3)", "MemoriserReglages"},
       TCodeSortie::Aucun, TDrapeauEFDT::changeTypeDecl},
      {"Front", TControle::SBDescendant, true, 0, {"changeSensDecl(1)", "MemoriserReglages"},
       TCodeSortie::Aucun, TDrapeauEFDT::changeSensDecl},
      {"Niveau", TControle::bbSeuil10DPlus, true, 0, {niveau, "MemoriserReglages"}, TCodeSortie::Aucun,
       TDrapeauEFDT::changeSeuil},
      {"BaseDeTemps", TControle::SBBals, true, 7, {"setBalayageX(7)", "MemoriserReglages"},
       TCodeSortie::BaseDeTemps, TDrapeauEFDT::changeSeuil},
      {"ArretDuPermanent", TControle::SBModePermanent, false, 0, {"MemoriserReglages"},
       TCodeSortie::Aucun, TDrapeauEFDT::sortieNormaleMP},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const bool boucle : {false, true}) {
      SCOPED_TRACE(boucle ? "loop running" : "loop not started");
      Banc b;
      b.unite.vSeuilDecl = 1.0f;
      b.dispatcheur.divisionSynchro = 2.0f;
      b.moteur.canalSynchro = -1;  // a plain voltage input: the level in volts is v itself
      b.moteur.ModePermanent = true;
      b.moteur.aec = boucle;
      b.unite.acqPeriodiqueEnCours = boucle;
      b.clic(c.controle, c.enfonce, c.index);
      const TProtocoleSortie& p = b.moteur.protocole;
      if (!boucle) {
        EXPECT_EQ(b.hoteD.journal, c.repos);
        EXPECT_EQ(p.typeSortieMP, TCodeSortie::Aucun);
        EXPECT_FALSE(p.UnDrapeauLeve());
        EXPECT_EQ(b.moteur.ModePermanent, c.controle != TControle::SBModePermanent);
      } else {
        EXPECT_NE(b.hoteD.journal, c.repos);
        EXPECT_EQ(p.typeSortieMP, c.code);
        const bool sansCode = c.code == TCodeSortie::Aucun;
        EXPECT_EQ(sansCode ? p.Drapeau(c.drapeau) : p.UnDrapeauLeve(), sansCode);
      }
    }
  }
}

// One request made during a continuous loop, and the code that serves it.
struct CasRequete {
  const char* nom;
  TControle controle;
  int index;
  TCodeSortie code;
};

// A continuous loop with a request made at one pump of the scripted clock and the stop at
// another; counts the times the request's code is served, and calls `auService` each time.
struct BancRequete : Banc {
  struct Pompe {
    int trame;
    int lecture;
  };
  int servis = 0;
  void lance(const CasRequete& c, Pompe requete, Pompe arret, std::function<void()> auService) {
    moteur.ModePermanent = true;
    hote.surCode = [this, code = c.code, auService](TCodeSortie servi, TBoucle) {
      if (servi != code) return;
      ++servis;
      auService();
    };
    horloge.aLecture(requete.trame, requete.lecture, [this, c] { clic(c.controle, true, c.index); });
    horloge.aLecture(arret.trame, arret.lecture, [this] { clic(TControle::SBModePermanent, false); });
    moteur.acquisition();
  }
};

// A continuous sweep waits for a trigger that never comes: every request that acts on the
// acquisition leaves the waiting frame with its code, is served although no sample came, and
// the sweep starts again on the unit prepared anew.
TEST(Dispatcheur, PendantLAttenteDuDeclenchementChaqueRequeteEstServieSansTrame) {
  const CasRequete cas[] = {
      {"Front", TControle::SBDescendant, 0, TCodeSortie::SensDecl},
      {"TypeSeuil", TControle::SBSynchroSeuil, 0, TCodeSortie::TypeDecl},
      {"Niveau", TControle::bbSeuil10DPlus, 0, TCodeSortie::SeuilVolts},
      {"Pretrig", TControle::TBPretrig, 0, TCodeSortie::Pretrig},
      {"VoieDeSynchro", TControle::SBVoiesSynchro, 1, TCodeSortie::CanalSynchro},
      {"BaseDeTemps", TControle::SBBals, 7, TCodeSortie::BaseDeTemps},
  };
  for (const CasRequete& c : cas) {
    SCOPED_TRACE(c.nom);
    BancRequete b;
    b.moteur.TypeDecl = 1;
    b.unite.lecturesAttente = 1 << 30;  // no frame ever brings a sample
    std::int64_t motsAuService = -1;
    std::size_t preparationsAuService = 0;
    b.lance(c, {0, 3}, {1, 3}, [&] {
      motsAuService = b.unite.motsLivres;
      preparationsAuService = b.unite.Compte("prepareTousPRX(1)");
    });
    EXPECT_TRUE(b.horloge.toutesFaites());
    EXPECT_EQ(b.servis, 1);
    EXPECT_EQ(motsAuService, 0) << "served only once samples came";
    // Served in the frame loop of the first preparation, then the loop was prepared again.
    EXPECT_EQ(preparationsAuService, 1u);
    EXPECT_EQ(b.unite.Compte("prepareTousPRX(1)"), 2u);
    EXPECT_EQ(b.unite.Compte("declencheAcq"), 2u);
    EXPECT_FALSE(b.moteur.aec);
  }
}

// The unit's preparation at the start of a continuous loop lets the window system run: a
// request made then is served by that loop before its first frame, not cleared by it.
TEST(Dispatcheur, UneRequetePendantLaPreparationDeLUniteEstServieAvantLaPremiereTrame) {
  const CasRequete cas[] = {
      {"BaseDeTemps", TControle::SBBals, 7, TCodeSortie::BaseDeTemps},
      {"ReglagePrecedent", TControle::SBReglagePrecedent, 0, TCodeSortie::ReglagePrecedent},
      {"LoupeHorizontale", TControle::SBDecalBal, 0, TCodeSortie::ActivationDecalBal},
      {"MenuDEcran", TControle::iEcran, 0, TCodeSortie::MenuEcran},
  };
  for (const CasRequete& c : cas) {
    SCOPED_TRACE(c.nom);
    BancRequete b;
    b.unite.pompeALaPreparation = true;
    int trameAuService = -2;
    // The first pump is the one of the first preparation; the stop comes during frame 2.
    b.lance(c, {-1, 0}, {2, 1}, [&] { trameAuService = b.unite.trameCourante; });
    EXPECT_TRUE(b.horloge.toutesFaites());
    EXPECT_EQ(b.servis, 1);
    EXPECT_EQ(trameAuService, -1) << "served after frame " << trameAuService;
    EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
    EXPECT_FALSE(b.moteur.aec);
    EXPECT_FALSE(b.moteur.ModePermanent);
  }
}

TEST(Dispatcheur, BoutonPermanentPendantUneBoucleNeLanceRienDImbrique) {
  Banc b;
  b.horloge.aLecture(0, 1, [&] { b.clic(TControle::SBModePermanent, true); });
  b.horloge.aLecture(2, 1, [&] { b.clic(TControle::SBModePermanent, false); });
  b.moteur.acquisition();  // a single shot
  // The single shot left and the loop went on in continuous mode, in the same call.
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 3u);
  EXPECT_TRUE(b.horloge.toutesFaites());
  EXPECT_FALSE(b.moteur.ModePermanent);
  EXPECT_FALSE(b.moteur.aec);
}

TEST(Dispatcheur, ArretPermanentBalayageRapideAttendLaFinDeTrame) {
  Banc b;
  b.enBoucle();
  b.unite.acqPeriodiqueEnCours = true;
  b.moteur.protocole.PosteCode(TCodeSortie::BaseDeTemps);  // another control's request in the same pump
  b.clic(TControle::SBModePermanent, false);
  EXPECT_TRUE(b.moteur.protocole.Drapeau(TDrapeauEFDT::sortieNormaleMP));
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::BaseDeTemps);
  Banc lent;
  lent.enBoucle();
  lent.moteur.modeBalayage = 0;
  lent.moteur.TypeDecl = 3;
  lent.clic(TControle::SBModePermanent, false);
  EXPECT_EQ(lent.moteur.protocole.typeSortieMP, TCodeSortie::ArretPermanent);
  EXPECT_EQ(lent.hoteD.journal, (std::vector<std::string>{"changeTypeDecl(1)", "MemoriserReglages"}));
}

TEST(Dispatcheur, LesFamillesVontAuCoeurDeLaFenetre) {
  Banc b;
  TDemandeControle d;
  d.controle = TControle::FamilleVoie;
  d.code = CodeDuTag(3 * 10000 + 201);
  b.dispatcheur.Changements(d);
  b.enBoucle();
  b.dispatcheur.Changements(d);
  EXPECT_EQ(b.hoteD.journal, (std::vector<std::string>{"famille 201 repos", "famille 201 acq"}));
  EXPECT_EQ(SujetDuTag(3 * 10000 + 201), 3);
}

// The screen's menu: at once when idle and from the OpenGL host window, through MenuEcran from
// the screen image during an acquisition; the point stays in the control's client coordinates
// (the host maps it to the screen when the menu opens).
TEST(Dispatcheur, MenuDEcranAuxCoordonneesDuControle) {
  TDemandeControle image;
  image.controle = TControle::iEcran;
  image.client = QPoint(64, 48);
  TDemandeControle hote = image;
  hote.controle = TControle::ficheEcran;

  Banc repos;
  repos.dispatcheur.Changements(image);
  repos.dispatcheur.Changements(hote);
  EXPECT_EQ(repos.hoteD.journal, (std::vector<std::string>{"menu iEcran 64,48", "menu ficheEcran 64,48"}));
  EXPECT_EQ(repos.moteur.protocole.typeSortieMP, TCodeSortie::Aucun);

  Banc b;
  b.enBoucle();
  b.dispatcheur.Changements(image);
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::MenuEcran);
  EXPECT_EQ(b.moteur.protocole.MPPopupX, 64);
  EXPECT_EQ(b.moteur.protocole.MPPopupY, 48);
  EXPECT_TRUE(b.hoteD.journal.empty());
  b.dispatcheur.Changements(hote);
  EXPECT_EQ(b.hoteD.journal, std::vector<std::string>{"menu ficheEcran 64,48"});
}

// After a family's row the idle branch memorises the settings for a speed button or an image,
// not for a track bar; a speed button of no family only memorises. During an acquisition the
// rows decide alone.
TEST(Dispatcheur, MemorisationApresLesFamillesSelonLeControle) {
  struct Cas {
    const char* nom;
    TControle controle;
    TClasseControle classe;
    bool acquisition;
    std::vector<std::string> attendu;
  };
  const Cas cas[] = {
      {"BoutonRepos", TControle::FamilleVoie, TClasseControle::BoutonRapide, false, {"famille 201 repos", "MemoriserReglages"}},
      {"ImageRepos", TControle::FamilleVoie, TClasseControle::Image, false, {"famille 201 repos", "MemoriserReglages"}},
      {"BarreRepos", TControle::FamilleVoie, TClasseControle::BarreDefilement, false, {"famille 201 repos"}},
      {"BoutonAcquisition", TControle::FamilleVoie, TClasseControle::BoutonRapide, true, {"famille 201 acq"}},
      {"BoutonSansFamilleRepos", TControle::Aucun, TClasseControle::BoutonRapide, false, {"MemoriserReglages"}},
      {"BarreSansFamilleRepos", TControle::Aucun, TClasseControle::BarreDefilement, false, {}},
      {"BoutonSansFamilleAcquisition", TControle::Aucun, TClasseControle::BoutonRapide, true, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    if (c.acquisition) b.enBoucle();
    TDemandeControle d;
    d.controle = c.controle;
    d.classe = c.classe;
    d.code = 201;
    b.dispatcheur.Changements(d);
    EXPECT_EQ(b.hoteD.journal, c.attendu);
  }
}

TEST(Dispatcheur, UneExceptionNeTraversePasLeGestionnaire) {
  struct Lanceur : HoteDispatcheurEnregistreur {
    void changeSensDecl(int) override { throw std::runtime_error("setter"); }
  };
  Banc b;
  Lanceur h;
  TDispatcheurChangements d(b.moteur, h);
  TDemandeControle dem;
  dem.controle = TControle::SBMontant;
  EXPECT_NO_THROW(d.Changements(dem));
}


// The trigger rows during an acquisition. Waiting for the trigger: the unit is stopped first,
// the row's flag is withdrawn and its code posted (the type, edge and level buttons flip the
// frame index, which the loop flips back; the channel, level track bar and pretrigger do
// not). Recording: the row's flag is raised and the frame goes on.
struct CasDeclenchement {
  const char* nom;
  TControle controle;
  TCodeSortie code;
  TDrapeauEFDT drapeau;
  bool inverse;
};

class RangsDeclenchement : public ::testing::TestWithParam<CasDeclenchement> {};

TEST_P(RangsDeclenchement, EnAttenteUnCodeEnEnregistrementUnDrapeau) {
  const CasDeclenchement& c = GetParam();
  for (const bool enAttente : {true, false}) {
    SCOPED_TRACE(enAttente ? "en attente" : "en enregistrement");
    Banc b;
    b.enBoucle();
    b.unite.acqPeriodiqueEnCours = true;
    b.unite.attenteDeclenchement = enAttente;
    if (enAttente) b.moteur.protocole.LeveDrapeau(c.drapeau);  // raised earlier in the frame
    const int trame = b.DM1.trame;
    TDemandeControle d;
    d.controle = c.controle;
    d.enfonce = true;
    d.index = 2;
    d.position = -50;
    d.tbMin = -100;
    d.tbMax = 100;
    b.dispatcheur.Changements(d);
    TProtocoleSortie& p = b.moteur.protocole;
    EXPECT_EQ(b.unite.Compte("arreteAcq"), enAttente ? 1u : 0u);
    EXPECT_EQ(p.typeSortieMP, enAttente ? c.code : TCodeSortie::Aucun);
    EXPECT_EQ(p.sortieBoucleX, enAttente);
    EXPECT_EQ(p.Drapeau(c.drapeau), !enAttente);
    EXPECT_EQ(b.DM1.trame, enAttente && c.inverse ? 1 - trame : trame);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RangsDeclenchement,
    ::testing::Values(
        CasDeclenchement{"Front", TControle::SBMontant, TCodeSortie::SensDecl, TDrapeauEFDT::changeSensDecl, true},
        CasDeclenchement{"Type", TControle::SBSynchroSeuil, TCodeSortie::TypeDecl, TDrapeauEFDT::changeTypeDecl, true},
        CasDeclenchement{"NiveauBouton", TControle::bbSeuil01DPlus, TCodeSortie::SeuilVolts, TDrapeauEFDT::changeSeuil, true},
        CasDeclenchement{"NiveauCentre", TControle::bbSeuilCentre, TCodeSortie::SeuilVolts, TDrapeauEFDT::changeSeuil, true},
        CasDeclenchement{"NiveauBarre", TControle::TBUSeuilX, TCodeSortie::SeuilVolts, TDrapeauEFDT::changeSeuil, false},
        CasDeclenchement{"Pretrig", TControle::TBPretrig, TCodeSortie::Pretrig, TDrapeauEFDT::changePretrig, false},
        CasDeclenchement{"Canal", TControle::SBVoiesSynchro, TCodeSortie::CanalSynchro, TDrapeauEFDT::changeCanalSynchro, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// The pending values that the trigger rows leave for the loop.
TEST(Dispatcheur, LesRangsDeclenchementLaissentLeursValeurs) {
  Banc b;
  b.enBoucle();
  b.unite.vSeuilDecl = 3.0f;
  b.unite.USeuilDecl = 3.0f;
  b.clic(TControle::bbSeuilCentre);
  EXPECT_FLOAT_EQ(b.moteur.protocole.MPVSeuil, 0.0f);
  EXPECT_FLOAT_EQ(b.moteur.protocole.MPUSeuil, 0.0f);
  EXPECT_FLOAT_EQ(b.unite.vSeuilDecl, 0.0f);
  EXPECT_FLOAT_EQ(b.unite.USeuilDecl, 0.0f);
  EXPECT_EQ(b.hoteD.edit, QStringLiteral("  ") + FormateNombre(3, 4, 0.0) + QStringLiteral("V"));
  b.clic(TControle::SBVoiesSynchro, true, 3);
  EXPECT_EQ(b.moteur.protocole.MPCanalSynchro, 3);
  b.clic(TControle::SBSynchroExt, false);
  EXPECT_EQ(b.moteur.protocole.MPTypeDecl, 0) << "a released type button asks for no trigger";
  b.clic(TControle::SBSynchroAuto, true);
  EXPECT_EQ(b.moteur.protocole.MPTypeDecl, 3);
}

// The general-mode buttons. During an acquisition: the sweep, XY and spectrum buttons leave
// with ModeGeneral even for the mode in use; the Bode and impedance buttons do nothing in their own
// mode, and otherwise keep the continuous mode in MPAvantBode and switch it off. Idle: coming
// back from the Bode or impedance mode restores the continuous mode and restarts it.
class HoteModes : public HoteDispatcheurEnregistreur {
 public:
  explicit HoteModes(TDonnees& dm) : dm_(dm) {}
  void setModeGeneral(int m, bool a) override {
    HoteDispatcheurEnregistreur::setModeGeneral(m, a);
    dm_.modeGeneral = m;
  }

 private:
  TDonnees& dm_;
};

TEST(Dispatcheur, BoutonsDeModePendantUneAcquisition) {
  struct Cas {
    const char* nom;
    int mode;
    TControle bouton;
    TCodeSortie code;
    int MPModeGeneral;
    bool permanentApres;
  };
  using C = TCodeSortie;
  for (const Cas& c : {Cas{"BalayageDepuisBalayage", 0, TControle::SBBalayage, C::ModeGeneral, 0, true},
                       Cas{"XYDepuisBalayage", 0, TControle::SBXY, C::ModeGeneral, 1, true},
                       Cas{"SpectreDepuisXY", 1, TControle::SBSpectre, C::ModeGeneral, 2, true},
                       Cas{"BodeDepuisBalayage", 0, TControle::SBBode, C::ModeGeneral, 3, false},
                       Cas{"ImpedanceDepuisSpectre", 2, TControle::SBZ, C::ModeGeneral, 4, false},
                       Cas{"BodeDepuisBode", 3, TControle::SBBode, C::Aucun, -1, true}}) {
    SCOPED_TRACE(c.nom);
    Banc b;
    b.DM1.modeGeneral = c.mode;
    b.enBoucle();
    b.moteur.MPAvantBode = false;
    b.moteur.protocole.MPModeGeneral = -1;
    b.clic(c.bouton);
    EXPECT_EQ(b.moteur.protocole.typeSortieMP, c.code);
    EXPECT_EQ(b.moteur.protocole.MPModeGeneral, c.MPModeGeneral);
    EXPECT_EQ(b.moteur.ModePermanent, c.permanentApres);
    if (c.MPModeGeneral >= 3) {
      EXPECT_TRUE(b.moteur.MPAvantBode);
    }
    EXPECT_TRUE(b.hoteD.journal.empty());
  }
}

TEST(Dispatcheur, RetourDuModeBodeRestaureLePermanentEtRelance) {
  for (const bool avant : {true, false}) {
    SCOPED_TRACE(avant ? "permanent avant Bode" : "monocoup avant Bode");
    TBancAcquisition b;
    HoteModes h(b.DM1);
    TDispatcheurChangements d(b.moteur, h);
    b.DM1.modeGeneral = 3;
    b.moteur.ModePermanent = false;
    b.moteur.MPAvantBode = avant;
    b.horloge.aLecture(0, 1, [&] {
      b.moteur.ModePermanent = false;
      b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
    });
    TDemandeControle dem;
    dem.controle = TControle::SBBalayage;
    dem.enfonce = true;
    d.Changements(dem);
    EXPECT_EQ(h.journal.front(), "setModeGeneral(0)");
    EXPECT_EQ(h.journal.back(), "MemoriserReglages");
    EXPECT_EQ(b.unite.Compte("declencheAcq"), avant ? 1u : 0u);
    EXPECT_FALSE(b.moteur.aec);
  }
}

}  // namespace
