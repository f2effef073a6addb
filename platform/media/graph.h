#pragma once
// A media graph (`TFlux`): one pipeline of the engine, the blocks it is built of, and the
// operations that run, pause, stop and seek it. A graph keeps a registry of all its blocks in
// creation order (at most kMaxFiltres) and one list per kind of block (at most
// kMaxBlocsParType each); every block is made by the graph's initialiser of its kind:
//   1. the requested index is lowered to the count of that kind;
//   2. an index below the count initialises the existing block again in place (it keeps its
//      identifier); S_OK;
//   3. an index equal to the count makes a new block with identifier idRef + 1; the block is
//      kept (counted, registered) only when it reports itself created, else it is freed at once
//      and the answer is S_FALSE. A full registry or a full list answers S_FALSE too.
//
// Positions are kept in the graph's two time formats: 0 frames (samples of an audio stream),
// 1 media time in units of 100 ns. A graph whose grabbers hand buffers over knows its position
// from them (the stream time reached by the last buffer served); any other graph asks the engine.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/audio_buffer.h"
#include "platform/media/media_result.h"

typedef struct _GstElement GstElement;

class TGestionGraph;
class TBlocFiltre;
class TMicrophone;
class TExtracteurAudio;
class TNullRenderer;
class TWebCam;
class TExtracteurVideo;
class TEVR;
class TVMR9;
class TLecteurDVD;
class TFichierSourceVideoAVI;
class TFichierSourceAUDIO;
class TCompresseurVideo;
class TAudioRenderer;
class TInfiniteTee;
class TMuxFichier;
class QWidget;
class QImage;
namespace media {
struct TVideoInfoHeader;
}

enum class TEtat { MOVIE_NOTOPENED, MOVIE_OPENED, MOVIE_PLAYING, MOVIE_STOPPED, MOVIE_PAUSED };

class TFlux {
 public:
  static constexpr int kMaxFiltres = 25;
  static constexpr int kMaxBlocsParType = 10;
  // States read by GetEtatFlux.
  static constexpr int State_Stopped = 0;
  static constexpr int State_Paused = 1;
  static constexpr int State_Running = 2;
  static constexpr int kFormatTempsImages = 0;
  static constexpr int kFormatTempsMedia = 1;

  using TProcUtilisationExtraitAUDIO =
      std::function<void(const TTypeMedia&, const TWaveFormatEx&, const TDonneesAudio&)>;
  using TProcTraitementExtraitAUDIO =
      std::function<void(TFlux*, const TTypeMedia&, const TWaveFormatEx&, TDonneesAudio&)>;
  using TProcUtilisationExtraitVideo = std::function<void(QImage&)>;
  using TProcTraitementExtraitVIDEO =
      std::function<void(const media::TVideoInfoHeader*, QImage&, std::int64_t)>;

  TFlux(TGestionGraph* pGG1, const QString& nom1);
  // Free: stops the pipeline, frees every block, releases the engine's objects.
  ~TFlux();
  TFlux(const TFlux&) = delete;
  TFlux& operator=(const TFlux&) = delete;

  // The constructor's body again on the same graph (its blocks are freed first).
  void Create(TGestionGraph* pGG1, const QString& nom1);

