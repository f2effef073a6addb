#pragma once
// The camera block (`TWebCam`): one video input device (video_devices.h) as a source of the
// graph, with two outputs, preview and capture, each fed with the device's frames. The capture
// output can be held (StandByCapture: its frames are dropped) and started (LanceCapture).
//
// The block offers the device's capture formats of two bytes per pixel, sorted by width then
// height (`ListeResolutions`), the frame rates of the current format (`ListeFreqImages`), and the
// 17 image and camera settings of `TProprieteCamera`, each mapped to the device's control.
//
// No window of the program shows a camera: nothing in the program creates this block; only the
// tests build and drive it, so none of the lists and settings below has a caller in the program.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/filter_block.h"
#include "platform/media/video_devices.h"

struct TFormatInfoVideo {
  int Width = 0;
  int Height = 0;
  std::uint32_t SSize = 0;
  int OIndex = 0;  // index of the capability in the device's own list
  QString FourCC;  // "RGB " for 24-bit RGB
  int numero = 0;  // rank in the order the formats were accepted
  std::int64_t maxFrameInt = 0;
  std::int64_t minFrameInt = 0;
};

enum TProprieteCamera {
  VP_Brightness,
  VP_Contrast,
  VP_Hue,
  VP_Saturation,
  VP_Sharpness,
  VP_Gamma,
  VP_ColorEnable,
  VP_WhiteBalance,
  VP_BacklightCompensation,
  VP_Gain,
  CP_Pan,
  CP_Tilt,
  CP_Roll,
  CP_Zoom,
  CP_Exposure,
  CP_Iris,
  CP_Focus,
};
inline constexpr int kNbProprietesCamera = 17;

class TWebCam : public TBlocFiltre {
 public:
  static constexpr int kCategoriePreview = 1;
  static constexpr int kCategorieCapture = 2;
  static constexpr int kActionFinCapture = 10;

  // ActivationCamera: finds the device of that identifier (device path) and puts it in the graph.
  TWebCam(TFlux* pflx1, const QString& id1, const QString& nom1, int num2, int idBF1);
  // The same with a device already opened (nullptr: not found).
  TWebCam(TFlux* pflx1, std::unique_ptr<media::IPeripheriqueVideo> peripherique,
          const QString& id1, const QString& nom1, int num2, int idBF1);
  ~TWebCam() override;

  bool pIAMVideoProcAmp = false;   // the device has image settings
  bool pIAMCameraControl = false;  // the device has camera settings
  bool connectee = false;
  QString id;
  QString nom;
  bool preview = false;
  bool capture = false;
  bool AncPreview = false;
  bool AncCapture = false;
  std::vector<TFormatInfoVideo> ListeResolutions;
  std::vector<float> ListeFreqImages;
  int nbResolutions = 0;
  int idxResolution = 0;
  float FrequenceImages = 25.0f;
  float AncTauxTrames = 0.0f;
  float TauxTramesMin = 0.0f;
  float tauxTramesMax = 0.0f;
  int LarViCAM = 0;
  int HauViCAM = 0;
  std::uint32_t FourCCCAM = 0;
  std::int64_t minFrameInt = 0;
  std::int64_t maxFrameInt = 0;
  int idxReso640x480 = 0;
  bool HasStreamControl = false;
  std::array<bool, kNbProprietesCamera> ProprietesDispo{};
  std::array<TBlocFiltre*, 2> pBlocsEnAval{};  // [0] preview, [1] capture

  HRESULT ConnexionSortieCamera(int categorie1, TBlocFiltre* pBloc1);
  HRESULT ConnexionSortieCamera(int categorie1, TBlocFiltre* pBlocInter1, TBlocFiltre* pBloc1);
  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  HRESULT DeconnecteTousFiltresEnAval();
  void RetireTousFiltres();
  void DeconstruitTout();
  void SetPreviewCapture(bool Preview1, bool capture1);
  HRESULT StandByCapture();
  HRESULT LanceCapture();

  HRESULT GetStreamInfo(int& Width, int& Height, std::uint32_t& FourCC);
  HRESULT LoadListOfResolution();
  void PrepareSLResolutions(QStringList& liste) const;  // for a camera dialog: no caller
  HRESULT SetResolutionParIndexDeListe(int Index1);
  HRESULT ChangeResolution(int index);
  void PrepareListeFreqImages();
  void PrepareSLFreqImages(QStringList& liste) const;  // for a camera dialog: no caller
  HRESULT ChangeFreqImages(float tauxTrames1);

  // The settings below are for a camera dialog, which the program does not have: no caller.
  HRESULT GetDonneesdUnePropriete(int PC, long& MinVal, long& MaxVal, long& StepSize,
                                  long& Default, long& Actual, bool& AutoMode);
  HRESULT GetValeurPropriete(int PC, long& Actual);  // no caller in the program
  HRESULT SetValeurPropriete(int PC, long Actual, bool AutoMode);  // no caller in the program
  static HRESULT IntituleProprieteVideo(int PC, int& propriete);
  static HRESULT IntituleProprieteCamera(int PC, int& propriete);

  media::IPeripheriqueVideo* Peripherique() const { return peripherique_.get(); }

 private:
  void Active(std::unique_ptr<media::IPeripheriqueVideo> peripherique, int num2);
  // The family and property of a setting, when the device has that family (else 1).
  HRESULT Famille(int PC, int& famille, int& propriete) const;
  // Puts the device's source, a tee and the capture valve in the block's bin.
  bool ConstruitBin();

  std::unique_ptr<media::IPeripheriqueVideo> peripherique_;
  GstElement* valve_ = nullptr;  // the capture output's hold, inside the bin
};
