// The file blocks: a recording of the simulated camera and microphone through the compressor and
// the writer, read back by the file sources; the writer's three files; the tee, the compressor's
// entry and settings, and the audio renderer's volume.
#include <gst/gst.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "platform/media/audio_grabber_block.h"
#include "platform/media/audio_renderer_block.h"
#include "platform/media/avi_headers.h"
#include "platform/media/camera_block.h"
#include "platform/media/compressor_block.h"
#include "platform/media/file_source_blocks.h"
#include "platform/media/file_writer_block.h"
#include "platform/media/microphone_block.h"
#include "platform/media/null_renderer_block.h"
#include "platform/media/tee_block.h"
#include "platform/media/video_format.h"
#include "platform/media/video_grabber_block.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

constexpr int kImages = 10;
constexpr int kEchantillons = 17640;  // 0.4 s at 44100 Hz: the ten frames at 25 per second

// Finds the list index that InitialiseCompresseur expects. Entries read as name, "GUID", then
// encoder, so matching the end avoids depending on the displayed name. The result is -1 when the
// encoder is not installed, and callers assert on that.
int EntreeJpeg(const TGestionGraph& g) {
  for (int i = 0; i < g.SLListeCompresseursDispo.size(); ++i)
    if (g.SLListeCompresseursDispo[i].endsWith(QStringLiteral("GUIDjpegenc"))) return i;
  return -1;
}

// A file that cannot be opened gives the same empty array as an empty file. Two missing files
// would thus compare equal, so the test of the three files first checks that the buffer file
// exists and has a size.
QByteArray Contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test its own temporary folder and the three paths of a recording: tampon is written
// during capture, provisoire is copied from it when capture stops, and final is written by
// EnregistrerFichiersAviMux. Enregistre goes as far as provisoire, so a test that needs final
// makes that last call itself.
class FichiersVideo : public testing_support::GrapheVideo {
 protected:
  void SetUp() override {
    GrapheVideo::SetUp();
    ASSERT_TRUE(dossier.isValid());
    tampon = dossier.filePath(QStringLiteral("tampon.avi"));
    provisoire = dossier.filePath(QStringLiteral("provisoire.avi"));
    final = dossier.filePath(QStringLiteral("final.avi"));
  }

  // Records kImages frames of the simulated camera (160 x 120, compressed to JPEG) and 0.4 s of
  // the simulated microphone.
  void Enregistre() {
    // Only one format is offered, so format 0 in ActiveCamera below can only be YUY2 at 160 x 120.
    media::CameraSimulee c =
        testing_support::CameraLibre({testing_support::FormatSimule(media::FourCC('Y', 'U', 'Y', '2'), 160, 120)});
    // The camera is limited to kImages frames, which makes the counts and durations in the tests
    // exact.
    c.nbImagesMax = kImages;
    Cree({c}, testing_support::MicrophonesScriptes(1));
    ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
    ASSERT_EQ(flux->ChangeFreqImageCamera(0, 25.0f), S_OK);
    ASSERT_EQ(flux->ActiveMicrophone(0, 0), S_OK);
    // Two channels, 44100 Hz, 16 bits: the read-back test expects these same values from the file.
    flux->SetParametresMicrophoneParVal(0, 2, 44100, 16);
    const int jpeg = EntreeJpeg(*gestion);
    ASSERT_GE(jpeg, 0);
    ASSERT_EQ(flux->InitialiseCompresseur(0, jpeg), S_OK);
    ASSERT_EQ(flux->InitialiseMixFichier(0, tampon, provisoire, QStringLiteral("Enregistreur")), S_OK);
    ASSERT_EQ(flux->SetNomFichierEnregistrement(0, final), S_OK);
    TMuxFichier* mux = flux->MuxFich[0];
    // The compressor is joined to the writer before the microphone, which makes the pictures
    // stream 0 and the sound stream 1. The chunk names and fluxMaitre = 1 rely on this order.
    ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategorieCapture, 0, flux->CompresseursActifs[0]), S_OK);
    ASSERT_EQ(flux->ConnexionSortieCompresseur(0, mux), S_OK);
    ASSERT_EQ(flux->ConnexionSortieMicrophone(0, mux), S_OK);
    // Preview off, capture on. The setting takes effect with the ActivationCameras call that
    // follows, and the same pair of calls is used further down to stop.
    ASSERT_EQ(flux->SetPreviewCapture(0, false, true), S_OK);
    ASSERT_EQ(flux->ActivationCameras(), S_OK);
    const QString micro = media::IdMicrophoneSimule(0);
    // The master stream is chosen once both inputs are connected and before any sound is pushed.
    if (fluxMaitre >= 0) {
      ASSERT_EQ(flux->SetFluxMaitreMuxFichier(0, fluxMaitre), S_OK);
    }
    // Four equal buffers: 17640 / 4 = 4410 samples, or 0.1 s each. The division is an integer one,
    // so echantillons has to be a multiple of 4 or the last samples would be lost.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(media::PousseTamponSimule(micro, echantillons / 4));
    // The microphone has no limit of its own here, so its end is announced by hand before waiting
    // for the end of the stream.
    ASSERT_TRUE(media::FinTamponsSimules(micro));
    ASSERT_TRUE(flux->AttendFinDeFlux(20000));
    // The capture stops: the buffer file goes to the provisional file.
    ASSERT_EQ(flux->SetPreviewCapture(0, false, false), S_OK);
    // provisoire is complete only after this call, so the tests read it once Enregistre has
    // returned.
    ASSERT_EQ(flux->ActivationCameras(), S_OK);
  }

  QTemporaryDir dossier;
  QString tampon, provisoire, final;
  // Enregistre reads this value and fluxMaitre, so a test has to set them before calling it.
  int echantillons = kEchantillons;  // microphone samples recorded
  int fluxMaitre = -1;               // the writer's master stream, when set
};