  QString nomFlux;
  TGestionGraph* pGG = nullptr;
  bool cree = false;
  int idRef = 0;
  int nbFiltres = 0;
  int nbVOIES_AUDIO_MICRO = 0;         // channels of all connected microphones together
  int nbVOIES_AUDIO_Micro_Traces = 0;  // channels of the current batch already received
  std::array<TMicrophone*, kMaxBlocsParType> MicrophonesActifs{};
  int nbMicrophonesActifs = 0;
  std::array<TNullRenderer*, kMaxBlocsParType> NullRenderers{};
  int nbNullRenderers = 0;
  std::array<TExtracteurAudio*, kMaxBlocsParType> ExtracteursAudio{};
  int nbExtracteursAudio = 0;
  std::array<TWebCam*, kMaxBlocsParType> CamerasActivees{};
  int nbCamerasActivees = 0;
  std::array<TExtracteurVideo*, kMaxBlocsParType> ExtracteursVideo{};
  int nbExtracteursVideo = 0;
  std::array<TEVR*, kMaxBlocsParType> EVRs{};
  int nbEVR = 0;
  std::array<TVMR9*, kMaxBlocsParType> VMR9s{};
  int nbVMR9 = 0;
  TLecteurDVD* LDVD = nullptr;  // the DVD block, when one exists
  std::array<TFichierSourceVideoAVI*, kMaxBlocsParType> FichiersSourceVideoAVI{};
  int nbFichiersSourceVideoAVI = 0;
  std::array<TFichierSourceAUDIO*, kMaxBlocsParType> FichiersSourceAUDIO{};
  int nbFichiersSourceAUDIO = 0;
  std::array<TCompresseurVideo*, kMaxBlocsParType> CompresseursActifs{};
  int nbCompresseursActifs = 0;
  std::array<TAudioRenderer*, kMaxBlocsParType> SortiesAudio{};
  int nbSortiesAudio = 0;
  std::array<TInfiniteTee*, kMaxBlocsParType> InfiniteTees{};
  int nbInfiniteTees = 0;
  std::array<TMuxFichier*, kMaxBlocsParType> MuxFich{};
  int nbMF = 0;
  int larViFX = 0;  // video size (video blocks)
  int hauViFX = 0;
  std::int64_t nbImages = 0;  // frames of the video (video blocks)
  int idxFormatTemps = kFormatTempsMedia;
  bool dureesDefinies = false;
  std::int64_t Duree_I = 0;
  long double Duree_S = 0;
  std::int64_t Position_I = 0;
  long double Position_S = 0;
  double accelerateur = 1.0;
  TEtat etat = TEtat::MOVIE_NOTOPENED;
  double freqImFX = 0.0;  // frames per second of the stream (samples per second for audio)
  int niveauPFLX = 0;
  QStringList SLStructureFiltres;
  QStringList SLListeFiltres;

  // The registry: block k in creation order (nullptr beyond nbFiltres).
  TBlocFiltre* pFiltres(int k) const;
  // The engine's pipeline (nullptr when the graph was not created).
  GstElement* Pipeline() const { return pipeline_; }

  // ---- Graph operations ------------------------------------------------------------------------
  // The sound-card unit's capture graph only runs (LectureFlux), pauses (PauseFlux) and reads its
  // position (GetPositionCourante); the state, duration, rate and step-by-step seeking below are
  // for playing a file, which no window of the program does: only the tests call them.
  HRESULT CreeFiltresDeGraph();
  // Pauses, then frees every block; the graph stays usable.
  void DeconstruitTout();
  HRESULT LectureFlux();
  HRESULT PauseFlux();
  HRESULT PauseFluxAuDebut();  // file playback only: no caller in the program
  // S_FALSE, without touching the engine, when the graph is already stopped.
  HRESULT StopFlux();
  int GetEtatFlux();  // file playback only: no caller in the program
  void GetPositionCourante();
  void GetDurees();       // file playback only: no caller in the program
  void GetAccelerateur();  // file playback only: no caller in the program
  // Seconds to frames and back (file playback only: no caller in the program).
  void ConversionFormatTemps(long double TempsS_s, std::int64_t& TempsD_i);
  void ConversionFormatTemps(std::int64_t TempsS_i, long double& TempsD_s);  // likewise
  // rt in the units of the time format in use.
  bool SeekToPosition(double rt, bool bFlushData);
  bool SeekToPosition(std::int64_t Instant_I, bool bFlushData);
  bool SeekToPosition(long double Instant_S, bool bFlushData);
  bool SeekToSuivante(bool bFlushData);           // file playback only: no caller in the program
  bool SeekToPrecedente(bool bFlushData);         // file playback only: no caller in the program
  bool SeekToPositionSuivante2(bool bFlushData);  // file playback only: no caller in the program

  // Splits "name[[id]]" at the first "[[" into the name and the identifier.
  static void DetacheNomID(const QString& caption1, QString& sSourceSelectionnee1,
                           QString& sIdentifiantSource1);

  HRESULT ActionActions(int typeAction);
  HRESULT DeconnecteTout();
  HRESULT RePrepareTousFiltres();
  HRESULT ReConnecteTout();
  // One line per element of the pipeline (its name).
  void GetListeFiltres();
  // The indented tree of the elements below IBF.
  void GetStructureFiltres(GstElement* IBF);
  void GetStructureFiltresEnAval(GstElement* IBF);
  void SupprimeFiltresDeconnectes();
  void aj(int niveau1, const QString& s1);
  // Appends the lines of one listing to another; the program shows no listing: no caller.
  static void transfere(const QStringList& source, QStringList& Dest);

