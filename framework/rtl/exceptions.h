#pragma once

#include <exception>
#include <string>
#include <vector>

namespace framework {

// Root of the framework's exception family. Messages are single-byte text, like every framework
// string.
class Exception : public std::exception {
 public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string& Message() const { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

// The silent exception: a refused action that the application's exception handler ignores.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

// One entry of an engine error: the engine's code and message, and the code of the driver below
// it (0 when the engine raised the error itself).
struct TDBError {
  int ErrorCode;
  std::string Message;
  int NativeError;
};

// An engine call failed. The entries go from the engine's own view of the failure to the causes
// beneath it; the message and ErrorCode are the first entry's.
class EDBEngineError : public EDatabaseError {
 public:
  EDBEngineError(int ErrorCode, std::string Message, int NativeError = 0);
  // Entries must not be empty.
  explicit EDBEngineError(std::vector<TDBError> Entries);
  int ErrorCode() const { return FErrors.front().ErrorCode; }
  int ErrorCount() const { return int(FErrors.size()); }
  const TDBError& Errors(int Index) const { return FErrors.at(size_t(Index)); }

 private:
  std::vector<TDBError> FErrors;
};

// Raises the silent EAbort.
[[noreturn]] void Abort();

}  // namespace framework