// The file's stream of that type.
const media::FluxAVI* FluxDuType(const media::EnTetesAVI& e, const char* type) {
  // The pointer leads into e.flux, so it holds only while e is alive and its list unchanged. With
  // several streams of the type the first is returned, and with none the result is null.
  for (const media::FluxAVI& f : e.flux)
    if (f.fccType == type) return &f;
  return nullptr;
}

TEST_F(FichiersVideo, LeFichierEcritEntrelaceLesImagesEtLeSon) {
  Enregistre();
  media::EnTetesAVI e;
  ASSERT_TRUE(media::LitEnTetesAVI(tampon, e));
  ASSERT_EQ(e.flux.size(), 2u);
  EXPECT_EQ(e.flux[0].fccType, QByteArray("vids"));
  EXPECT_EQ(e.flux[1].fccType, QByteArray("auds"));
  // Chunks of both streams alternate in the movi list: sound comes between pictures.
  std::vector<int> ordre;
  // A chunk name starts with the two-digit stream number: "00dc" and "00db" are pictures of stream
  // 0 and "01wb" is sound of stream 1. Chunks with other names are left out, so ordre becomes a
  // row of 0 and 1 in file order.
  for (const QByteArray& id : e.blocsMovi)
    if (id == "00dc" || id == "00db") ordre.push_back(0);
    else if (id.startsWith("01w")) ordre.push_back(1);
  ASSERT_EQ(std::count(ordre.begin(), ordre.end(), 0), kImages);
  const auto premierSon = std::find(ordre.begin(), ordre.end(), 1);
  ASSERT_NE(premierSon, ordre.end());
  // With ten pictures, sound placed after all of them would first appear at index 10, so an index
  // below 10 proves that it starts earlier.
  EXPECT_LT(premierSon - ordre.begin(), kImages);                       // not after every picture
  EXPECT_NE(std::find(premierSon, ordre.end(), 0), ordre.end());        // pictures follow sound
  // The two interleaved modes are what is written; the modes that keep streams apart are refused.
  TMuxFichier& mux = *flux->MuxFich[0];
  EXPECT_EQ(flux->setModeEntrelacement(0, TMuxFichier::INTERLEAVE_FULL), S_OK);
  EXPECT_EQ(mux.modeEntrelacement, TMuxFichier::INTERLEAVE_FULL);
  EXPECT_EQ(flux->setModeEntrelacement(0, TMuxFichier::INTERLEAVE_NONE), E_NOTIMPL);
  EXPECT_EQ(flux->setModeEntrelacement(0, TMuxFichier::INTERLEAVE_NONE_BUFFERED), E_NOTIMPL);
  // A number that is no mode gives E_INVALIDARG, whereas a known mode that is not supported gives
  // E_NOTIMPL. In neither case does the stored mode change.
  EXPECT_EQ(flux->setModeEntrelacement(0, 7), E_INVALIDARG);
  EXPECT_EQ(mux.modeEntrelacement, TMuxFichier::INTERLEAVE_FULL);
}