  // ---- Microphones, audio grabbers, null renderers -------------------------------------------
  // Microphone block for entry numMicrophoneChoisi1 of the manager's microphone list.
  HRESULT ActiveMicrophone(int numMicro1, int numMicrophoneChoisi1);
  HRESULT SetDureeTamponMicrophone(int NumMicrophone1, double DureeTampon1);
  HRESULT SetParametresMicrophoneParVal(int NumMicrophone1, int nbCanaux1, int FreqEchant1,
                                        int Reso1);
  HRESULT ConnexionSortieMicrophone(int Microphone1, TBlocFiltre* pBloc1);
  // The sound-card unit never sends its microphones an action: it builds its chains once.
  HRESULT ActionMicrophone(int numMicrophone1, int typeAction);
  HRESULT InitialiseExtracteurAUDIO(int num, const QString& nom,
                                    TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                                    TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1);
  HRESULT ConnecteSortieExtracteursAUDIO(int num, TBlocFiltre* pBloc1);
  HRESULT InitialiseNullRenderer(int num, const QString& nom);

  // ---- The video side ------------------------------------------------------------------------
  // Cameras, video grabbers and renderers, files, tee, compressor, writer, audio renderer and
  // DVD: the framework offers them, but no unit and no window of Pelmorax uses them (the sound
  // card needs only the microphone chain above), so nothing in the program calls the operations
  // below; the tests build and drive them.

  // ---- Cameras ----------------------------------------------------------------------------------
  // Camera block for entry numCameraChoisie1 of the manager's camera list (no caller).
  HRESULT ActiveCamera(int numCamera1, int numCameraChoisie1);
  // Camera block for a camera list entry "name[[id]]", not entered in the registry (no caller).
  HRESULT ActiveCamera(int numCamera1, const QString& sId1);
  // No caller in the program.
  HRESULT ConnexionSortieCamera(int Categorie1, int camera1, TBlocFiltre* pBloc1);
  HRESULT ActionCamera(int numCamera1, int typeAction);  // no caller in the program
  // No caller in the program.
  HRESULT SetPreviewCapture(int numCamera1, bool preview1, bool capture1);
  HRESULT changeResolutionCamera(int numCamera1, int idxResolution1);  // no caller in the program
  HRESULT ChangeFreqImageCamera(int numCamera1, float freqImage1);  // no caller in the program
  HRESULT ActivationCameras();  // no caller in the program

  // ---- Video grabbers and renderers ----------------------------------------------------------
  // No caller in the program.
  HRESULT InitialiseExtracteurVIDEO(int num, const QString& nom,
                                    TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                                    TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1);
  HRESULT ConnecteSortieExtracteursVideo(int num, TBlocFiltre* pBloc1);  // no caller in the program
  HRESULT SetModifierExtraitVIDEO(int num1, bool etat1);  // no caller in the program
  // No caller in the program.
  HRESULT InitialiseEVR(int num, const QString& nom, int lar1, int hau1, QWidget* parentFicheEcran,
                        int typeControleEcran1);
  // No caller in the program.
  HRESULT PositionneCompoEtSurfaceRenduEVR(int num, int x1, int y1, int lar1, int hau1, int xCompo1,
                                           int yCompo1, int larCompo1, int hauCompo1);
  HRESULT PositionneSurfaceRenduEVR(int num, int x1, int y1);  // no caller in the program
  // No caller in the program.
  HRESULT DimensionneRenduEVR(int num, float x1, float y1, float x2, float y2);
  // No caller in the program.
  HRESULT DimensionneEcranEVR(int num, int option, int x1, int y1, int x2, int y2);
  // No caller in the program.
  HRESULT InitialiseVMR(int num, const QString& nom, int lar1, int hau1, QWidget* Parent1,
                        int typeControleEcran1, int nbFluxs1);
  // No caller in the program.
  HRESULT PositionneCompoEtSurfaceRenduVMR(int num, int x1, int y1, int lar1, int hau1, int xCompo1,
                                           int yCompo1, int larCompo1, int hauCompo1);
  HRESULT PositionneSurfaceRenduVMR(int num, int x1, int y1);  // no caller in the program
  // No caller in the program.
  HRESULT DimensionneEcranVMR(int num, int option, int x1, int y1, int x2, int y2);

