#include "tests/support/picture_buffers.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace testing_support {
namespace {

// The buffers that no picture holds any more, kept for the next pictures.
class TReserveTampons {
 public:
  static TReserveTampons& Commune() {
    static auto* reserve = new TReserveTampons;  // lives as long as the pictures that return to it
    return *reserve;
  }

  QImage Image(QSize taille) {
    const auto octets = static_cast<std::size_t>(taille.width()) * static_cast<std::size_t>(taille.height()) * 4;
    // Tiny buffers cost the allocator next to nothing.
    if (octets < kTailleMin) return QImage(taille, QImage::Format_RGB32);
    TTampon* t = Prend(octets);
    return QImage(t->octets.get(), taille.width(), taille.height(), taille.width() * 4, QImage::Format_RGB32,
                  &TReserveTampons::Rend, t);
  }

 private:
  struct TTampon {
    std::unique_ptr<uchar[]> octets;
    std::size_t taille = 0;
  };
  // Above a few pages a fresh buffer costs: the sanitizer's allocator holds each freed one back
  // for a while and hands out other memory, which faults in afresh.
  static constexpr std::size_t kTailleMin = 16 * 1024;
  static constexpr std::size_t kLibresMax = 64u << 20;  // bytes kept free at most
  static constexpr std::size_t kNombreLibresMax = 32;

  // The smallest free buffer that holds the picture, unless it is far larger (a screen's buffer
  // is kept for a screen); else a new one.
  TTampon* Prend(std::size_t octets) {
    {
      const std::lock_guard<std::mutex> verrou(m_);
      auto choisi = libres_.end();
      for (auto it = libres_.begin(); it != libres_.end(); ++it)
        if ((*it)->taille >= octets && (*it)->taille <= octets * 4 &&
            (choisi == libres_.end() || (*it)->taille < (*choisi)->taille))
          choisi = it;
      if (choisi != libres_.end()) {
        TTampon* t = *choisi;
        libres_.erase(choisi);
        totalLibre_ -= t->taille;
        return t;
      }
    }
    auto* t = new TTampon;
    t->octets.reset(new uchar[octets]);
    t->taille = octets;
    return t;
  }

  static void Rend(void* info) {
    TReserveTampons& r = Commune();
    auto* t = static_cast<TTampon*>(info);
    const std::lock_guard<std::mutex> verrou(r.m_);
    r.libres_.push_back(t);
    r.totalLibre_ += t->taille;
    // The oldest go first.
    while ((r.totalLibre_ > kLibresMax || r.libres_.size() > kNombreLibresMax) && !r.libres_.empty()) {
      r.totalLibre_ -= r.libres_.front()->taille;
      delete r.libres_.front();
      r.libres_.erase(r.libres_.begin());
    }
  }

  std::mutex m_;
  std::vector<TTampon*> libres_;
  std::size_t totalLibre_ = 0;
};

}  // namespace

QImage ImageReutilisable(QSize taille) { return TReserveTampons::Commune().Image(taille); }

}  // namespace testing_support
