#pragma once
// A graph manager and one graph over simulated cameras (and simulated microphones), for the video
// blocks' tests. Tests that run a stream use cameras paced as fast as the graph takes frames, and
// wait for a frame in a grabber's or renderer's hand-over before serving it on the test's thread.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/media/graph.h"
#include "platform/media/graph_manager.h"
#include "platform/media/video_devices.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/simulated_microphones_guard.h"

namespace testing_support {

class CamerasSimuleesGuard {
 public:
  explicit CamerasSimuleesGuard(std::vector<media::CameraSimulee> cameras) {
    media::ConfigureCamerasSimulees(std::move(cameras));
  }
  ~CamerasSimuleesGuard() { media::RetireCamerasSimulees(); }
  CamerasSimuleesGuard(const CamerasSimuleesGuard&) = delete;
  CamerasSimuleesGuard& operator=(const CamerasSimuleesGuard&) = delete;
};

// One camera offering these formats (the first is current), not paced in real time.
inline media::CameraSimulee CameraLibre(std::vector<media::CapaciteVideo> formats = {}) {
  media::CameraSimulee c;
  c.formats = std::move(formats);
  c.tempsReel = false;
  return c;
}

inline media::CapaciteVideo FormatSimule(std::uint32_t code, int l, int h) {
  media::CapaciteVideo c;
  c.fourcc = code;
  c.largeur = l;
  c.hauteur = h;
  c.tailleEchantillon = media::TailleImage(code, l, h);
  return c;
}

class GrapheVideo : public testing::Test {
 protected:
  void SetUp() override { qtApp(); }
  void TearDown() override {
    flux.reset();
    gestion.reset();
    cameras.reset();
    micros.reset();
  }
  void Cree(std::vector<media::CameraSimulee> c,
            std::vector<media::MicrophoneSimule> m = {}) {
    cameras = std::make_unique<CamerasSimuleesGuard>(std::move(c));
    micros = std::make_unique<MicrophonesSimulesGuard>(std::move(m));
    gestion = std::make_unique<TGestionGraph>();
    gestion->InitialiseFlux(flux, QStringLiteral("Flux video de test"));
    ASSERT_TRUE(flux);
  }

  std::unique_ptr<CamerasSimuleesGuard> cameras;
  std::unique_ptr<MicrophonesSimulesGuard> micros;
  std::unique_ptr<TGestionGraph> gestion;
  std::unique_ptr<TFlux> flux;
};

}  // namespace testing_support
