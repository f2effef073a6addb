#include "platform/library_loader.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <utility>

#include "platform/floating_point.h"

namespace platform {

SharedLibrary::~SharedLibrary() { close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept { *this = std::move(other); }

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
    failure_ = other.failure_;
    errorText_ = std::move(other.errorText_);
    missingSymbol_ = std::move(other.missingSymbol_);
  }
  return *this;
}

bool SharedLibrary::open(const QString& path) {
  close();
  path_ = path;
  errorText_.clear();
  missingSymbol_.clear();
  // A bare name (no folder) is left to the system's library search; a path must name a file.
  const bool bareName = !path.contains(QLatin1Char('/'));
  // An empty name would open the program itself.
  if (path.isEmpty() || (!bareName && !QFileInfo(path).isFile())) {
    failure_ = LoadFailure::FileMissing;
    errorText_ = QStringLiteral("%1: no such file").arg(path);
    return false;
  }
  dlerror();
  handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  // The library's initialisation (its own, or that of a library it brings in) may have
  // unmasked the floating-point exceptions: the program keeps them masked.
  MaskFloatingPointExceptions();
  if (handle_ == nullptr) {
    failure_ = LoadFailure::LoadFailed;
    const char* text = dlerror();
    errorText_ = QString::fromLocal8Bit(text != nullptr ? text : "unknown error");
    return false;
  }
  failure_ = LoadFailure::None;
  return true;
}

void SharedLibrary::close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) {
  if (handle_ == nullptr) {
    failure_ = LoadFailure::SymbolMissing;
    missingSymbol_ = name;
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) {
    failure_ = LoadFailure::SymbolMissing;
    missingSymbol_ = name;
    const char* text = dlerror();
    errorText_ = QString::fromLocal8Bit(text != nullptr ? text : "symbol not found");
  }
  return address;
}

}  // namespace platform