TEST_F(FichiersVideo, LeFluxMaitreDonneSaDureeAuxAutresFluxDeLaCopie) {
  // 22048 / 44100 = 0.49995 s, close enough to 0.5 for the tolerance below, and 22048 is a
  // multiple of 4 as Enregistre needs.
  echantillons = 22048;  // about 0.5 s of sound for 10 pictures recorded at 25 per second
  fluxMaitre = 1;        // the sound, connected second
  Enregistre();
  media::EnTetesAVI brut, copie;
  ASSERT_TRUE(media::LitEnTetesAVI(tampon, brut));
  ASSERT_TRUE(media::LitEnTetesAVI(provisoire, copie));
  const media::FluxAVI* videoBrute = FluxDuType(brut, "vids");
  const media::FluxAVI* video = FluxDuType(copie, "vids");
  const media::FluxAVI* son = FluxDuType(copie, "auds");
  ASSERT_TRUE(videoBrute != nullptr && video != nullptr && son != nullptr);
  // The buffer file keeps the engine's timing: 10 pictures at 25 per second.
  EXPECT_NEAR(videoBrute->Duree(), 0.4, 1e-9);
  // The copy: the sound is unchanged and the pictures last as long as the sound.
  EXPECT_EQ(son->dwRate, FluxDuType(brut, "auds")->dwRate);
  EXPECT_NEAR(son->Duree(), 0.5, 1e-3);
  // No picture is added or dropped to fill the longer time; only the rate in the headers changes.
  EXPECT_EQ(video->dwLength, static_cast<std::uint32_t>(kImages));
  // The picture period is kept in whole microseconds: 499955 / 10 = 49995.5 becomes 49995. The
  // error is about 0.46 microsecond per picture, some 5e-6 s over ten, which stays under the
  // tolerance of 1e-5.
  EXPECT_NEAR(video->Duree(), son->Duree(), 1e-5);
  // About 20 pictures per second.
  EXPECT_EQ(copie.dwMicroSecPerFrame,
            static_cast<std::uint32_t>(std::llround(son->Duree() * 1e6 / kImages)));
  // The rate is dwRate / dwScale: 1000000 / 49995 is about 20.002 pictures per second.
  EXPECT_EQ(video->dwScale, copie.dwMicroSecPerFrame);
  EXPECT_EQ(video->dwRate, 1000000u);
  // Read back, the file gives the fitted rate.
  ASSERT_EQ(flux->EnregistrerFichiersAviMux(), S_OK);
  // The recording graph is released before the file it wrote is opened by a second graph.
  flux.reset();
  std::unique_ptr<TFlux> lecture;
  gestion->InitialiseFlux(lecture, QStringLiteral("Lecture"));
  ASSERT_TRUE(lecture);
  ASSERT_EQ(lecture->InitialiseFichierSourceAVI(0, QStringLiteral("Source AVI")), S_OK);
  ASSERT_EQ(lecture->setNomFichierSourceAVI(0, final), S_OK);
  ASSERT_EQ(lecture->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video"), nullptr, nullptr), S_OK);
  ASSERT_EQ(lecture->InitialiseNullRenderer(0, QStringLiteral("Nul V")), S_OK);
  TExtracteurVideo& ev = *lecture->ExtracteursVideo[0];
  ASSERT_EQ(lecture->ConnexionSortieFichierSourceAVI(0, &ev, nullptr), S_OK);
  ASSERT_EQ(lecture->ConnecteSortieExtracteursVideo(0, lecture->NullRenderers[0]), S_OK);
  ASSERT_EQ(lecture->LectureFlux(), S_OK);
  // Attend waits up to 10 s for a picture and Sert delivers it on the test's own thread. The count
  // and the rate are read after that, when the stream is known to be flowing.
  ASSERT_TRUE(ev.Remise().Attend(10000));
  ASSERT_TRUE(ev.Remise().Sert());
  lecture->GetNbImages();
  EXPECT_EQ(lecture->nbImages, kImages);
  // 10 / 0.49995 = 20.002, not the 25 at which the camera was recorded.
  EXPECT_NEAR(lecture->freqImFX, kImages / son->Duree(), 1e-3);
}

TEST_F(FichiersVideo, UnFluxMaitreHorsDesEntreesEstRefuse) {
  Cree({testing_support::CameraLibre()});
  ASSERT_EQ(flux->InitialiseMixFichier(0, tampon, provisoire, QStringLiteral("Enregistreur")), S_OK);
  EXPECT_EQ(flux->SetFluxMaitreMuxFichier(0, 4), E_INVALIDARG);
  EXPECT_EQ(flux->SetFluxMaitreMuxFichier(0, -2), E_INVALIDARG);
  // A refused number leaves the field as it was, here at -1, which stands for no master stream.
  EXPECT_EQ(flux->MuxFich[0]->fluxMaitre, -1);
  // Stream 1 is accepted although this test has connected nothing to the writer, so the number can
  // be chosen ahead of the connections.
  EXPECT_EQ(flux->SetFluxMaitreMuxFichier(0, 1), S_OK);
  EXPECT_EQ(flux->MuxFich[0]->fluxMaitre, 1);
  EXPECT_EQ(flux->SetFluxMaitreMuxFichier(0, -1), S_OK);
}

TEST_F(FichiersVideo, LEnregistrementPasseParLesTroisFichiers) {
  Enregistre();
  ASSERT_TRUE(QFile::exists(tampon));
  EXPECT_GT(QFile(tampon).size(), 1000);
  // The copy is identical byte for byte because no master stream is set. With one, the headers of
  // the copy are rewritten, as the master stream test shows.
  EXPECT_EQ(Contenu(provisoire), Contenu(tampon));
  EXPECT_FALSE(QFile::exists(final));  // not before the graph's final copy
  ASSERT_EQ(flux->EnregistrerFichiersAviMux(), S_OK);
  EXPECT_EQ(Contenu(final), Contenu(tampon));
  // Also rules out that the equalities above hold between files that hold no AVI data.
  EXPECT_EQ(Contenu(tampon).left(4), QByteArray("RIFF"));
}

TEST_F(FichiersVideo, LeFichierEnregistreSeRelitAvecSesImagesEtSesEchantillons) {
  Enregistre();
  ASSERT_EQ(flux->EnregistrerFichiersAviMux(), S_OK);
  flux.reset();
  std::unique_ptr<TFlux> lecture;
  gestion->InitialiseFlux(lecture, QStringLiteral("Lecture"));
  ASSERT_TRUE(lecture);
  ASSERT_EQ(lecture->InitialiseFichierSourceAVI(0, QStringLiteral("Source AVI")), S_OK);
  ASSERT_EQ(lecture->setNomFichierSourceAVI(0, final), S_OK);
  ASSERT_EQ(lecture->InitialiseExtracteurVIDEO(0, QStringLiteral("Extracteur Video"), nullptr, nullptr), S_OK);
  ASSERT_EQ(lecture->InitialiseExtracteurAUDIO(0, QStringLiteral("Extracteur Audio"), nullptr, nullptr), S_OK);
  // Two renderers are needed, one to end the picture branch and one to end the sound branch.
  ASSERT_EQ(lecture->InitialiseNullRenderer(0, QStringLiteral("Nul V")), S_OK);
  ASSERT_EQ(lecture->InitialiseNullRenderer(1, QStringLiteral("Nul A")), S_OK);
  TExtracteurVideo& ev = *lecture->ExtracteursVideo[0];
  TExtracteurAudio& ea = *lecture->ExtracteursAudio[0];
  ASSERT_EQ(lecture->ConnexionSortieFichierSourceAVI(0, &ev, &ea), S_OK);
  ASSERT_EQ(lecture->ConnecteSortieExtracteursVideo(0, lecture->NullRenderers[0]), S_OK);
  ASSERT_EQ(lecture->ConnecteSortieExtracteursAUDIO(0, lecture->NullRenderers[1]), S_OK);
  EXPECT_EQ(lecture->FichiersSourceVideoAVI[0]->nbBlocsEnAval, 2);
  ASSERT_EQ(lecture->LectureFlux(), S_OK);
  ASSERT_TRUE(ev.Remise().Attend(10000));
  ASSERT_TRUE(ev.Remise().Sert());
  // The audio grabber has its own pair of calls for the same two steps: wait for a buffer, then
  // deliver it. Its DEA fields are read only after the delivery.
  ASSERT_TRUE(ea.AttendTampon(10000));
  ASSERT_TRUE(ea.ServeTamponEnAttente());
  // Frame count, size and rate.
  lecture->GetNbImages();
  EXPECT_EQ(lecture->nbImages, kImages);
  lecture->GetTailleVideo();
  EXPECT_EQ(lecture->larViFX, 160);
  EXPECT_EQ(lecture->hauViFX, 120);
  EXPECT_NEAR(lecture->freqImFX, 25.0, 1e-6);
  // The code is that of the compressed stream in the file, while fBitmap below holds decoded
  // pixels.
  EXPECT_EQ(ev.fFourCC, media::FourCC('M', 'J', 'P', 'G'));
  // JPEG loses detail, so the test asks for a strong red rather than an exact value.
  EXPECT_GT(qRed(ev.fBitmap.pixel(10, 30)), 220);  // the colour bars came back
  // The audio samples are the microphone's, at their place in the stream.
  ASSERT_EQ(ea.pWFE.nSamplesPerSec, 44100u);
  ASSERT_EQ(ea.pWFE.nChannels, 2);
  // One vector per channel, so the samples are already separated from their interleaved form.
  ASSERT_EQ(ea.DEA.D16b.size(), 2u);
  // tDebut is taken as the time at the end of the buffer, so its length is subtracted to find the
  // first sample. With 4410 samples and a time of 0.1 s, 4410 - 4410 = 0: the buffer opens the
  // stream.
  const auto debut = static_cast<long long>(std::llround(static_cast<double>(ea.DEA.tDebut) * 44100.0)) -
                     ea.DEA.nbEch;
  const media::MicrophoneSimule m = media::MicrophonesSimules()[0];
  ASSERT_GT(ea.DEA.nbEch, 0);
  // The expected value is computed from the absolute position, so a shift of the sound shows up as
  // a mismatch. The first two samples and the last are compared, in both channels.
  for (long long k : {0LL, 1LL, static_cast<long long>(ea.DEA.nbEch) - 1}) {
    EXPECT_EQ(ea.DEA.D16b[0][static_cast<std::size_t>(k)], media::EchantillonSimule(m, debut + k)) << k;
    EXPECT_EQ(ea.DEA.D16b[1][static_cast<std::size_t>(k)], media::EchantillonSimule(m, debut + k)) << k;
  }
  ASSERT_TRUE(lecture->AttendFinDeFlux(10000));
  lecture.reset();
}

TEST_F(FichiersVideo, LeMemeNomDeuxFoisNeReconstruitRien) {
  Cree({});
  ASSERT_EQ(flux->InitialiseFichierSourceAVI(0, QStringLiteral("Source AVI")), S_OK);
  // Nothing is recorded in this test, so the file does not exist; giving the name is accepted all
  // the same.
  ASSERT_EQ(flux->setNomFichierSourceAVI(0, final), S_OK);
  GstElement* bin = flux->FichiersSourceVideoAVI[0]->Bin();
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(flux->setNomFichierSourceAVI(0, final), S_OK);
  EXPECT_EQ(flux->FichiersSourceVideoAVI[0]->Bin(), bin);
  EXPECT_EQ(flux->setNomFichierSourceAVI(0, tampon), S_OK);
  // Only the presence of a new bin is checked. Its address proves nothing, since memory that has
  // been freed may be handed out again.
  EXPECT_NE(flux->FichiersSourceVideoAVI[0]->Bin(), nullptr);
  EXPECT_EQ(flux->FichiersSourceVideoAVI[0]->nomfichierSource, tampon);
}

TEST_F(FichiersVideo, UnUsageAudioSeulEnvoieLaVideoAUnRenduNul) {
  Cree({});
  ASSERT_EQ(flux->InitialiseFichierSourceAVI(0, QStringLiteral("Source AVI")), S_OK);
  ASSERT_EQ(flux->setNomFichierSourceAVI(0, final), S_OK);
  ASSERT_EQ(flux->InitialiseNullRenderer(0, QStringLiteral("Audio")), S_OK);
  EXPECT_EQ(flux->ConnexionSortieFichierSourceAVI(0, nullptr, flux->NullRenderers[0]), S_OK);
  flux->GetListeFiltres();
  // The source adds this renderer itself, under its own name, to take the pictures nobody asked
  // for.
  EXPECT_TRUE(flux->SLListeFiltres.contains(QStringLiteral("Null Renderer  Source AVI")));
  // Only the block passed by the caller is counted, not the renderer added for the pictures.
  EXPECT_EQ(flux->FichiersSourceVideoAVI[0]->nbBlocsEnAval, 1);
  EXPECT_EQ(flux->ConnexionSortieFichierSourceAVI(0, nullptr, nullptr), S_OK);
}

TEST_F(FichiersVideo, LeTeeNeGardeQueLesBlocsConnectes) {
  Cree({testing_support::CameraLibre()});
  ASSERT_EQ(flux->InitialiseInfiniteTee(0, QStringLiteral("Tee")), S_OK);
  ASSERT_EQ(flux->InitialiseNullRenderer(0, QStringLiteral("A")), S_OK);
  ASSERT_EQ(flux->InitialiseNullRenderer(1, QStringLiteral("B")), S_OK);
  TInfiniteTee& tee = *flux->InfiniteTees[0];
  ASSERT_EQ(flux->ConnecteSortieInfiniteTee(0, flux->NullRenderers[0]), S_OK);
  // B's input is taken already: its connection fails and it is not listed.
  ASSERT_EQ(flux->ConnecteSortieInfiniteTee(0, flux->NullRenderers[0]), E_FAIL);
  ASSERT_EQ(flux->ConnecteSortieInfiniteTee(0, flux->NullRenderers[1]), S_OK);
  EXPECT_EQ(tee.nbBlocsEnAval, 2);
  // The list keeps the order of connection.
  EXPECT_EQ(tee.pBlocsEnAval, (std::vector<TBlocFiltre*>{flux->NullRenderers[0], flux->NullRenderers[1]}));
  // Reconnection after a disconnection feeds the listed blocks again.
  ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
  ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategoriePreview, 0, &tee), S_OK);
  ASSERT_EQ(flux->DeconnecteTout(), S_OK);
  ASSERT_EQ(flux->ReConnecteTout(), S_OK);
  for (TNullRenderer* n : {flux->NullRenderers[0], flux->NullRenderers[1]}) {
    GstPad* entree = nullptr;
    // The pad obtained here is given back with LiberePin once it has been examined.
    ASSERT_EQ(TBlocFiltre::getPin(n->filtreDeConnexion, TBlocFiltre::TSensPin::Entree, entree), S_OK);
    EXPECT_TRUE(gst_pad_is_linked(entree));
    TBlocFiltre::LiberePin(entree);
  }
}

