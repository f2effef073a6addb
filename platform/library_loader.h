#pragma once
// Loading a shared library at run time and binding its functions by name, in place of
// LoadLibrary / GetProcAddress / FreeLibrary. The drivers turn the three failures into
// their own messages.
#include <QString>
#include <optional>
#include <string>

namespace platform {

enum class LoadFailure { None, FileMissing, LoadFailed, SymbolMissing };

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;

  // Opens the library at path (RTLD_NOW | RTLD_LOCAL). Closes any library held before.
  // A path with a folder must name an existing file (else FileMissing); a bare file name is
  // looked for by the system's library search. Returns false with failure() FileMissing or
  // LoadFailed (errorText() holds dlerror's text). Floating-point exceptions are masked again
  // after the load, whatever the library's initialisation did to them.
  bool open(const QString& path);
  bool isOpen() const { return handle_ != nullptr; }
  void close();

  // Address of the named symbol, or nullptr with failure() SymbolMissing and
  // missingSymbol() naming it.
  void* symbol(const char* name);

  // Binds a function pointer by name; false when the symbol is missing.
  template <typename Fn>
  bool bind(Fn& target, const char* name) {
    target = reinterpret_cast<Fn>(symbol(name));
    return target != nullptr;
  }

  const QString& path() const { return path_; }
  LoadFailure failure() const { return failure_; }
  const QString& errorText() const { return errorText_; }
  const std::string& missingSymbol() const { return missingSymbol_; }

 private:
  void* handle_ = nullptr;
  QString path_;
  LoadFailure failure_ = LoadFailure::None;
  QString errorText_;
  std::string missingSymbol_;
};

}  // namespace platform
