// The registry of blocks and the initialiser pattern, the bounds of the registry and of each
// kind, device activation, names and listings.
#include <gst/gst.h>

#include "tests/platform/media/media_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::GrapheMedia;
using testing_support::MicrophonesScriptes;

using RegistreDesBlocs = GrapheMedia;

TEST_F(RegistreDesBlocs, UnIndexAuDelaDuCompteEstRameneAuCompte) {
  Cree({});
  // With no block yet, index 5 is brought back to 0, so blocks of a kind fill their array without
  // gaps. numero follows the real place, not the index asked for.
  ASSERT_EQ(flux->InitialiseNullRenderer(5, QStringLiteral("a")), S_OK);
  EXPECT_EQ(flux->nbNullRenderers, 1);
  EXPECT_EQ(flux->NullRenderers[0]->numero, 0);
  // Identifiers start at 1, whereas places in the arrays and the registry start at 0.
  EXPECT_EQ(flux->NullRenderers[0]->idBF, 1);
  ASSERT_EQ(flux->InitialiseNullRenderer(7, QStringLiteral("c")), S_OK);
  EXPECT_EQ(flux->nbNullRenderers, 2);
  EXPECT_EQ(flux->NullRenderers[1]->numero, 1);
  EXPECT_EQ(flux->NullRenderers[1]->idBF, 2);
  EXPECT_EQ(flux->nbFiltres, 2);
  EXPECT_EQ(flux->pFiltres(1), flux->NullRenderers[1]);
}

TEST_F(RegistreDesBlocs, UneReinitialisationGardeLIdentifiantEtLeCompte) {
  Cree({});
  ASSERT_EQ(flux->InitialiseNullRenderer(0, QStringLiteral("a")), S_OK);
  ASSERT_EQ(flux->InitialiseNullRenderer(1, QStringLiteral("b")), S_OK);
  TBlocFiltre* premier = flux->NullRenderers[0];
  ASSERT_EQ(flux->InitialiseNullRenderer(0, QStringLiteral("neuf")), S_OK);
  // The block object is reused, so pointers to it held elsewhere stay valid; only its element in
  // the pipeline is replaced.
  EXPECT_EQ(flux->NullRenderers[0], premier);
  EXPECT_EQ(premier->idBF, 1);
  EXPECT_EQ(premier->nomBloc, QStringLiteral("neuf"));
  EXPECT_TRUE(premier->Cree);
  EXPECT_EQ(flux->nbNullRenderers, 2);
  EXPECT_EQ(flux->nbFiltres, 2);
  // Initialising the block again took no new identifier.
  EXPECT_EQ(flux->idRef, 2);
  // The old element left the pipeline; the new one is there.
  flux->GetListeFiltres();
  // "neuf" comes after "b" because its element was added later, although its block is still number
  // 0.
  EXPECT_EQ(flux->SLListeFiltres,
            (QStringList{QStringLiteral("Null Renderer  b"), QStringLiteral("Null Renderer  neuf")}));
}

TEST_F(RegistreDesBlocs, DixBlocsParTypeAuPlus) {
  Cree({});
  for (int i = 0; i < TFlux::kMaxBlocsParType; ++i)
    ASSERT_EQ(flux->InitialiseNullRenderer(i, QStringLiteral("n%1").arg(i)), S_OK);
  // The refusal comes before an identifier is taken, so idRef stays at 10 below.
  EXPECT_EQ(flux->InitialiseNullRenderer(10, QStringLiteral("de trop")), S_FALSE);
  EXPECT_EQ(flux->nbNullRenderers, 10);
  EXPECT_EQ(flux->nbFiltres, 10);
  EXPECT_EQ(flux->idRef, 10);
}

TEST_F(RegistreDesBlocs, VingtCinqBlocsAuPlusDansLeRegistre) {
  // Six microphones are listed although five fill the registry: 10 renderers + 10 grabbers + 5
  // microphones = 25. The sixth is thus a valid device, and only the full registry can refuse it.
  Cree(MicrophonesScriptes(6));
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(flux->InitialiseNullRenderer(i, QStringLiteral("n%1").arg(i)), S_OK);
    ASSERT_EQ(flux->InitialiseExtracteurAUDIO(i, QStringLiteral("e%1").arg(i), nullptr, nullptr),
              S_OK);
  }
  for (int m = 0; m < 5; ++m) ASSERT_EQ(flux->ActiveMicrophone(m, m), S_OK);
  EXPECT_EQ(flux->nbFiltres, TFlux::kMaxFiltres);
  EXPECT_EQ(flux->ActiveMicrophone(5, 5), S_FALSE);
  EXPECT_EQ(flux->nbMicrophonesActifs, 5);
  EXPECT_EQ(flux->nbFiltres, TFlux::kMaxFiltres);
  // A re-initialisation needs no new entry.
  EXPECT_EQ(flux->InitialiseNullRenderer(3, QStringLiteral("encore")), S_OK);
}