  // ---- Files, tee, compressor, writer, audio renderer --------------------------------------
  // No caller in the program.
  HRESULT InitialiseFichierSourceAVI(int num1, const QString& nom1);
  HRESULT setNomFichierSourceAVI(int num1, const QString& nomFichier1);  // no caller in the program
  // No caller in the program.
  HRESULT ConnexionSortieFichierSourceAVI(int num1, TBlocFiltre* pBloc1);
  // No caller in the program.
  HRESULT ConnexionSortieFichierSourceAVI(int num1, int numSortie1, TBlocFiltre* pBloc1);
  // No caller in the program.
  HRESULT ConnexionSortieFichierSourceAVI(int num1, TBlocFiltre* pBlocVideo, TBlocFiltre* pBlocAudio);
  HRESULT ActionFichierSourceAVI(int num1, int typeAction);  // no caller in the program
  HRESULT InitialiseFichierSourceAUDIO(int num1, const QString& nom1);  // no caller in the program
  // No caller in the program.
  HRESULT setNomFichierSourceAUDIO(int num1, const QString& nomFichier1);
  // No caller in the program.
  HRESULT ConnexionSortieFichierSourceAUDIO(int num1, TBlocFiltre* pBloc1);
  HRESULT ActionFichierSourceAUDIO(int num1, int typeAction);  // no caller in the program
  // A compressor for entry idxTypeCompresseur of the manager's compressor list (a block made
  // again in place takes entry numCompresseur1). No caller in the program.
  HRESULT InitialiseCompresseur(int numCompresseur1, int idxTypeCompresseur);
  HRESULT ConnexionSortieCompresseur(int num1, TBlocFiltre* pBloc1);  // no caller in the program
  HRESULT InitialiseSortieAudio(int num, const QString& nom);  // no caller in the program
  HRESULT Volume(int num, int VdB1);  // no caller in the program
  HRESULT InitialiseInfiniteTee(int num, const QString& nom);  // no caller in the program
  HRESULT ConnecteSortieInfiniteTee(int num, TBlocFiltre* pBloc1);  // no caller in the program
  // No caller in the program.
  HRESULT InitialiseMixFichier(int num, const QString& nomFichierTamponMF1,
                               const QString& nomFichierEnregistrementProvMF1, const QString& nom1);
  HRESULT SetNomFichierTampon(int num, const QString& nom);  // no caller in the program
  HRESULT SetNomFichierEnregistrement(int num, const QString& nom);  // no caller in the program
  HRESULT SetNomFichierEnregistrementProv(int num, const QString& nom);  // no caller in the program
  HRESULT SetFluxMaitreMuxFichier(int num, int numFluxMaitre1);  // no caller in the program
  HRESULT setModeEntrelacement(int num, int modeEntrelacement1);  // no caller in the program
  // Copies each writer's provisional file onto its recording file; the last failure, else S_OK
  // (no caller in the program).
  HRESULT EnregistrerFichiersAviMux();
  // The size of the graph's video into larViFX, hauViFX: the first video file source's stream (no
  // caller in the program).
  void GetTailleVideo();
  // The frames of the graph's video into nbImages. No caller in the program.
  void GetNbImages();
  // For code that drives a graph step by step (tests): waits until every stream of the graph has
  // ended, at most delaiMaxMs of real time; false on a time-out or an error of the engine.
  bool AttendFinDeFlux(int delaiMaxMs);

  // ---- DVD -------------------------------------------------------------------------------------
  // No caller in the program.
  HRESULT InitialiseLecteurDVD(const QString& nom1, QWidget* hSurfaceRendu1,
                               QWidget* hFichePrincipale1);

  // The grabbers tell the graph how far the stream has come (seconds of stream time).
  void NotePositionAtteinte(long double positionS);

 private:
  friend class TGestionGraph;
  void Libere();
  // Registers a new block; false when the registry is full.
  bool Enregistre(std::unique_ptr<TBlocFiltre> bloc);
  bool AppliquePosition(std::int64_t valeur, int format, bool bFlushData);
  // Before the pipeline leaves the running state from the UI thread: no streaming thread may go
  // on waiting for the UI thread (the video grabbers' changed frames); false when it runs again.
  void SuspendAttentesImages(bool suspendre);

  GstElement* pipeline_ = nullptr;
  std::array<std::unique_ptr<TBlocFiltre>, kMaxFiltres> registre_;
  std::optional<long double> positionAtteinte_;
  std::vector<std::unique_ptr<TBlocFiltre>> camerasHorsRegistre_;  // ActiveCamera by entry
  // Before a graph with writers stops, its streams are ended so the files are complete.
  void TermineFichiers();
  bool finDeFlux_ = false;  // every stream has ended since the graph last ran
};