TEST(EntreeCompresseur, SeCoupeAuPremierGUID) {
  QString nom;
  QString guid;
  TCompresseurVideo::DetacheNomGUID(QStringLiteral("JPEG image encoderGUIDjpegenc"), nom, guid);
  EXPECT_EQ(nom, QStringLiteral("JPEG image encoder"));
  EXPECT_EQ(guid, QStringLiteral("jpegenc"));
  // The name itself contains "GUID", and the cut is made there: the four letters disappear and the
  // rest, second "GUID" included, goes to the identifier.
  TCompresseurVideo::DetacheNomGUID(QStringLiteral("Mon GUID préféréGUIDx264enc"), nom, guid);
  EXPECT_EQ(nom, QStringLiteral("Mon "));
  EXPECT_EQ(guid, QStringLiteral(" préféréGUIDx264enc"));
}

TEST_F(FichiersVideo, LeCompresseurJPEGOffreSaQualite) {
  Cree({});
  const int jpeg = EntreeJpeg(*gestion);
  ASSERT_GE(jpeg, 0);
  ASSERT_EQ(flux->InitialiseCompresseur(0, jpeg), S_OK);
  TCompresseurVideo& c = *flux->CompresseursActifs[0];
  EXPECT_EQ(c.GUID, QStringLiteral("jpegenc"));
  EXPECT_TRUE(c.DonnCompr.QualiteDispo);
  EXPECT_FALSE(c.DonnCompr.KeyFrameRateDispo);
  // Quality runs from 0 to 1 in the block and from 0 to 100 in the encoder, so the encoder's
  // default of 85 is read as 0.85.
  EXPECT_DOUBLE_EQ(c.DonnComprDFT.Qualite, 0.85);
  TDonneesCompression d;
  d.QualiteDispo = true;
  d.Qualite = 0.5;
  EXPECT_EQ(c.RegleCompresseur(d), S_OK);
  int q = 0;
  g_object_get(c.Encodeur(), "quality", &q, nullptr);
  EXPECT_EQ(q, 50);
  // Refused by the encoder: its default is set again.
  d.Qualite = 3.0;
  EXPECT_EQ(c.RegleCompresseur(d), S_OK);
  g_object_get(c.Encodeur(), "quality", &q, nullptr);
  // The value returns to the default of 85, not to the 50 accepted just before. A quality of 3.0
  // would be 300, outside the encoder's range, yet the call still returns S_OK.
  EXPECT_EQ(q, 85);
  EXPECT_EQ(c.RegleCompresseur(TDonneesCompression{}), S_FALSE);  // nothing applies
}