TEST_F(RegistreDesBlocs, UnMicrophoneHorsDeLaListeNEstPasCree) {
  Cree(MicrophonesScriptes(1));
  // With one device in the list, 1 is the first index past its end and -1 lies before its start.
  EXPECT_EQ(flux->ActiveMicrophone(0, 1), S_FALSE);
  EXPECT_EQ(flux->ActiveMicrophone(0, -1), S_FALSE);
  EXPECT_EQ(flux->nbMicrophonesActifs, 0);
  EXPECT_EQ(flux->nbFiltres, 0);
}

TEST_F(RegistreDesBlocs, UnBlocRateEstLibereEtJamaisCompte) {
  Cree(MicrophonesScriptes(2));
  ASSERT_EQ(gestion->nbMicrophonesDispo, 2);
  // The second device goes away after the list was made: its block cannot be created.
  media::ConfigureMicrophonesSimules(MicrophonesScriptes(1));
  // Index 1 is still valid in the list kept by gestion, so the failure occurs later, while the
  // block is being created.
  EXPECT_EQ(flux->ActiveMicrophone(0, 1), S_FALSE);
  EXPECT_EQ(flux->nbMicrophonesActifs, 0);
  EXPECT_EQ(flux->nbFiltres, 0);
  EXPECT_EQ(flux->pFiltres(0), nullptr);
  flux->GetListeFiltres();
  EXPECT_TRUE(flux->SLListeFiltres.isEmpty());
  // The next block takes the next identifier and the first free place.
  ASSERT_EQ(flux->ActiveMicrophone(0, 0), S_OK);
  // The failed attempt used up identifier 1. Identifiers can therefore have gaps, and idBF cannot
  // serve as a position in the registry.
  EXPECT_EQ(flux->MicrophonesActifs[0]->idBF, 2);
  EXPECT_EQ(flux->nbFiltres, 1);
}

TEST_F(RegistreDesBlocs, UnMicrophoneActiveSeNommeEtSeDecrit) {
  Cree(MicrophonesScriptes(2));
  // The first argument is the place wanted, brought back from 7 to 0; the second is the device in
  // the list. numero follows the first, id_ and nom the second.
  ASSERT_EQ(flux->ActiveMicrophone(7, 1), S_OK);
  const TMicrophone& m = *flux->MicrophonesActifs[0];
  EXPECT_TRUE(m.connecte);
  EXPECT_EQ(m.numero, 0);
  EXPECT_EQ(m.id_, QStringLiteral("sim:1"));
  EXPECT_EQ(m.nom, QStringLiteral("Simulated microphone 1"));
  EXPECT_DOUBLE_EQ(m.dureeTampon, 0.1);
  flux->GetListeFiltres();
  EXPECT_EQ(flux->SLListeFiltres, QStringList{QStringLiteral("Capture Audio Simulated microphone 1")});
}

TEST_F(RegistreDesBlocs, UneChaineSeDecritEnArbre) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  flux->GetStructureFiltres(flux->MicrophonesActifs[0]->Bin());
  // The indentation shows the depth: one blank for the starting block, then five more per link,
  // giving 1, 6 and 11.
  EXPECT_EQ(flux->SLStructureFiltres,
            (QStringList{QStringLiteral(" Capture Audio Simulated microphone 0"),
                         QStringLiteral("      Extracteur Audio0"),
                         QStringLiteral("           Null Renderer  Null Renderer0")}));
  EXPECT_EQ(flux->nbVOIES_AUDIO_MICRO, 2);
  EXPECT_EQ(flux->ExtracteursAudio[0]->DEA.numeroVoiePourOSCILLO, (std::vector<int>{0, 1}));
}

TEST_F(RegistreDesBlocs, DeuxChainesNumerotentLeursCanauxALaSuite) {
  Cree(MicrophonesScriptes(2));
  Chaine(0);
  Chaine(1);
  EXPECT_EQ(flux->nbVOIES_AUDIO_MICRO, 4);
  // The first chain holds channels 0 and 1, so the second begins at 2. The numbers run across the
  // whole graph and do not restart per microphone.
  EXPECT_EQ(flux->MicrophonesActifs[1]->numVoieAudio1, 2);
  EXPECT_EQ(flux->ExtracteursAudio[1]->DEA.numeroVoiePourOSCILLO, (std::vector<int>{2, 3}));
}

