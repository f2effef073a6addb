#pragma once
// The exception that a driver raises when its unit's driver library cannot be bound, with the
// French message shown to the user.
#include <QString>
#include <stdexcept>

class EChargementBibliotheque : public std::runtime_error {
 public:
  explicit EChargementBibliotheque(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};