TEST_F(FichiersVideo, UneEntreeDeCompresseurHorsListeEstRefusee) {
  Cree({});
  // The count is the first index past the end of the list. S_FALSE is not negative, so a caller
  // must compare with S_OK to notice the refusal.
  EXPECT_EQ(flux->InitialiseCompresseur(0, gestion->NbCompresseursDispo), S_FALSE);
  EXPECT_EQ(flux->nbCompresseursActifs, 0);
}

struct CasVolume {
  // The setting passed to Volume, where 100 is full level.
  int vdb;
  // The expected level in hundredths of a decibel, (vdb - 100) x 100: 70 gives -3000, that is -30
  // dB.
  int lvolume;
  bool accepte;
};
// googletest calls this to show the parameter in its messages, where it would otherwise print raw
// bytes.
void PrintTo(const CasVolume& c, std::ostream* os) { *os << "Volume " << c.vdb; }

class VolumeAudio : public testing_support::GrapheVideo, public testing::WithParamInterface<CasVolume> {};

TEST_P(VolumeAudio, DonneDesCentiemesDeDecibel) {
  // No sound output is touched.
  TAudioRenderer::SetSortieAudioMuette(true);
  // The destructor turns the output back on even when an ASSERT leaves the test early, so later
  // tests do not inherit the mute.
  struct Retour {
    ~Retour() { TAudioRenderer::SetSortieAudioMuette(false); }
  } retour;
  Cree({});
  ASSERT_EQ(flux->InitialiseSortieAudio(0, QStringLiteral("Haut-parleur")), S_OK);
  TAudioRenderer& a = *flux->SortiesAudio[0];
  const double avant = a.Gain();
  const HRESULT r = flux->Volume(0, GetParam().vdb);
  // LVolume takes the computed value even when the setting is refused: 101 leaves 100 there, while
  // the gain stays as it was.
  EXPECT_EQ(a.LVolume, GetParam().lvolume);
  if (GetParam().accepte) {
    EXPECT_EQ(r, S_OK);
    // The gain is an amplitude: -3000 gives 10^-1.5, about 0.0316. At -10000 the formula would
    // give 0.00001, but true silence is expected, and the tolerance of 1e-6 is fine enough to tell
    // them apart.
    EXPECT_NEAR(a.Gain(), GetParam().lvolume <= -10000 ? 0.0 : std::pow(10.0, GetParam().lvolume / 2000.0), 1e-6);
  } else {
    EXPECT_LT(r, 0);
    EXPECT_DOUBLE_EQ(a.Gain(), avant);
  }
}