TEST_F(RegistreDesBlocs, DeconnecterEtReconnecterToutRefaitLesLiens) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  EXPECT_EQ(flux->DeconnecteTout(), S_OK);
  EXPECT_FALSE(flux->MicrophonesActifs[0]->AvalReConnecte);
  EXPECT_FALSE(flux->ExtracteursAudio[0]->AvalReConnecte);
  GstPad* pad = nullptr;
  // S_OK with a pad means that the microphone's output is free, so the link itself was undone and
  // not just the flag cleared.
  EXPECT_EQ(TBlocFiltre::getNextUnconnectedPin(flux->MicrophonesActifs[0]->Bin(),
                                               TBlocFiltre::TSensPin::Sortie, pad),
            S_OK);
  TBlocFiltre::LiberePin(pad);
  EXPECT_EQ(flux->ReConnecteTout(), S_OK);
  EXPECT_TRUE(flux->MicrophonesActifs[0]->AvalReConnecte);
  // The count is still 2, not 4: reconnecting numbers the channels afresh instead of adding to the
  // earlier ones.
  EXPECT_EQ(flux->nbVOIES_AUDIO_MICRO, 2);
  // S_FALSE means that no free output is left, so there is no pad to release this time.
  EXPECT_EQ(TBlocFiltre::getNextUnconnectedPin(flux->MicrophonesActifs[0]->Bin(),
                                               TBlocFiltre::TSensPin::Sortie, pad),
            S_FALSE);
}

TEST_F(RegistreDesBlocs, LesPadsSeTrouventParSensEtParRang) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  GstElement* extracteur = flux->ExtracteursAudio[0]->Bin();
  GstPad* pad = nullptr;
  ASSERT_EQ(TBlocFiltre::getPin(extracteur, TBlocFiltre::TSensPin::Entree, pad), S_OK);
  EXPECT_EQ(gst_pad_get_direction(pad), GST_PAD_SINK);
  TBlocFiltre::LiberePin(pad);
  // When the rank does not exist, pad is set to null. It still held the pad released just above,
  // so a caller is not left with a stale pointer.
  EXPECT_EQ(TBlocFiltre::getIthPin(extracteur, TBlocFiltre::TSensPin::Sortie, 2, pad), E_FAIL);
  EXPECT_EQ(pad, nullptr);
  // A null element has its own code, distinct from the E_FAIL of a missing rank.
  EXPECT_EQ(TBlocFiltre::getPin(nullptr, TBlocFiltre::TSensPin::Sortie, pad), E_ABORT);
  // Every output of the grabber is linked.
  EXPECT_EQ(TBlocFiltre::getNextUnconnectedPin(extracteur, TBlocFiltre::TSensPin::Sortie, pad),
            S_FALSE);
}

// One line of the device list and the two parts expected from it; nom only labels the case in the
// test output.
struct CasNomID {
  const char* nom;
  const char* entree;
  const char* source;
  const char* identifiant;
};

class DetacheNomID : public testing::TestWithParam<CasNomID> {};

TEST_P(DetacheNomID, SepareLeNomEtLIdentifiant) {
  // Both outputs start with a text no case expects, so an output left unwritten would be noticed,
  // even where the identifier should be empty.
  QString source = QStringLiteral("avant");
  QString id = QStringLiteral("avant");
  TFlux::DetacheNomID(QString::fromUtf8(GetParam().entree), source, id);
  EXPECT_EQ(source, QString::fromUtf8(GetParam().source));
  EXPECT_EQ(id, QString::fromUtf8(GetParam().identifiant));
}

// The cut runs from the first "[[" to the closing "]]" at the end, so "Micro [[A]] B[[id]]" gives
// "Micro " and "A]] B[[id". Without brackets the whole line is the name. The labels use only
// letters and underscores, as googletest requires of test names.
INSTANTIATE_TEST_SUITE_P(
    Entrees, DetacheNomID,
    testing::Values(CasNomID{"simple", "Micro USB[[hw:1,0]]", "Micro USB", "hw:1,0"},
                    CasNomID{"crochets_dans_le_nom", "Micro [[A]] B[[id]]", "Micro ", "A]] B[[id"},
                    CasNomID{"identifiant_vide", "Micro[[]]", "Micro", ""},
                    CasNomID{"sans_identifiant", "Micro seul", "Micro seul", ""}),
    [](const testing::TestParamInfo<CasNomID>& info) { return std::string(info.param.nom); });

TEST(ListesDuGraphe, UneLigneDeNiveauDeuxCommenceParOnzeBlancs) {
  // These text lists need no graph manager, so a null one is enough.
  TFlux flux(nullptr, QStringLiteral("f"));
  flux.aj(2, QStringLiteral("x"));
  flux.aj(0, QStringLiteral("y"));
  EXPECT_EQ(flux.SLStructureFiltres,
            (QStringList{QString(11, QLatin1Char(' ')) + QStringLiteral("x"), QStringLiteral(" y")}));
  QStringList cible{QStringLiteral("a")};
  TFlux::transfere(flux.SLStructureFiltres, cible);
  // The lines are added after those already in the target: 1 + 2 = 3.
  EXPECT_EQ(cible.size(), 3);
}

}  // namespace