// Covers both ends of the accepted range, a value inside it and the first value above it.
INSTANTIATE_TEST_SUITE_P(Valeurs, VolumeAudio,
                         testing::Values(CasVolume{100, 0, true}, CasVolume{0, -10000, true},
                                         CasVolume{70, -3000, true}, CasVolume{101, 100, false}));

}  // namespace

namespace {

// Positions of a video whose durations are unknown (0): no division by them.
TEST_F(FichiersVideo, DesDureesNullesNeDonnentPasDePositionInfinie) {
  Cree({});
  // The durations are declared known although both are 0, so the seeks work with these zeros.
  flux->dureesDefinies = true;
  flux->Duree_I = 0;
  flux->Duree_S = 0;
  // The argument type selects the unit: an integer is a picture number and a long double is a time
  // in seconds. The position in the other unit would need a ratio of durations, and it is set to 0
  // here.
  flux->SeekToPosition(std::int64_t{5}, false);
  EXPECT_EQ(flux->Position_I, 5);
  EXPECT_EQ(flux->Position_S, 0.0L);
  flux->SeekToPosition(2.5L, false);
  EXPECT_EQ(flux->Position_S, 2.5L);
  EXPECT_EQ(flux->Position_I, 0);
  flux->idxFormatTemps = TFlux::kFormatTempsImages;
  flux->GetPositionCourante();
  // A division by the zero duration would leave an infinity or a NaN here.
  EXPECT_TRUE(std::isfinite(static_cast<double>(flux->Position_S)));
}

}  // namespace
